#include "engine/line_codec.h"

#include <array>
#include <cstring>

#include "engine/text_edit.h"
#include "engine/token_table.h"

namespace orvo {
namespace {

// The table's passes run one after another over a line, but they amount to
// one byte-wise substitution: tokens hold no encodable byte, so no pass can
// match what an earlier one inserted, and the keyword entries never match
// when packing because the blank pass comes first. Likewise tokens never
// overlap and decoded text holds no token byte, so decoding is one scan.
// The unit tests compare both against the pass-by-pass definition.
struct SingleByteTokens {
  std::array<signed char, 256> passOf{};
  SingleByteTokens() {
    passOf.fill(-1);
    for (int i = 0; i < kTokenCount; ++i) {
      const char* plain = kTokenTable[i].plain;
      if (plain[1] == '\0') passOf[static_cast<unsigned char>(plain[0])] = static_cast<signed char>(i);
    }
  }
};

const SingleByteTokens& singleByteTokens() {
  static const SingleByteTokens table;
  return table;
}

// Pass index of the token at p (4 readable bytes), or -1.
int tokenAt(const char* p) {
  if (p[0] != '#' || p[3] != '@') return -1;
  if (p[1] < 'A' || p[1] > 'Z' || p[2] < 'A' || p[2] > 'Z') return -1;
  int i = (p[1] - 'A') * 26 + (p[2] - 'A');
  if (i >= kTokenCount || std::memcmp(kTokenTable[i].token, p, 4) != 0) return -1;
  return i;
}

// Decodes `line` into `out` (room for 2 * kSlotBytes) and returns the length.
// A token of a keyword entry decodes to more bytes than it has, so a line
// can grow, by at most 7/4.
size_t decodeInto(const char* line, char* out) {
  size_t n = 0;
  const char* p = line;
  while (*p) {
    int pass = (p[1] && p[2] && p[3]) ? tokenAt(p) : -1;
    if (pass < 0) {
      out[n++] = *p++;
      continue;
    }
    size_t len = std::strlen(kTokenTable[pass].plain);
    std::memcpy(out + n, kTokenTable[pass].plain, len);
    n += len;
    p += 4;
  }
  out[n] = '\0';
  return n;
}

constexpr std::array<std::pair<const char*, const char*>, 4> kKeywordCases = {{
    {"GRAPH ", "graph "}, {"FONT ", "font "}, {"MODEL ", "model "}, {"SOUND ", "sound "}}};

}  // namespace

size_t encodedLength(const char* line) {
  const auto& t = singleByteTokens();
  size_t n = 0;
  for (const char* p = line; *p; ++p) n += t.passOf[static_cast<unsigned char>(*p)] >= 0 ? 4 : 1;
  return n;
}

bool fitsWhenPacked(const char* line) {
  // Token texts written in the source come back as their plain texts, which
  // may be longer: the loaded line must fit too.
  return encodedLength(line) <= kLineTextMax && decodedLength(line) <= kLineTextMax;
}

bool encodeLine(char* slot) {
  if (!fitsWhenPacked(slot)) return false;
  const auto& t = singleByteTokens();
  char out[kSlotBytes];
  size_t n = 0;
  for (const char* p = slot; *p; ++p) {
    int pass = t.passOf[static_cast<unsigned char>(*p)];
    if (pass < 0) {
      out[n++] = *p;
    } else {
      std::memcpy(out + n, kTokenTable[pass].token, 4);
      n += 4;
    }
  }
  out[n] = '\0';
  std::memcpy(slot, out, n + 1);
  return true;
}

size_t decodedLength(const char* line) {
  size_t n = 0;
  for (const char* p = line; *p;) {
    int pass = (p[1] && p[2] && p[3]) ? tokenAt(p) : -1;
    if (pass < 0) {
      ++n;
      ++p;
    } else {
      n += std::strlen(kTokenTable[pass].plain);
      p += 4;
    }
  }
  return n;
}

void decodeLine(char* slot) {
  char out[2 * kSlotBytes];
  size_t n = decodeInto(slot, out);
  if (n > kLineTextMax) cutShiftJis(out, kLineTextMax);
  std::memcpy(slot, out, std::strlen(out) + 1);
}

int encodeLines(ScriptLines& script) {
  for (int k = 0; k < script.count; ++k) {
    if (!fitsWhenPacked(script.lines[k])) return k + 1;
  }
  for (int k = 0; k < script.count; ++k) encodeLine(script.lines[k]);
  return 0;
}

void decodeLines(ScriptLines& script) {
  for (int k = 0; k < script.count; ++k) decodeLine(script.lines[k]);
}

void keywordCasePass(ScriptLines& script, CaseDirection direction) {
  for (int k = 0; k < script.count; ++k) {
    char* line = script.lines[k];
    for (const auto& [upper, lower] : kKeywordCases) {
      if (direction == CaseDirection::UpperToLower) {
        replaceAll(line, kSlotBytes, upper, lower);
      } else {
        replaceAllSwapped(line, kSlotBytes, upper, lower);
      }
    }
  }
}

}  // namespace orvo
