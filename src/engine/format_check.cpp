#include "engine/format_check.h"

#include <cstdio>
#include <cstring>

namespace orvo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool oneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Widths and precisions beyond three digits are refused: they could only
// make a formatted text longer than anything that receives it.
constexpr size_t kMaxNumberDigits = 3;

size_t digitsAt(const char* p) {
  size_t n = 0;
  while (isDigit(p[n])) ++n;
  return n;
}

// Writes whole tokens into a NUL-terminated buffer; once one does not fit,
// nothing more is written, so a cut never leaves half a conversion behind.
class TokenWriter {
 public:
  TokenWriter(char* out, size_t capacity) : out_(out), capacity_(capacity) {
    if (capacity_ > 0) out_[0] = '\0';
  }
  bool put(const char* p, size_t n) {
    if (full_ || len_ + n + 1 > capacity_) {
      full_ = true;
      return false;
    }
    std::memcpy(out_ + len_, p, n);
    len_ += n;
    out_[len_] = '\0';
    return true;
  }
  bool full() const { return full_; }

 private:
  char* out_;
  size_t capacity_;
  size_t len_ = 0;
  bool full_ = false;
};

// Length of the print conversion at p (p[0] == '%') that takes one double,
// or 0 when p starts no such conversion.
size_t printConversionLength(const char* p) {
  size_t i = 1;
  while (oneOf(p[i], "-+ #0")) ++i;
  size_t width = digitsAt(p + i);
  if (width > kMaxNumberDigits) return 0;
  i += width;
  if (p[i] == '.') {
    ++i;
    size_t precision = digitsAt(p + i);
    if (precision > kMaxNumberDigits) return 0;
    i += precision;
  }
  if (p[i] == 'l') ++i;
  return oneOf(p[i], "fFeEgG") ? i + 1 : 0;
}

// Length of the scan conversion at p (p[0] == '%'), or 0 when it is none of
// the kinds allowed; `stores` tells whether it stores a double.
size_t scanConversionLength(const char* p, bool& stores) {
  size_t i = 1;
  const bool suppressed = p[i] == '*';
  if (suppressed) ++i;
  size_t width = digitsAt(p + i);
  if (width > kMaxNumberDigits) return 0;
  int widthValue = 0;
  for (size_t k = 0; k < width; ++k) widthValue = widthValue * 10 + (p[i + k] - '0');
  if (width > 0 && widthValue == 0) return 0;
  i += width;
  if (!suppressed) {
    stores = true;
    return p[i] == 'l' && oneOf(p[i + 1], "fFeEgG") ? i + 2 : 0;
  }
  stores = false;
  if ((p[i] == 'h' && p[i + 1] == 'h') || (p[i] == 'l' && p[i + 1] == 'l')) {
    i += 2;
  } else if (oneOf(p[i], "hlLjzt")) {
    ++i;
  }
  if (oneOf(p[i], "diouxXeEfFgGscp")) return i + 1;
  if (p[i] != '[') return 0;
  ++i;
  if (p[i] == '^') ++i;
  if (p[i] == ']') ++i;  // a "]" first in the set is one of its bytes
  while (p[i] != '\0' && p[i] != ']') ++i;
  return p[i] == ']' ? i + 1 : 0;
}

int clampCount(int count) {
  if (count < 0) return 0;
  return count > kMaxFormatValues ? kMaxFormatValues : count;
}

}  // namespace

int checkPrintFormat(const char* format, int maxValues, char* out, size_t capacity) {
  TokenWriter writer(out, capacity);
  int kept = 0;
  const char* p = format;
  while (*p != '\0' && !writer.full()) {
    if (*p != '%') {
      writer.put(p, 1);
      ++p;
    } else if (p[1] == '%') {
      writer.put(p, 2);
      p += 2;
    } else if (size_t n = printConversionLength(p); n > 0 && kept < maxValues) {
      if (writer.put(p, n)) ++kept;
      p += n;
    } else {
      // Only the "%" is neutralised; what followed it is plain text and is
      // read on as such.
      writer.put("%%", 2);
      ++p;
    }
  }
  return kept;
}

int checkScanFormat(const char* format, int maxTargets, char* out, size_t capacity) {
  TokenWriter writer(out, capacity);
  int kept = 0;
  const char* p = format;
  while (*p != '\0' && !writer.full()) {
    if (*p != '%') {
      writer.put(p, 1);
      ++p;
      continue;
    }
    if (p[1] == '%') {
      writer.put(p, 2);
      p += 2;
      continue;
    }
    bool stores = false;
    size_t n = scanConversionLength(p, stores);
    if (n == 0 || (stores && kept >= maxTargets)) break;
    if (writer.put(p, n) && stores) ++kept;
    p += n;
  }
  return kept;
}

size_t printScriptFormat(char* out, size_t capacity, const char* format, const double* values,
                         int count) {
  count = clampCount(count);
  char checked[kCheckedFormatBytes];
  checkPrintFormat(format, count, checked, sizeof checked);
  double v[kMaxFormatValues] = {};
  for (int i = 0; i < count; ++i) v[i] = values[i];
  // The checked format reads at most `count` of these, each as a double.
  int len = std::snprintf(out, capacity, checked, v[0], v[1], v[2], v[3], v[4]);
  if (len < 0) {
    if (capacity > 0) out[0] = '\0';
    return 0;
  }
  return static_cast<size_t>(len);
}

int scanScriptFormat(const char* text, const char* format, double* targets, int count) {
  count = clampCount(count);
  char checked[kCheckedFormatBytes];
  checkScanFormat(format, count, checked, sizeof checked);
  double v[kMaxFormatValues] = {};
  // The checked format stores at most `count` of these, each a double.
  int stored = std::sscanf(text, checked, &v[0], &v[1], &v[2], &v[3], &v[4]);
  if (stored <= 0) return 0;
  if (stored > count) stored = count;
  for (int i = 0; i < stored; ++i) targets[i] = v[i];
  return stored;
}

}  // namespace orvo
