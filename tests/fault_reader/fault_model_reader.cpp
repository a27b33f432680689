// A model reader that misbehaves on purpose, for the kit's tests of what
// the game does when its reader fails. The model's file name says how:
// crash, abort, hang, bomb (memory until it is stopped), exit (it leaves
// without a reply), lies (a reply whose counts run past its bytes),
// far_index (an index past its mesh), huge (a reply longer than the game
// takes), wrong_load (a reply to another load), twice (the reply twice),
// trailing (bytes after the reply), says (no model, with the file's bytes
// as the reason), many_meshes, many_materials, many_textures (one past the
// game's limit of each), limit_meshes (as many triangles as the game takes,
// a material and a texture each), flood_meshes (200,000 triangles),
// flood_materials (100,000 materials and as many textures; both for
// bench/model_reply_flood.py). A name starting with fork_ first starts a
// child that holds the socket and lives on, its id written to child.pid,
// and then does as the rest of the name says. Any other name gets a
// well-formed triangle, after the reader has asked the game for the file.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "kit/model_wire/model_reply.h"
#include "kit/model_wire/reader_channel.h"

namespace {

using orvo::model_wire::MessageKind;
using orvo::model_wire::ModelReply;
using orvo::model_wire::ReaderChannel;

constexpr int kSocket = 3;

bool named(const std::string& name, const char* fault) { return name.find(fault) != std::string::npos; }

// A child that holds everything the reader holds, the socket too.
void startChild() {
  const pid_t child = fork();
  if (child == 0) {
    alarm(300);  // a game that fails to end it is not left with it for good
    for (;;) pause();
  }
  if (FILE* out = std::fopen("child.pid", "w")) {
    std::fprintf(out, "%d\n", static_cast<int>(child));
    std::fclose(out);
  }
}

// A reply message with its header, as the game reads it.
std::string message(std::uint32_t load, std::uint64_t size, const std::string& reply) {
  struct {
    std::uint32_t kind;
    std::uint32_t load;
    std::uint64_t size;
  } header{static_cast<std::uint32_t>(MessageKind::reply), load, size};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + reply;
}

ModelReply triangle() {
  ModelReply reply;
  reply.outcome = orvo::model_wire::ReadOutcome::model;
  reply.materials.emplace_back();
  reply.meshes.emplace_back();
  reply.meshes[0].vertices.resize(3);
  reply.meshes[0].vertices[1].position[0] = 1.0f;
  reply.meshes[0].vertices[2].position[1] = 1.0f;
  reply.meshes[0].indices = {0, 1, 2};
  return reply;
}

// `meshes` triangles side by side, each of its own material, and
// `textures` textures named as the materials name theirs.
ModelReply manyTriangles(std::uint32_t meshes, std::uint32_t materials, std::uint32_t textures) {
  ModelReply reply;
  reply.outcome = orvo::model_wire::ReadOutcome::model;
  const ModelReply one = triangle();
  reply.meshes.assign(meshes, one.meshes[0]);
  reply.materials.resize(materials);
  for (std::uint32_t m = 0; m < meshes; ++m) {
    for (orvo::model_wire::ReadVertex& vertex : reply.meshes[m].vertices) vertex.position[2] = static_cast<float>(m);
    reply.meshes[m].material = m % materials;
  }
  // "*N" names the model's own texture N.
  const auto inside = [](std::uint32_t n) { return std::string("*").append(std::to_string(n)); };
  for (std::uint32_t m = 0; m < materials; ++m) reply.materials[m].sjisTexture = inside(m);
  for (std::uint32_t t = 0; t < textures; ++t) reply.textures.push_back({inside(t), {}});
  return reply;
}

ModelReply countedReply(const std::string& name) {
  using namespace orvo::model_wire;
  if (named(name, "many_meshes")) return manyTriangles(kMeshLimit + 1, 1, 0);
  if (named(name, "many_materials")) return manyTriangles(1, kMaterialLimit + 1, 0);
  if (named(name, "many_textures")) return manyTriangles(1, 1, kTextureLimit + 1);
  if (named(name, "limit_meshes")) return manyTriangles(kMeshLimit, kMaterialLimit, kTextureLimit);
  if (named(name, "flood_meshes")) return manyTriangles(200000, 1, 0);
  if (named(name, "flood_materials")) return manyTriangles(1, 100000, 100000);
  return triangle();
}

void eatMemory() {
  std::vector<char*> blocks;
  try {
    for (;;) {
      blocks.push_back(new char[1 << 20]);
      std::memset(blocks.back(), 1, 1 << 20);
    }
  } catch (const std::bad_alloc&) {
    pause();  // an address-space limit stopped it: the game's watch must still
  }
}

std::string replyFor(ReaderChannel& game, const std::string& name) {
  if (name.rfind("fork_", 0) == 0) startChild();
  if (named(name, "crash")) raise(SIGSEGV);
  if (named(name, "exit")) std::_Exit(3);
  if (named(name, "abort")) {
    // As a library dies loudly: the game's stderr must still get one line.
    std::fputs("terminate called after throwing an instance of 'DeadlyImportError'\n", stderr);
    std::abort();
  }
  if (named(name, "hang")) {
    for (;;) pause();
  }
  if (named(name, "bomb")) eatMemory();
  std::string reply = orvo::model_wire::encodeModelReply(countedReply(name));
  if (named(name, "lies")) {
    // The vertex count (after outcome, material and mesh header) claims a million.
    const std::uint32_t many = 1000000;
    std::memcpy(&reply[4 + 4 + 16 + 4 + 4 + 4], &many, sizeof many);
  } else if (named(name, "far_index")) {
    const std::uint32_t far = 3;
    std::memcpy(&reply[reply.size() - 4 - 4], &far, sizeof far);
  } else if (!named(name, "huge")) {
    // A well-behaved reader reads its model through the game.
    std::uint64_t size = 0;
    MessageKind kind{};
    std::string bytes;
    if (!game.send(MessageKind::askFile, name.data(), name.size()) || !game.receiveHeader(kind, size) ||
        !game.receiveBytes(bytes, size)) {
      std::_Exit(0);
    }
    if (named(name, "says")) {
      ModelReply says;
      says.message = bytes;
      reply = orvo::model_wire::encodeModelReply(says);
    }
  }
  return reply;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--orvorun-model-reader") != 0) return 2;
  // Like a real reader, it ends with the test that started it, whatever it was told to do.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  ReaderChannel game(kSocket);
  for (;;) {
    MessageKind kind{};
    std::uint64_t size = 0;
    std::uint32_t load = 0;
    std::string name, model;
    // The model's bytes follow its name, unasked.
    if (!game.receiveHeader(kind, size, load) || !game.receiveBytes(name, size)) return 0;
    game.useLoad(load);
    if (!game.sendHeader(MessageKind::taken, 0) || !game.receiveHeader(kind, size) ||
        !game.receiveBytes(model, size)) {
      return 0;
    }
    const std::string reply = replyFor(game, name);
    // What follows the reply goes in the same write: the game finds it
    // there as it reads the reply.
    std::string out = message(named(name, "wrong_load") ? load + 1 : load,
                              named(name, "huge") ? (1ull << 40) : reply.size(), reply);
    if (named(name, "twice")) out += out;
    if (named(name, "trailing")) out += "more";
    if (!game.sendBytes(out.data(), out.size())) return 0;
  }
}
