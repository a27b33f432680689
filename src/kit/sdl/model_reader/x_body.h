#pragma once
// The body of an X file (what follows its header, inflated when the file is
// compressed) read token by token and number by number the way Assimp's X
// reader reads it, text or binary. Every read stays inside the buffer; a
// binary position may lie past the end, as the reader's does after a token
// that claims more than is left, and a number read from there is refused:
// the reader would read outside its buffer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvo::sdl {

class XBody {
 public:
  XBody(const std::uint8_t* bytes, std::size_t size, bool binary, unsigned floatBytes)
      : bytes_(bytes), size_(size), binary_(binary), floatBytes_(floatBytes) {}

  bool refused() const { return refused_; }
  bool refuse() {
    refused_ = true;
    return false;
  }

  // The reader's next token; empty at the end.
  std::string token() { return binary_ ? binaryToken() : textToken(); }
  bool expect(const char* wanted) { return token() == wanted; }

  // A whole number, as the reader takes counts and indices.
  bool integer(std::uint32_t& out) { return binary_ ? binaryNumber(false, out) : textInteger(out); }
  bool integers(std::uint64_t n);
  bool reals(std::uint64_t n);
  // A vector or colour of `n` reals and the separator that may follow it.
  bool vector(int n);

  // True when `count` elements of `numbersEach` numbers fit in the bytes
  // left. A text number is at least a digit and its separator, a binary one
  // at least a 32-bit word: every file the reader takes passes.
  bool fits(std::uint32_t count, unsigned numbersEach) {
    const std::uint64_t need = std::uint64_t{count} * numbersEach * (binary_ ? 4 : 2);
    return (at_ <= size_ && need <= size_ - at_) || refuse();
  }

  // In text, a ";" or "," may follow a vector, and a ";" a list of material
  // indices without white space before it; binary files have neither.
  void optionalSeparator();
  void optionalSemicolonHere() {
    if (!binary_ && at_ < size_ && bytes_[at_] == ';') ++at_;
  }
  bool semicolon() { return binary_ || expect(";"); }

  // A quoted name followed by ";" in text; a token in binary.
  bool quoted();

  // The rest of the line after the header of a plain text file.
  void skipLine();

 private:
  // The byte at `at`, or 0 past the end (the reader's buffer ends in a zero).
  std::uint8_t peek(std::uint64_t at) const { return at < size_ ? bytes_[at] : 0; }

  bool startsWith(const char* text) const;
  bool startsWithNoCase(const char* text) const;

  // White space and comments ("//" or "#" to the end of the line).
  void skipSpace();

  std::string textToken();

  bool separator();  // the ";" or "," after a text number

  void digits();

  bool textInteger(std::uint32_t& out);

  // A real as the reader's number parser takes it: sign, "nan" or
  // "inf[inity]", or digits with a "." or "," fraction and an exponent.
  bool realText();
  bool textReal();

  std::uint64_t left() const { return at_ <= size_ ? size_ - at_ : 0; }
  std::uint32_t word(unsigned bytes);

  // A binary number: from the open int (or float) list, else a new list or a
  // single number. Past the end the reader gives zeros, and once its
  // position has jumped past the end it would read outside its buffer.
  bool binaryNumber(bool real, std::uint32_t& out);

  std::string binaryToken();

  // A name, or a string and the two-byte token that ends it.
  std::string binaryText(bool string);

  const std::uint8_t* bytes_;
  std::uint64_t size_;
  std::uint64_t at_ = 0;
  bool binary_;
  unsigned floatBytes_;
  std::uint32_t listLeft_ = 0;  // numbers left in the open binary list
  bool refused_ = false;
};

}  // namespace orvo::sdl
