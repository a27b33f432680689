#pragma once
// A small DirectX X model, written as text, binary or compressed: one
// triangle in a frame, with normals, texture coordinates, vertex colours, a
// material list and skin weights, so that every count the model readers
// size arrays by appears once. Any one of those counts may be replaced by
// two billion.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace orvo::test {

enum class XEncoding { text, binary, compressedText, compressedBinary };

enum class XCount {
  none,
  vertices,
  faces,
  faceIndices,
  normals,
  normalFaces,
  normalFaceIndices,
  textureCoords,
  vertexColours,
  materialIndices,
  skinWeights,
};

constexpr std::uint32_t kAbsurdXCount = 2'000'000'000;

// Tokens and numbers in the text or the binary form of the format.
class XWriter {
 public:
  explicit XWriter(bool binary, XCount absurd = XCount::none) : binary_(binary), absurd_(absurd) {}

  std::string bytes() const { return out_; }

  XWriter& name(const std::string& word) {
    if (!binary_) return raw(word + " ");
    u16(1);
    u32(static_cast<std::uint32_t>(word.size()));
    return raw(word);
  }
  XWriter& quoted(const std::string& word) {
    if (!binary_) return raw("\"" + word + "\";\n");
    u16(2);
    u32(static_cast<std::uint32_t>(word.size()));
    raw(word);
    u16(0x14);  // the ";" that ends a string
    return *this;
  }
  XWriter& open() { return binary_ ? u16(0x0a) : raw("{\n"); }
  XWriter& close() { return binary_ ? u16(0x0b) : raw("}\n"); }
  XWriter& semicolon() { return binary_ ? *this : raw(";\n"); }
  // The "," that may follow a vector or a face in text.
  XWriter& comma() { return binary_ ? *this : raw(",\n"); }

  XWriter& count(XCount which, std::uint32_t value) {
    return ints({which == absurd_ ? kAbsurdXCount : value});
  }
  XWriter& ints(std::initializer_list<std::uint32_t> values) {
    if (binary_) list(6, values.size());
    for (std::uint32_t v : values) binary_ ? u32(v) : raw(std::to_string(v) + ";");
    return *this;
  }
  XWriter& floats(std::initializer_list<float> values) {
    if (binary_) list(7, values.size());
    for (float v : values) {
      if (binary_) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);
        u32(bits);
      } else {
        raw(std::to_string(v) + ";");  // always with a fraction: "1,2" would read as one number
      }
    }
    return *this;
  }

 private:
  XWriter& raw(const std::string& s) {
    out_ += s;
    return *this;
  }
  XWriter& u16(std::uint32_t v) { return raw({static_cast<char>(v), static_cast<char>(v >> 8)}); }
  XWriter& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  void list(std::uint32_t kind, std::size_t n) {
    u16(kind);
    u32(static_cast<std::uint32_t>(n));
  }

  bool binary_;
  XCount absurd_;
  std::string out_;
};

// The body (what follows the 16-byte header) of the triangle model.
inline std::string xTriangleBody(bool binary, XCount absurd) {
  XWriter x(binary, absurd);
  x.name("Frame").name("bone").open();
  x.name("Mesh").name("tri").open();
  x.count(XCount::vertices, 3);
  x.floats({0.0f, 0.0f, 0.0f}).comma();
  x.floats({1.0f, 0.0f, 0.0f}).comma();
  x.floats({0.0f, 1.0f, 0.0f}).semicolon();
  x.count(XCount::faces, 1).count(XCount::faceIndices, 3).ints({0, 1, 2}).semicolon();

  x.name("MeshNormals").open().count(XCount::normals, 1).floats({0.0f, 0.0f, -1.0f}).semicolon();
  x.count(XCount::normalFaces, 1).count(XCount::normalFaceIndices, 3);
  x.ints({0, 0, 0}).semicolon().close();

  x.name("MeshTextureCoords").open().count(XCount::textureCoords, 3);
  x.floats({0.0f, 0.0f}).comma();
  x.floats({1.0f, 0.0f}).comma();
  x.floats({0.0f, 1.0f}).semicolon().close();

  x.name("MeshVertexColors").open().count(XCount::vertexColours, 3);
  for (std::uint32_t v = 0; v < 3; ++v) x.ints({v}).floats({1.0f, 0.0f, 0.0f, 1.0f}).comma();
  x.close();

  x.name("MeshMaterialList").open().ints({1});
  x.count(XCount::materialIndices, 1).ints({0}).semicolon();
  x.name("Material").open().floats({1.0f, 0.0f, 0.0f, 1.0f}).comma().floats({8.0f});
  x.floats({0.0f, 0.0f, 0.0f}).comma().floats({0.0f, 0.0f, 0.0f}).comma().close().close();

  x.name("XSkinMeshHeader").open().ints({1, 1, 1}).close();
  x.name("SkinWeights").open().quoted("bone").count(XCount::skinWeights, 3).ints({0, 1, 2});
  x.floats({1.0f, 1.0f, 1.0f});
  x.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).semicolon().close();
  x.close().close();
  return x.bytes();
}

// The body as compressed files hold it: after a 32-bit size, blocks of a
// 16-bit inflated size, a 16-bit length that counts the magic "CK", the
// magic and raw deflate data (here stored, not packed).
inline std::string xCompressed(const std::string& body) {
  std::string out;
  auto u16 = [&out](std::size_t v) {
    out += {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  };
  u16((body.size() + 16) & 0xFFFF);
  u16((body.size() + 16) >> 16);
  for (std::size_t at = 0; at < body.size(); at += 32768) {
    const std::string part = body.substr(at, 32768);
    u16(part.size());
    u16(part.size() + 5 + 2);
    out += "CK";
    out += '\x01';  // the last deflate block of this stream, stored
    u16(part.size());
    u16(~part.size() & 0xFFFF);
    out += part;
  }
  return out;
}

inline std::string xTriangle(XEncoding encoding, XCount absurd = XCount::none) {
  switch (encoding) {
    case XEncoding::text:
      return "xof 0303txt 0032\n" + xTriangleBody(false, absurd);
    case XEncoding::binary:
      return "xof 0303bin 0032" + xTriangleBody(true, absurd);
    case XEncoding::compressedText:
      return "xof 0303tzip0032" + xCompressed(xTriangleBody(false, absurd));
    case XEncoding::compressedBinary:
      return "xof 0303bzip0032" + xCompressed(xTriangleBody(true, absurd));
  }
  return {};
}

}  // namespace orvo::test
