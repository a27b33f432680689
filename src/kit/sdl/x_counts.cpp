#include "kit/sdl/x_counts.h"

#include <cstring>
#include <string>
#include <vector>

#include "kit/sdl/x_inflate.h"

namespace orvo::sdl {
namespace {

constexpr std::size_t kHeaderBytes = 16;

// Frames nest by recursion in the reader and again in the scene it builds;
// some tens of thousands of levels overflow the stack. No skeleton of a
// game model comes near this depth.
constexpr int kDeepestFrame = 1024;

bool isSpace(std::uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool isDelimiter(std::uint8_t c) { return c == ';' || c == ',' || c == '{' || c == '}'; }

// The body of an X file (what follows the header, inflated when the file is
// compressed) read token by token and number by number as the reader reads
// it. Every read stays inside the buffer; a binary position may lie past the
// end, as the reader's does after a token that claims more than is left.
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
  bool integers(std::uint64_t n) {
    std::uint32_t ignored = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
      if (!integer(ignored)) return false;
    }
    return true;
  }
  bool reals(std::uint64_t n) {
    std::uint32_t ignored = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
      if (!(binary_ ? binaryNumber(true, ignored) : textReal())) return false;
    }
    return true;
  }
  // A vector or colour of `n` reals and the separator that may follow it.
  bool vector(int n) {
    if (!reals(static_cast<std::uint64_t>(n))) return false;
    optionalSeparator();
    return true;
  }

  // True when `count` elements of `numbersEach` numbers fit in the bytes
  // left. A text number is at least a digit and its separator, a binary one
  // at least a 32-bit word: every file the reader takes passes.
  bool fits(std::uint32_t count, unsigned numbersEach) {
    const std::uint64_t need = std::uint64_t{count} * numbersEach * (binary_ ? 4 : 2);
    return (at_ <= size_ && need <= size_ - at_) || refuse();
  }

  // In text, a ";" or "," may follow a vector, and a ";" a list of material
  // indices without white space before it; binary files have neither.
  void optionalSeparator() {
    if (binary_) return;
    skipSpace();
    if (at_ < size_ && (bytes_[at_] == ';' || bytes_[at_] == ',')) ++at_;
  }
  void optionalSemicolonHere() {
    if (!binary_ && at_ < size_ && bytes_[at_] == ';') ++at_;
  }
  bool semicolon() { return binary_ || expect(";"); }

  // A quoted name followed by ";" in text; a token in binary.
  bool quoted() {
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

  // The rest of the line after the header of a plain text file.
  void skipLine() {
    while (at_ < size_) {
      const std::uint8_t c = bytes_[at_++];
      if (c == '\n' || c == '\r') return;
    }
  }

 private:
  // The byte at `at`, or 0 past the end (the reader's buffer ends in a zero).
  std::uint8_t peek(std::uint64_t at) const { return at < size_ ? bytes_[at] : 0; }

  bool startsWith(const char* text) const {
    const std::size_t n = std::strlen(text);
    return at_ <= size_ && size_ - at_ >= n && std::memcmp(bytes_ + at_, text, n) == 0;
  }
  bool startsWithNoCase(const char* text) const {
    for (std::size_t i = 0; text[i]; ++i) {
      const std::uint8_t c = peek(at_ + i);
      if ((c | 0x20) != static_cast<std::uint8_t>(text[i])) return false;
    }
    return true;
  }

  // White space and comments ("//" or "#" to the end of the line).
  void skipSpace() {
    for (;;) {
      while (at_ < size_ && isSpace(bytes_[at_])) ++at_;
      if (at_ >= size_) return;
      if (!(peek(at_) == '/' && peek(at_ + 1) == '/') && peek(at_) != '#') return;
      skipLine();
    }
  }

  std::string textToken() {
    skipSpace();
    std::string out;
    while (at_ < size_ && !isSpace(bytes_[at_])) {
      if (isDelimiter(bytes_[at_])) {
        if (out.empty()) out.push_back(static_cast<char>(bytes_[at_++]));
        break;
      }
      out.push_back(static_cast<char>(bytes_[at_++]));
    }
    return out;
  }

  bool separator() {
    const std::string t = textToken();
    return t == ";" || t == ",";
  }

  void digits() {
    while (isDigit(peek(at_))) ++at_;
  }

  bool textInteger(std::uint32_t& out) {
    skipSpace();
    const bool negative = peek(at_) == '-';
    if (negative) ++at_;
    if (!isDigit(peek(at_))) return false;
    std::uint32_t n = 0;
    while (isDigit(peek(at_))) n = n * 10 + (bytes_[at_++] - '0');  // wraps as the reader's does
    out = negative ? 0u - n : n;
    return separator();
  }

  // A real as the reader's number parser takes it: sign, "nan" or
  // "inf[inity]", or digits with a "." or "," fraction and an exponent.
  bool realText() {
    if (peek(at_) == '-' || peek(at_) == '+') ++at_;
    for (const char* word : {"nan", "infinity", "inf"}) {
      if (startsWithNoCase(word)) {
        at_ += std::strlen(word);
        return true;
      }
    }
    const auto fraction = [this] { return (peek(at_) == '.' || peek(at_) == ',') && isDigit(peek(at_ + 1)); };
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

  bool textReal() {
    skipSpace();
    // What some exporters write for values that are not numbers; the reader
    // steps nine bytes over the first two and eight over the third.
    if (startsWith("-1.#IND00") || startsWith("1.#IND00")) {
      at_ = std::min<std::uint64_t>(at_ + 9, size_);
    } else if (startsWith("1.#QNAN0")) {
      at_ += 8;
    } else if (!realText()) {
      return false;
    }
    return separator();
  }

  std::uint64_t left() const { return at_ <= size_ ? size_ - at_ : 0; }
  std::uint32_t word(unsigned bytes) {
    std::uint32_t out = 0;
    for (unsigned i = 0; i < bytes; ++i) out |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
    at_ += bytes;
    return out;
  }

  // A binary number: from the open int (or float) list, else a new list or a
  // single number. Past the end the reader gives zeros, and once its
  // position has jumped past the end it would read outside its buffer.
  bool binaryNumber(bool real, std::uint32_t& out) {
    if (at_ > size_) return refuse();
    if (listLeft_ == 0 && left() >= 2) {
      listLeft_ = word(2) == (real ? 7u : 6u) && left() >= 4 ? word(4) : 1;
    }
    --listLeft_;
    const unsigned width = real ? floatBytes_ : 4;
    out = 0;
    if (left() >= width) {
      out = word(width == 8 ? 4 : width);
      at_ += width == 8 ? 4 : 0;
    } else {
      at_ = size_;
    }
    return true;
  }

  std::string binaryToken() {
    if (left() < 2) return {};
    const std::uint32_t kind = word(2);
    if (kind == 1 || kind == 2) return binaryText(kind == 2);
    switch (kind) {
      case 3: at_ += 4; return "<integer>";
      case 5: at_ += 16; return "<guid>";
      case 6: case 7: {
        if (left() < 4) return {};
        // The reader steps over the list in 32-bit arithmetic.
        const std::uint32_t n = word(4);
        at_ += static_cast<std::uint32_t>(n * (kind == 6 ? 4u : floatBytes_));
        return kind == 6 ? "<int_list>" : "<flt_list>";
      }
      default: break;
    }
    static const char* const kSymbols[] = {"{", "}", "(", ")", "[", "]", "<", ">", ".", ",", ";"};
    if (kind >= 0x0a && kind <= 0x14) return kSymbols[kind - 0x0a];
    if (kind == 0x1f) return "template";
    static const char* const kWords[] = {"WORD",   "DWORD",  "FLOAT",  "DOUBLE",  "CHAR",    "UCHAR", "SWORD",
                                         "SDWORD", "void",   "string", "unicode", "cstring", "array"};
    if (kind >= 0x28 && kind <= 0x34) return kWords[kind - 0x28];
    return {};
  }

  // A name, or a string and the two-byte token that ends it.
  std::string binaryText(bool string) {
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
    at_ += length + (string ? 2 : 0);
    return out;
  }

  const std::uint8_t* bytes_;
  std::uint64_t size_;
  std::uint64_t at_ = 0;
  bool binary_;
  unsigned floatBytes_;
  std::uint32_t listLeft_ = 0;  // numbers left in the open binary list
  bool refused_ = false;
};

// A data object's head: an optional name, then "{".
bool head(XBody& b) {
  const std::string first = b.token();
  return first == "{" || b.expect("{");
}

// An object the reader does not look into: up to its "{" and on to the
// matching "}", counted, not recursed.
bool skipObject(XBody& b) {
  for (std::string t = b.token(); t != "{"; t = b.token()) {
    if (t.empty()) return false;
  }
  for (std::uint64_t open = 1; open > 0;) {
    const std::string t = b.token();
    if (t.empty()) return false;
    if (t == "{") ++open;
    if (t == "}") --open;
  }
  return true;
}

bool templateObject(XBody& b) {
  if (!head(b)) return false;
  b.token();  // its identifier
  for (std::string t = b.token(); t != "}"; t = b.token()) {
    if (t.empty()) return false;
  }
  return true;
}

// Faces: for each, its index count and the indices.
bool faceList(XBody& b, std::uint32_t faces) {
  for (std::uint32_t f = 0; f < faces; ++f) {
    std::uint32_t indices = 0;
    if (!b.integer(indices) || !b.fits(indices, 1) || !b.integers(indices)) return false;
    b.optionalSeparator();
  }
  return true;
}

bool normals(XBody& b, std::uint32_t meshFaces) {
  std::uint32_t count = 0, faces = 0;
  if (!head(b) || !b.integer(count) || !b.fits(count, 3)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!b.vector(3)) return false;
  }
  // The reader wants one normal face per face.
  return b.integer(faces) && b.fits(faces, 1) && faces == meshFaces && faceList(b, faces) && b.expect("}");
}

bool textureCoords(XBody& b, std::uint32_t vertices) {
  std::uint32_t count = 0;
  if (!head(b) || !b.integer(count) || !b.fits(count, 2) || count != vertices) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!b.vector(2)) return false;
  }
  return b.expect("}");
}

bool vertexColours(XBody& b, std::uint32_t vertices) {
  std::uint32_t count = 0;
  if (!head(b) || !b.integer(count) || !b.fits(count, 5) || count != vertices) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t vertex = 0;
    if (!b.integer(vertex) || vertex >= vertices || !b.vector(4)) return false;
    b.optionalSeparator();  // some exporters end each entry with one more
  }
  return b.expect("}");
}

bool materialList(XBody& b, std::uint32_t faces) {
  std::uint32_t materials = 0, count = 0;
  if (!head(b) || !b.integer(materials) || !b.integer(count)) return false;
  // One index per face, or one for them all.
  if (!b.fits(count, 1) || (count != faces && count != 1) || !b.integers(count)) return false;
  b.optionalSemicolonHere();
  for (;;) {
    const std::string t = b.token();
    if (t.empty()) return false;
    if (t == "}") return true;
    if (t == ";") continue;
    if (t == "{") {  // a reference to a material by name
      b.token();
      if (!b.expect("}")) return false;
    } else if (!skipObject(b)) {
      return false;
    }
  }
}

bool skinWeights(XBody& b) {
  std::uint32_t count = 0;
  // The frame's name, the vertices and their weights, the offset matrix.
  return head(b) && b.quoted() && b.integer(count) && b.fits(count, 2) && b.integers(count) && b.reals(count) &&
         b.reals(16) && b.semicolon() && b.expect("}");
}

bool mesh(XBody& b) {
  std::uint32_t vertices = 0, faces = 0;
  if (!head(b) || !b.integer(vertices) || !b.fits(vertices, 3)) return false;
  for (std::uint32_t i = 0; i < vertices; ++i) {
    if (!b.vector(3)) return false;
  }
  if (!b.integer(faces) || !b.fits(faces, 1) || !faceList(b, faces)) return false;
  for (;;) {
    const std::string t = b.token();
    if (t.empty()) return false;
    if (t == "}") return true;
    const bool walked = t == "MeshNormals"         ? normals(b, faces)
                        : t == "MeshTextureCoords" ? textureCoords(b, vertices)
                        : t == "MeshVertexColors"  ? vertexColours(b, vertices)
                        : t == "MeshMaterialList"  ? materialList(b, faces)
                        : t == "SkinWeights"       ? skinWeights(b)
                                                   : skipObject(b);
    if (!walked) return false;
  }
}

// A frame and the frames inside it, followed by depth rather than recursion.
bool frame(XBody& b) {
  if (!head(b)) return false;
  for (int depth = 1; depth > 0;) {
    const std::string t = b.token();
    if (t.empty()) return false;
    if (t == "}") {
      --depth;
    } else if (t == "Frame") {
      if (depth == kDeepestFrame) return b.refuse();
      if (!head(b)) return false;
      ++depth;
    } else if (!(t == "Mesh" ? mesh(b) : skipObject(b))) {
      return false;
    }
  }
  return true;
}

XCheck walk(XBody& b) {
  for (;;) {
    const std::string t = b.token();
    if (t.empty()) return b.refused() ? XCheck::refused : XCheck::fits;
    const bool walked = t == "template" ? templateObject(b)
                        : t == "Frame"  ? frame(b)
                        : t == "Mesh"   ? mesh(b)
                        : t == "}"      ? true
                                        : skipObject(b);
    if (!walked) return b.refused() ? XCheck::refused : XCheck::leftToReader;
  }
}

}  // namespace

bool looksLikeX(const std::uint8_t* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, "xof ", 4) == 0;
}

XCheck checkXCounts(const std::uint8_t* bytes, std::size_t size) {
  if (!looksLikeX(bytes, size) || size < kHeaderBytes) return XCheck::leftToReader;
  const auto field = [bytes](std::size_t at, const char* text) { return std::memcmp(bytes + at, text, 4) == 0; };
  const bool binary = field(8, "bin ") || field(8, "bzip");
  const bool compressed = field(8, "tzip") || field(8, "bzip");
  const unsigned floatBytes = field(12, "0032") ? 4 : field(12, "0064") ? 8 : 0;
  if ((!binary && !compressed && !field(8, "txt ")) || floatBytes == 0) return XCheck::leftToReader;
  if (!compressed) {
    XBody body(bytes + kHeaderBytes, size - kHeaderBytes, binary, floatBytes);
    if (!binary) body.skipLine();
    return walk(body);
  }
  std::vector<std::uint8_t> inflated;
  switch (inflateXBody(bytes, size, inflated)) {
    case XInflate::tooLarge: return XCheck::refused;
    case XInflate::broken: return XCheck::leftToReader;
    case XInflate::done: break;
  }
  XBody body(inflated.data(), inflated.size(), binary, floatBytes);
  return walk(body);
}

}  // namespace orvo::sdl
