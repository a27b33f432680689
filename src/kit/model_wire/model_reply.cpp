/*
 * Serialises a ModelReply into bytes and reads one back with every length checked. The layout is a
 * 32-bit outcome followed by either a length-prefixed message or the model. The model is a
 * material count with each material's diffuse floats and texture text, then a mesh count with each
 * mesh's material index, counted vertices and counted indices, then a texture count with name and
 * bytes texts. ReplyReader walks the bytes with a sticky failure flag, and the take helpers check
 * counts against the remaining bytes before resizing. decodeModelReply turns a count past its
 * limit into a notAModel reply that carries the refusal text.
 */
#include "kit/model_wire/model_reply.h"

#include <cstring>
#include <type_traits>

namespace orvo::model_wire {
namespace {

// Both ends are the same program on the same machine: numbers go in the
// machine's own byte order, vertices as their eight floats.
static_assert(sizeof(ReadVertex) == 8 * sizeof(float) && std::is_trivially_copyable_v<ReadVertex>);

void putBytes(std::string& out, const void* bytes, std::size_t size) {
  out.append(static_cast<const char*>(bytes), size);
}

void put32(std::string& out, std::uint32_t value) { putBytes(out, &value, sizeof value); }

// A text is a 32-bit byte length followed by its raw bytes, with no terminator.
void putText(std::string& out, const std::string& text) {
  put32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// Reads a reply front to back; every take fails once a length runs past
// the end, and stays failed.
class ReplyReader {
 public:
  ReplyReader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), left_(size) {}

  bool take(void* out, std::size_t size) {
    // Assigning false and returning it marks the reader failed, so every later take fails too.
    if (!good_ || size > left_) return good_ = false;
    if (size > 0) std::memcpy(out, at_, size);
    at_ += size;
    left_ -= size;
    return true;
  }
  bool take32(std::uint32_t& value) { return take(&value, sizeof value); }
  // A count of items of `each` bytes that the bytes left can hold.
  bool takeCount(std::uint32_t& count, std::uint64_t each) {
    // A count may be at most left_ / each, so count * each never overflows or passes the end.
    // Example: 100 bytes left and 32 each allow up to 3. A larger count clears good_ through the
    // last operand.
    return take32(count) && (each == 0 || count <= left_ / each || (good_ = false));
  }
  bool takeText(std::string& text) {
    std::uint32_t size = 0;
    if (!takeCount(size, 1)) return false;
    // takeCount with each 1 already ensured size <= left_.
    text.assign(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    left_ -= size;
    return true;
  }
  bool atEnd() const { return good_ && left_ == 0; }

 private:
  const std::uint8_t* at_;
  std::size_t left_;
  bool good_ = true;
};

// Smallest encoded sizes, so that a count is checked against the bytes
// before anything is allocated for it.
constexpr std::uint64_t kMaterialBytes = 4 * sizeof(float) + 4;
// Material index, vertex count and index count, 32 bits each; kTextureBytes is the two length
// prefixes.
constexpr std::uint64_t kMeshBytes = 12;
constexpr std::uint64_t kTextureBytes = 8;

// A count the bytes left can hold; past `limit`, `refusal` names it and the
// take fails.
bool takeBoundedCount(ReplyReader& in, std::uint32_t& count, std::uint64_t each, std::uint32_t limit,
                      const char* items, std::string& refusal) {
  if (!in.takeCount(count, each)) return false;
  // The byte check runs first, so a count the bytes cannot hold fails with no refusal, and only a
  // count that fits but passes the limit gets one.
  if (count <= limit) return true;
  refusal = "it holds more than " + std::to_string(limit) + " " + items;
  return false;
}

bool takeMaterials(ReplyReader& in, std::vector<ReadMaterial>& materials, std::string& refusal) {
  std::uint32_t count = 0;
  if (!takeBoundedCount(in, count, kMaterialBytes, kMaterialLimit, "materials", refusal) || count == 0) return false;
  materials.resize(count);
  for (ReadMaterial& material : materials) {
    if (!in.take(material.diffuse, sizeof material.diffuse) || !in.takeText(material.sjisTexture)) return false;
  }
  return true;
}

bool takeMesh(ReplyReader& in, std::uint32_t materialCount, ReadMesh& mesh) {
  std::uint32_t vertexCount = 0, indexCount = 0;
  // The index must name one of the materials already read.
  if (!in.take32(mesh.material) || mesh.material >= materialCount) return false;
  if (!in.takeCount(vertexCount, sizeof(ReadVertex)) || vertexCount == 0) return false;
  mesh.vertices.resize(vertexCount);
  if (!in.take(mesh.vertices.data(), vertexCount * sizeof(ReadVertex))) return false;
  // Zero indices, or a count that is not a multiple of three, fails.
  if (!in.takeCount(indexCount, sizeof(std::uint32_t)) || indexCount == 0 || indexCount % 3 != 0) return false;
  mesh.indices.resize(indexCount);
  if (!in.take(mesh.indices.data(), indexCount * sizeof(std::uint32_t))) return false;
  // Each index is checked against this mesh's own vertices, so every accepted index lies below
  // vertices.size().
  for (std::uint32_t index : mesh.indices) {
    if (index >= vertexCount) return false;
  }
  return true;
}

bool takeModel(ReplyReader& in, ModelReply& out, std::string& refusal) {
  if (!takeMaterials(in, out.materials, refusal)) return false;
  std::uint32_t count = 0;
  if (!takeBoundedCount(in, count, kMeshBytes, kMeshLimit, "meshes", refusal) || count == 0) return false;
  out.meshes.resize(count);
  for (ReadMesh& mesh : out.meshes) {
    if (!takeMesh(in, static_cast<std::uint32_t>(out.materials.size()), mesh)) return false;
  }
  // Unlike materials and meshes, zero textures are accepted.
  if (!takeBoundedCount(in, count, kTextureBytes, kTextureLimit, "textures", refusal)) return false;
  out.textures.resize(count);
  for (ReadTexture& texture : out.textures) {
    if (!in.takeText(texture.name) || !in.takeText(texture.bytes)) return false;
  }
  return true;
}

}  // namespace

std::string encodeModelReply(const ModelReply& reply) {
  std::string out;
  put32(out, static_cast<std::uint32_t>(reply.outcome));
  if (reply.outcome != ReadOutcome::model) {
    // Cut to kMessageLimit bytes, because the decoder refuses a longer message.
    putText(out, reply.message.substr(0, kMessageLimit));
    return out;
  }
  // Written in the same order that takeModel reads it back.
  put32(out, static_cast<std::uint32_t>(reply.materials.size()));
  for (const ReadMaterial& material : reply.materials) {
    putBytes(out, material.diffuse, sizeof material.diffuse);
    putText(out, material.sjisTexture);
  }
  put32(out, static_cast<std::uint32_t>(reply.meshes.size()));
  for (const ReadMesh& mesh : reply.meshes) {
    put32(out, mesh.material);
    put32(out, static_cast<std::uint32_t>(mesh.vertices.size()));
    putBytes(out, mesh.vertices.data(), mesh.vertices.size() * sizeof(ReadVertex));
    put32(out, static_cast<std::uint32_t>(mesh.indices.size()));
    putBytes(out, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
  }
  put32(out, static_cast<std::uint32_t>(reply.textures.size()));
  for (const ReadTexture& texture : reply.textures) {
    putText(out, texture.name);
    putText(out, texture.bytes);
  }
  return out;
}

bool decodeModelReply(const std::uint8_t* bytes, std::size_t size, ModelReply& out) {
  out = ModelReply{};
  ReplyReader in(bytes, size);
  std::uint32_t outcome = 0;
  // An outcome past outOfMemory is malformed.
  bool good = in.take32(outcome) && outcome <= static_cast<std::uint32_t>(ReadOutcome::outOfMemory);
  std::string refusal;
  if (good) {
    out.outcome = static_cast<ReadOutcome>(outcome);
    // Either branch must also consume every byte, since atEnd fails on leftovers.
    good = (out.outcome == ReadOutcome::model ? takeModel(in, out, refusal)
                                              : in.takeText(out.message) && out.message.size() <= kMessageLimit) &&
           in.atEnd();
  }
  if (good) return true;
  // After a reset, refusal holds text only when a limit was passed. That case returns true as a
  // notAModel reply naming the count, and every other failure returns false with an empty reply.
  out = ModelReply{};
  out.message = std::move(refusal);
  return !out.message.empty();
}

}  // namespace orvo::model_wire
