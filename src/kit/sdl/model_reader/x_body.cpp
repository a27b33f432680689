/*
 * Reads the X body through one position, `at_`. In text, white space and comments are skipped,
 * tokens end at white space or a delimiter, and each number must be followed by a ";" or ","
 * token. In binary, each token is a 16-bit kind, and numbers are drawn from int or float lists
 * whose remaining count is `listLeft_`. A binary step may leave the position past the end;
 * `left()` then reports zero and `peek` a zero byte. A number asked for from there sets
 * `refused_`, and so does a string of 2 GiB or more.
 */
#include "kit/sdl/model_reader/x_body.h"

#include <algorithm>
#include <cstring>

namespace orvo::sdl {
namespace {

// Space, and tab through carriage return: tab, line feed, vertical tab, form feed and carriage
// return.
bool isSpace(std::uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool isDelimiter(std::uint8_t c) { return c == ';' || c == ',' || c == '{' || c == '}'; }

}  // namespace

bool XBody::integers(std::uint64_t n) {
  std::uint32_t ignored = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (!integer(ignored)) return false;
  }
  return true;
}

bool XBody::reals(std::uint64_t n) {
  std::uint32_t ignored = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    if (!(binary_ ? binaryNumber(true, ignored) : textReal())) return false;
  }
  return true;
}

// The optional separator does nothing in binary, so there a vector is just `n` reals.
bool XBody::vector(int n) {
  if (!reals(static_cast<std::uint64_t>(n))) return false;
  optionalSeparator();
  return true;
}

void XBody::optionalSeparator() {
  if (binary_) return;
  skipSpace();
  if (at_ < size_ && (bytes_[at_] == ';' || bytes_[at_] == ',')) ++at_;
}

// The name runs to the next quote, with no escapes, and that quote must be followed at once by
// ";": "\"Bone\";" passes, "\"Bone\" ;" fails.
bool XBody::quoted() {
  if (binary_) {
    token();
    return !refused_;
  }
  skipSpace();
  if (at_ >= size_ || bytes_[at_] != '"') return false;
  ++at_;
  while (at_ < size_ && bytes_[at_] != '"') ++at_;
  if (at_ + 1 >= size_ || bytes_[at_ + 1] != ';') return false;
  at_ += 2;
  return true;
}

void XBody::skipLine() {
  while (at_ < size_) {
    const std::uint8_t c = bytes_[at_++];
    if (c == '\n' || c == '\r') return;
  }
}

// `c | 0x20` lowers ASCII letters, so `text` must be lowercase. Past the end, `peek` gives 0,
// which matches no letter.
bool XBody::startsWithNoCase(const char* text) const {
  for (std::size_t i = 0; text[i]; ++i) {
    const std::uint8_t c = peek(at_ + i);
    if ((c | 0x20) != static_cast<std::uint8_t>(text[i])) return false;
  }
  return true;
}

void XBody::skipSpace() {
  for (;;) {
    while (at_ < size_ && isSpace(bytes_[at_])) ++at_;
    if (at_ >= size_) return;
    // A comment runs to the end of its line; the loop then skips further space and comments.
    if (!(peek(at_) == '/' && peek(at_ + 1) == '/') && peek(at_) != '#') return;
    skipLine();
  }
}

std::string XBody::textToken() {
  skipSpace();
  std::string out;
  while (at_ < size_ && !isSpace(bytes_[at_])) {
    // A delimiter ends a token, and alone it is a token of its own: "3;" gives "3" and then ";".
    if (isDelimiter(bytes_[at_])) {
      if (out.empty()) out.push_back(static_cast<char>(bytes_[at_++]));
      break;
    }
    out.push_back(static_cast<char>(bytes_[at_++]));
  }
  return out;
}

bool XBody::textInteger(std::uint32_t& out) {
  skipSpace();
  const bool negative = peek(at_) == '-';
  if (negative) ++at_;
  if (!isDigit(peek(at_))) return false;
  std::uint32_t n = 0;
  while (isDigit(peek(at_))) n = n * 10 + (bytes_[at_++] - '0');  // wraps as the reader's does
  // A minus sign negates in unsigned arithmetic: "-1" gives 0xFFFFFFFF, which a count check then
  // holds to the bytes left.
  out = negative ? 0u - n : n;
  return separator();
}

bool XBody::realText() {
  if (peek(at_) == '-' || peek(at_) == '+') ++at_;
  for (const char* word : {"nan", "infinity", "inf"}) {
    if (startsWithNoCase(word)) {
      at_ += std::strlen(word);
      return true;
    }
  }
  // ".5" and ",5" count as reals. In "5." the lone dot is stepped over without digits.
  const auto fraction = [this] {
    return (peek(at_) == '.' || peek(at_) == ',') && isDigit(peek(at_ + 1));
  };
  if (!isDigit(peek(at_)) && !fraction()) return false;
  digits();
  if (fraction()) {
    ++at_;
    digits();
  } else if (peek(at_) == '.') {
    ++at_;
  }
  if (peek(at_) == 'e' || peek(at_) == 'E') {
    ++at_;
    if (peek(at_) == '-' || peek(at_) == '+') ++at_;
    if (!isDigit(peek(at_))) return false;
    digits();
  }
  return true;
}

bool XBody::textReal() {
  skipSpace();
  // What some exporters write for values that are not numbers; the reader
  // steps nine bytes over the first two and eight over the third.
  if (startsWith("-1.#IND00") || startsWith("1.#IND00")) {
    // The clamp is needed because a nine-byte step after the eight-byte "1.#IND00" at the very end
    // would pass `size_`. "1.#QNAN0" is exactly eight bytes, so its step stays inside.
    at_ = std::min<std::uint64_t>(at_ + 9, size_);
  } else if (startsWith("1.#QNAN0")) {
    at_ += 8;
  } else if (!realText()) {
    return false;
  }
  return separator();
}

std::uint32_t XBody::word(unsigned bytes) {
  std::uint32_t out = 0;
  // Little-endian. Callers check `left()` first, except where a token's skip already did.
  for (unsigned i = 0; i < bytes; ++i) out |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
  at_ += bytes;
  return out;
}

bool XBody::binaryNumber(bool real, std::uint32_t& out) {
  // The position lies past the end only after a token skipped more than was left.
  if (at_ > size_) return refuse();
  if (listLeft_ == 0 && left() >= 2) {
    // With no list open, the two bytes are a token. A list kind with a count after it opens that
    // list; any other token stands for one number.
    listLeft_ = word(2) == (real ? 7u : 6u) && left() >= 4 ? word(4) : 1;
  }
  --listLeft_;
  const unsigned width = real ? floatBytes_ : 4;
  out = 0;
  if (left() >= width) {
    out = word(4);  // a double's low half: only whole numbers are kept
    at_ += width - 4;
  } else {
    // Too few bytes left: the value is 0, and the position moves to the end, so further numbers
    // read as zeros.
    at_ = size_;
  }
  return true;
}

std::string XBody::binaryToken() {
  if (left() < 2) return {};
  const std::uint32_t kind = word(2);
  if (kind == 1 || kind == 2) return binaryText(kind == 2);
  switch (kind) {
    case 3:
      // An integer token skips four bytes unchecked, which may leave the position past the end.
      at_ += 4;
      return "<integer>";
    case 5:
      at_ += 16;
      return "<guid>";
    case 6:
    case 7: {
      if (left() < 4) return {};
      // The reader steps over the list in 32-bit arithmetic.
      const std::uint32_t n = word(4);
      // For example, n = 0x40000001 with 4-byte floats multiplies to 0x100000004, which truncates
      // to a step of 4 bytes.
      at_ += static_cast<std::uint32_t>(n * (kind == 6 ? 4u : floatBytes_));
      return kind == 6 ? "<int_list>" : "<flt_list>";
    }
    default:
      break;
  }
  static const char* const kSymbols[] = {"{", "}", "(", ")", "[", "]", "<", ">", ".", ",", ";"};
  // Kinds 0x0a to 0x14 name the eleven symbols in order: 0x0a is "{" and 0x0b is "}". Unknown
  // kinds give an empty token, which callers take as the end.
  if (kind >= 0x0a && kind <= 0x14) return kSymbols[kind - 0x0a];
  if (kind == 0x1f) return "template";
  static const char* const kWords[] = {"WORD",    "DWORD",   "FLOAT",  "DOUBLE", "CHAR",
                                       "UCHAR",   "SWORD",   "SDWORD", "void",   "string",
                                       "unicode", "cstring", "array"};
  if (kind >= 0x28 && kind <= 0x34) return kWords[kind - 0x28];
  return {};
}

std::string XBody::binaryText(bool string) {
  if (left() < 4) return {};
  const std::uint32_t length = word(4);
  // The reader compares the length as a signed number: a string of 2 GiB
  // or more would pass its test and be copied from outside its buffer.
  if (length > 0x7FFFFFFFu) {
    if (string) refuse();
    return {};
  }
  if (length > left()) return {};
  std::string out(reinterpret_cast<const char*>(bytes_ + at_), length);
  // Only a string has the two-byte terminating token after its text.
  at_ += length + (string ? 2 : 0);
  return out;
}

bool XBody::startsWith(const char* text) const {
  const std::size_t n = std::strlen(text);
  // `at_ <= size_` is tested first so that `size_ - at_` cannot wrap.
  return at_ <= size_ && size_ - at_ >= n && std::memcmp(bytes_ + at_, text, n) == 0;
}

bool XBody::separator() {
  const std::string t = textToken();
  return t == ";" || t == ",";
}

void XBody::digits() {
  while (isDigit(peek(at_))) ++at_;
}

}  // namespace orvo::sdl
