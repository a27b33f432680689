#include "kit/sdl/model_reader/x_counts.h"

#include <cstring>
#include <string>
#include <vector>

#include "kit/sdl/model_reader/x_body.h"
#include "kit/sdl/model_reader/x_inflate.h"

namespace orvo::sdl {
namespace {

constexpr std::size_t kHeaderBytes = 16;

// Frames nest by recursion in the reader and again in the scene it builds;
// some tens of thousands of levels overflow the stack. No skeleton of a
// game model comes near this depth.
constexpr int kDeepestFrame = 1024;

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
  return b.integer(faces) && b.fits(faces, 1) && faces == meshFaces && faceList(b, faces) &&
         b.expect("}");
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
  return head(b) && b.quoted() && b.integer(count) && b.fits(count, 2) && b.integers(count) &&
         b.reals(count) && b.reals(16) && b.semicolon() && b.expect("}");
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
  const auto field = [bytes](std::size_t at, const char* text) {
    return std::memcmp(bytes + at, text, 4) == 0;
  };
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
    case XInflate::tooLarge:
      return XCheck::refused;
    case XInflate::broken:
      return XCheck::leftToReader;
    case XInflate::done:
      break;
  }
  XBody body(inflated.data(), inflated.size(), binary, floatBytes);
  return walk(body);
}

}  // namespace orvo::sdl
