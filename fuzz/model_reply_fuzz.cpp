// Decodes arbitrary bytes as a model reader's reply, as a reader that lies
// could send them: the decoder must never read outside the bytes, and what
// it accepts must hold together (every index inside its mesh, every mesh's
// material inside the table) and encode back to the same bytes, unless it
// is a model refused for a count past its limit.
#include <cstdint>
#include <cstring>
#include <string>

#include "kit/model_wire/model_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvo::model_wire;
  ModelReply reply;
  if (!decodeModelReply(data, size, reply)) {
    if (!reply.meshes.empty() || !reply.materials.empty()) __builtin_trap();
    return 0;
  }
  std::uint32_t outcome = 0;
  std::memcpy(&outcome, data, sizeof outcome);
  if (outcome == 0 && reply.outcome != ReadOutcome::model) {
    if (!reply.meshes.empty() || !reply.materials.empty() || reply.message.rfind("it holds more than ", 0) != 0) {
      __builtin_trap();
    }
    return 0;
  }
  for (const ReadMesh& mesh : reply.meshes) {
    if (mesh.material >= reply.materials.size() || mesh.indices.size() % 3 != 0) __builtin_trap();
    for (std::uint32_t index : mesh.indices) {
      if (index >= mesh.vertices.size()) __builtin_trap();
    }
  }
  const std::string again = encodeModelReply(reply);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) __builtin_trap();
  return 0;
}
