/*
 * Two forms of the same conversion. fromTextMode converts a whole file up front for
 * TextModeReader's fgets-like lines. readTextModeLine makes the same conversion one character at a
 * time on a binary stream.
 */
#include "platform/text_mode.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace orvo::platform {

std::string fromTextMode(std::string_view raw) {
  size_t end = raw.find('\x1A');
  // Everything from the first Ctrl-Z on is dropped, even lines after it.
  if (end != std::string_view::npos) raw = raw.substr(0, end);
  std::string out;
  out.reserve(raw.size());
  size_t from = 0;
  while (from < raw.size()) {
    // Example: "a\r\nb" copies "a", skips the CR, then copies "\nb". A CR that is not followed by
    // LF is kept.
    size_t cr = raw.find("\r\n", from);
    if (cr == std::string_view::npos) cr = raw.size();
    out.append(raw.data() + from, cr - from);
    from = cr + 1;  // the line feed after a dropped CR starts the next run
  }
  return out;
}

std::string toTextMode(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool TextModeReader::open(std::string_view sjisName) {
  std::string raw;
  if (!readWholeFile(sjisName, raw)) return false;
  data_ = fromTextMode(raw);
  pos_ = 0;
  return true;
}

bool TextModeReader::readLine(char* buf, size_t cap) {
  if (cap == 0 || pos_ >= data_.size()) return false;
  size_t take = 0;
  // take + 1 < cap leaves room for the NUL, so a line longer than cap-1 bytes is handed out over
  // several calls.
  while (take + 1 < cap && pos_ + take < data_.size()) {
    ++take;
    if (data_[pos_ + take - 1] == '\n') break;
  }
  std::memcpy(buf, data_.data() + pos_, take);
  buf[take] = '\0';
  pos_ += take;
  return true;
}

bool readTextModeLine(std::FILE* file, char* buf, size_t cap) {
  if (cap == 0) return false;
  size_t take = 0;
  while (take + 1 < cap) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == 0x1A) {  // Ctrl-Z ends the file for this and every later read
      std::ungetc(c, file);
      break;
    }
    if (c == '\r') {
      int next = std::getc(file);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, file);
      }
    }
    buf[take++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (take == 0) return false;
  buf[take] = '\0';
  return true;
}

}  // namespace orvo::platform
