#pragma once
// What the model reader sends back for one model: its materials, its meshes
// of triangles and the textures held inside the model file, in a plain
// length-prefixed form. The game decodes a reply only through
// decodeModelReply, which checks every count, index and length against the
// bytes it was given, so a reader that lies cannot make the game read past
// them or allocate more than they hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvo::model_wire {

struct ReadVertex {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float normal[3] = {0.0f, 1.0f, 0.0f};
  float uv[2] = {0.0f, 0.0f};  // v down the image
};

struct ReadMesh {
  std::vector<ReadVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, each below vertices.size()
  std::uint32_t material = 0;          // below the reply's material count
};

struct ReadMaterial {
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
  // The diffuse texture's name as the game looks it up (Shift-JIS); "*N"
  // or a name found among the reply's textures for one inside the model.
  std::string sjisTexture;
};

// A texture held inside the model file, in its file format (PNG, JPEG, ...);
// empty bytes for one kept as raw texels, which paints nothing.
struct ReadTexture {
  std::string name;
  std::string bytes;
};

enum class ReadOutcome : std::uint32_t {
  model = 0,        // the reply holds a model
  notAModel = 1,    // no reader takes the file, or it does not decode
  noTriangles = 2,  // it decodes but holds only points or lines
  outOfMemory = 3,  // the reader's memory ran out while reading it
};

struct ModelReply {
  ReadOutcome outcome = ReadOutcome::notAModel;
  // Why a file that opened is no model, in the words of the reader of its
  // format; empty when there is no file or nothing to say.
  std::string message;
  std::vector<ReadMaterial> materials;  // at least one for a model
  std::vector<ReadMesh> meshes;         // at least one for a model
  std::vector<ReadTexture> textures;
};

// The largest reply the game takes: a model whose meshes need more is no
// model a game of this system draws.
inline constexpr std::uint64_t kReplyLimit = 256ull << 20;
inline constexpr std::size_t kMessageLimit = 300;
// Counts far past those of any model a game draws (the largest of Debian's
// test models holds under two hundred of each). Each mesh costs the game a
// set of GL objects and each texture a decode, so a reply past one of them
// is refused however well its bytes hold together.
inline constexpr std::uint32_t kMeshLimit = 10000;
inline constexpr std::uint32_t kMaterialLimit = 10000;
inline constexpr std::uint32_t kTextureLimit = 10000;

std::string encodeModelReply(const ModelReply& reply);

// False when the bytes are no well-formed reply: a count or length past
// the bytes, an index past its table, bytes left over, a model without
// meshes or materials. `out` is then left empty.
// A model with more meshes, materials or textures than their limits decodes
// as no model whose message names the count passed; the bytes after that
// count are not looked at.
// A message is cut to kMessageLimit bytes.
bool decodeModelReply(const std::uint8_t* bytes, std::size_t size, ModelReply& out);

}  // namespace orvo::model_wire
