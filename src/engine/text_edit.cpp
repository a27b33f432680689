#include "engine/text_edit.h"

#include <cstring>

namespace orvo {

char* shiftTail(char* pos, std::ptrdiff_t distance, char* end) {
  char* dst = pos + distance;
  size_t len = std::strlen(pos) + 1;
  if (dst >= end) {
    // Nothing of the tail fits; the caller's insertion ends the text.
    end[-1] = '\0';
    return dst;
  }
  size_t room = static_cast<size_t>(end - dst);
  if (len > room) {
    std::memmove(dst, pos, room - 1);
    dst[room - 1] = '\0';
  } else {
    std::memmove(dst, pos, len);
  }
  return dst;
}

namespace {

// Writes `replacement` over the `searchLen` bytes at `at` and returns the byte
// after it, or null when the text was cut inside the inserted bytes.
char* spliceAt(char* at, size_t searchLen, const char* replacement, char* end) {
  size_t replLen = std::strlen(replacement);
  std::ptrdiff_t d = static_cast<std::ptrdiff_t>(replLen) - static_cast<std::ptrdiff_t>(searchLen);
  shiftTail(at + searchLen, d, end);
  size_t room = static_cast<size_t>(end - at) - 1;  // the last byte stays a NUL
  if (replLen > room) {
    std::memcpy(at, replacement, room);
    at[room] = '\0';
    return nullptr;
  }
  std::memcpy(at, replacement, replLen);
  return at + replLen;
}

}  // namespace

char* replaceFirst(char* text, size_t capacity, const char* search, const char* replacement) {
  char* hit = std::strstr(text, search);
  if (!hit) return nullptr;
  spliceAt(hit, std::strlen(search), replacement, text + capacity);
  return text;
}

char* replaceAll(char* text, size_t capacity, const char* search, const char* replacement) {
  size_t searchLen = std::strlen(search);
  if (searchLen == 0) return text;
  char* end = text + capacity;
  char* cursor = text;
  while (cursor) {
    char* hit = std::strstr(cursor, search);
    if (!hit) break;
    cursor = spliceAt(hit, searchLen, replacement, end);
  }
  return text;
}

char* replaceAllSwapped(char* text, size_t capacity, const char* replacement, const char* search) {
  return replaceAll(text, capacity, search, replacement);
}

// One pass, left to right: a match is looked for only in what follows the
// last one deleted, never across the join it leaves. Every drawing line of
// every frame comes through here, so it moves each byte once.
void removeAll(char* text, const char* pattern) {
  const size_t len = std::strlen(pattern);
  if (len == 0) return;
  // Most calls find nothing (a line loses its ";" on its first run): they
  // leave the text unwritten.
  char* first = std::strstr(text, pattern);
  if (!first) return;
  char* out = first;
  for (const char* in = first; *in != '\0';) {
    if (*in == pattern[0] && std::strncmp(in, pattern, len) == 0) {
      in += len;
    } else {
      *out++ = *in++;
    }
  }
  *out = '\0';
}

void formatEscapes(char* text) {
  // Every escape shrinks the text, so the capacity never matters here.
  size_t cap = std::strlen(text) + 1;
  if (std::strstr(text, "--")) replaceAll(text, cap, "--", " ");
  if (std::strstr(text, ">>")) replaceAll(text, cap, ">>", ")");
  if (std::strstr(text, "<<")) replaceAll(text, cap, "<<", "(");
  if (std::strstr(text, "\\\\")) replaceAll(text, cap, "\\\\", ",");
}

void cutShiftJis(char* text, size_t maxBytes) {
  size_t i = 0;
  while (text[i] != '\0') {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    size_t width = (lead && text[i + 1] != '\0') ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
  }
  text[i] = '\0';
}

}  // namespace orvo
