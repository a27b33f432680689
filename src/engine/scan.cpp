/*
 * Reads script text against a fixed format, a small subset of scanf. scanFields walks the format
 * and the text together. It matches blanks, literal bytes and "%%" itself, and hands each
 * conversion to readWord, readInt or readDouble. Each reader skips leading blanks and returns the
 * byte after its field, or null. The first mismatch, missing field or failed read stops the walk,
 * and the result is the count of fields converted so far. The public entry points are thin
 * wrappers, and the one-word helpers call the readers directly.
 */
#include "engine/scan.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orvo {
namespace {

// ' ', and '\t' '\n' '\v' '\f' '\r', which are consecutive.
bool isBlank(char c) {
  // The unsigned subtraction wraps bytes below '\t' to large values, so one comparison covers the
  // five control blanks.
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= static_cast<unsigned char>('\r' - '\t');
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

// End of the decimal number that starts at p, or null when none starts there.
const char* decimalEnd(const char* p) {
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  const char* intStart = q;
  while (isDigit(*q)) ++q;
  bool intDigits = q > intStart;
  if (*q == '.') {
    const char* frac = q + 1;
    while (isDigit(*frac)) ++frac;
    // A point needs a digit on at least one side: "." and "-." are no number, while "5." and ".5"
    // are.
    if (!intDigits && frac == q + 1) return nullptr;
    q = frac;
  } else if (!intDigits) {
    return nullptr;
  }
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '+' || *e == '-') ++e;
    // An exponent without digits is left out of the number. For "2e" the end stays just after the
    // 2, so the 'e' is left for the next directive.
    if (isDigit(*e)) {
      while (isDigit(*e)) ++e;
      q = e;
    }
  }
  return q;
}

// The plain integers that most literals are ("1", "-20", "100"), up to 15
// digits so that the value is exact as a double: the same value the full
// conversion gives, with no call. False for any other number.
bool smallInteger(const char* p, const char* end, double& out) {
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // Fifteen digits stay below 2^53, so the uint64 value converts to a double exactly. For "-20",
  // negative is set, p moves past the sign, value becomes 20 and the result is -20.0.
  if (end - p > 15) return false;
  std::uint64_t value = 0;
  for (; p < end; ++p) {
    if (!isDigit(*p)) return false;
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  const double magnitude = static_cast<double>(value);
  out = negative ? -magnitude : magnitude;
  return true;
}

// Reads a number at p (after blanks); returns the byte after it, or null.
const char* readDouble(const char* p, double& out) {
  p = skipBlanks(p);
  const char* end = decimalEnd(p);
  if (!end) return nullptr;
  // from_chars does not accept a leading '+', so it gets the text after it; strtod below is still
  // given the sign.
  const char* first = *p == '+' ? p + 1 : p;
  if (smallInteger(p, end, out)) return end;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(first, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range || ptr != end) {
    // Overflow and underflow give what strtod gives: an infinity or a tiny
    // or zero value with the sign of the number.
    char copy[1100];
    size_t len = static_cast<size_t>(end - p);
    if (len >= sizeof copy) len = sizeof copy - 1;
    std::memcpy(copy, p, len);
    copy[len] = '\0';
    value = std::strtod(copy, nullptr);
  } else if (ec != std::errc()) {
    return nullptr;
  }
  out = value;
  return end;
}

const char* readInt(const char* p, int& out) {
  p = skipBlanks(p);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!isDigit(*p)) return nullptr;
  long long value = 0;
  for (; isDigit(*p); ++p) {
    // Once the value passes INT_MAX, further digits stop adding to it, so the long long cannot
    // overflow and the clamp below still sees a value above INT_MAX. "-2147483648" builds
    // 2147483648, negates it and gives exactly INT_MIN.
    if (value <= INT_MAX) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return p;
}

const char* readWord(const char* p, char* word, size_t capacity) {
  p = skipBlanks(p);
  if (*p == '\0' || capacity == 0) return nullptr;
  const char* start = p;
  while (*p != '\0' && !isBlank(*p)) ++p;
  size_t n = static_cast<size_t>(p - start);
  // A word longer than capacity - 1 keeps only its head, but p still ends after the whole word, so
  // the rest of it is passed over.
  if (n > capacity - 1) n = capacity - 1;
  std::memmove(word, start, n);
  word[n] = '\0';
  return p;
}

int scanFields(const char* text, const char* format, const ScanField* fields, size_t count,
               ScanSpan* spans) {
  const char* p = text;
  const char* f = format;
  size_t next = 0;
  while (*f != '\0') {
    // One or more blanks in the format match any run of blanks in the text, including none.
    if (isBlank(*f)) {
      while (isBlank(*f)) ++f;
      p = skipBlanks(p);
      continue;
    }
    if (*f != '%') {
      if (*p != *f) break;
      ++p;
      ++f;
      continue;
    }
    ++f;
    if (*f == '%') {
      p = skipBlanks(p);
      if (*p != '%') break;
      ++p;
      ++f;
      continue;
    }
    ScanField::Kind want;
    if (*f == 's') {
      want = ScanField::Kind::Word;
      f += 1;
    } else if (*f == 'd') {
      want = ScanField::Kind::Int;
      f += 1;
    } else if (f[0] == 'l' && f[1] == 'f') {
      want = ScanField::Kind::Double;
      f += 2;
    } else {
      break;
    }
    // A conversion with no field left, or with a field of another kind, stops the scan before
    // anything is written.
    if (next >= count || fields[next].kind() != want) break;
    const ScanField& field = fields[next];
    const char* after = nullptr;
    switch (want) {
      case ScanField::Kind::Word:
        after = readWord(p, static_cast<char*>(field.dest()), field.capacity());
        // The span start skips again the blanks that readWord passed. The span length counts the
        // bytes kept, so it is shorter than the word in the text when the word was cut.
        if (after && spans) {
          const char* start = skipBlanks(p);
          spans[next].start = static_cast<size_t>(start - text);
          spans[next].length = std::strlen(static_cast<char*>(field.dest()));
        }
        break;
      case ScanField::Kind::Int:
        after = readInt(p, *static_cast<int*>(field.dest()));
        break;
      case ScanField::Kind::Double:
        after = readDouble(p, *static_cast<double*>(field.dest()));
        break;
    }
    if (!after) break;
    p = after;
    ++next;
  }
  // Fields after the stopping point keep whatever values they held before the scan.
  return static_cast<int>(next);
}

}  // namespace

int scanText(const char* text, const char* format, std::initializer_list<ScanField> fields) {
  return scanFields(text, format, fields.begin(), fields.size(), nullptr);
}

int scanTextInto(const char* text, const char* format, const ScanField* fields, size_t count) {
  return scanFields(text, format, fields, count, nullptr);
}

int scanTextWithSpans(const char* text, const char* format, const ScanField* fields, size_t count,
                      ScanSpan* spans) {
  return scanFields(text, format, fields, count, spans);
}

bool scanNumber(const char* text, double& slot) { return readDouble(text, slot) != nullptr; }

bool scanInt(const char* text, int& slot) { return readInt(text, slot) != nullptr; }

bool scanFirstWord(const char* text, char* word, size_t capacity) {
  return readWord(text, word, capacity) != nullptr;
}

}  // namespace orvo
