// Assimp's import of one model at a time, asked for by the game and
// answered with a ModelReply.
#include "kit/sdl/model_reader/model_reader.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <exception>
#include <memory>
#include <new>

#include "kit/sdl/model_reader/model_files.h"
#include "kit/sdl/model_reader/model_names.h"
#include "kit/sdl/model_reader/x_counts.h"
#include "platform/broken_pipes.h"
#include "platform/heap_policy.h"

namespace orvo::sdl {
namespace {

using model_wire::ModelReply;
using model_wire::ReadOutcome;

// CPU seconds one model may take; the game's own wall-clock limit is the
// same, this one holds while the game itself is stopped.
constexpr rlim_t kCpuSecondsPerModel = 20;

model_wire::ReadMaterial takeMaterial(const aiMaterial& material, const std::string& folder) {
  model_wire::ReadMaterial out;
  aiColor4D colour;
  if (material.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == aiReturn_SUCCESS) {
    out.diffuse[0] = colour.r;
    out.diffuse[1] = colour.g;
    out.diffuse[2] = colour.b;
    out.diffuse[3] = colour.a;
  }
  aiString texture;
  if (material.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == aiReturn_SUCCESS && texture.length > 0) {
    std::string name(texture.C_Str(), texture.length);
    // "*N" names a texture held inside the model file itself.
    out.sjisTexture = name[0] == '*' || isAbsolute(name) ? name : folder + name;
  }
  return out;
}

void put3(float (&out)[3], const aiVector3D& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// The triangles of a mesh; false for a mesh without any (points, lines).
bool takeMesh(const aiMesh& mesh, model_wire::ReadMesh& out) {
  const unsigned vertexCount = mesh.mNumVertices;
  if (vertexCount == 0 || !mesh.mVertices) return false;
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3) continue;
    for (unsigned k = 0; k < 3; ++k) {
      if (face.mIndices[k] >= vertexCount) return false;
      out.indices.push_back(face.mIndices[k]);
    }
  }
  if (out.indices.empty()) return false;
  out.vertices.resize(vertexCount);
  const aiVector3D* uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
  for (unsigned v = 0; v < vertexCount; ++v) {
    model_wire::ReadVertex& vertex = out.vertices[v];
    put3(vertex.position, mesh.mVertices[v]);
    put3(vertex.normal, mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0.0f, 1.0f, 0.0f));
    if (uv) {
      vertex.uv[0] = uv[v].x;
      vertex.uv[1] = uv[v].y;
    }
  }
  out.material = mesh.mMaterialIndex;
  return true;
}

// The textures the materials name that the model file holds itself; raw
// texel arrays (which no game of this system ships) go as empty bytes.
void takeEmbeddedTextures(const aiScene& scene, ModelReply& reply) {
  for (const model_wire::ReadMaterial& material : reply.materials) {
    const std::string& name = material.sjisTexture;
    if (name.empty()) continue;
    bool known = false;
    for (const model_wire::ReadTexture& texture : reply.textures) known |= texture.name == name;
    const aiTexture* inside = known ? nullptr : scene.GetEmbeddedTexture(name.c_str());
    if (!inside) continue;
    model_wire::ReadTexture texture{name, {}};
    if (inside->mHeight == 0 && inside->pcData) {
      texture.bytes.assign(reinterpret_cast<const char*>(inside->pcData), inside->mWidth);
    }
    reply.textures.push_back(std::move(texture));
  }
}

ModelReply takeScene(const aiScene& scene, const std::string& folder) {
  ModelReply reply;
  for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
    reply.materials.push_back(scene.mMaterials[m] ? takeMaterial(*scene.mMaterials[m], folder)
                                                  : model_wire::ReadMaterial{});
  }
  if (reply.materials.empty()) reply.materials.emplace_back();
  for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
    model_wire::ReadMesh mesh;
    if (!scene.mMeshes[m] || !takeMesh(*scene.mMeshes[m], mesh)) continue;
    if (mesh.material >= reply.materials.size()) mesh.material = 0;
    reply.meshes.push_back(std::move(mesh));
  }
  reply.outcome = reply.meshes.empty() ? ReadOutcome::noTriangles : ReadOutcome::model;
  if (reply.outcome == ReadOutcome::model) takeEmbeddedTextures(scene, reply);
  return reply;
}

// Assimp's X reader sizes its arrays by the counts the file declares before
// it reads an element: a count of two billion in a binary file keeps it
// busy past the time limit. The walk refuses such a file in microseconds.
bool xCountsRefused(GameFileSystem& files, const std::string& sjisName) {
  const std::shared_ptr<const std::string> bytes = files.fetch(sjisName);
  if (!bytes) return false;
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes->data());
  return looksLikeX(at, bytes->size()) && checkXCounts(at, bytes->size()) == XCheck::refused;
}

// A message fit for one line of stderr.
std::string oneLine(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.substr(0, model_wire::kMessageLimit);
}

bool ranOutOfMemory(const Assimp::Importer& importer) {
  try {
    if (importer.GetException()) std::rethrow_exception(importer.GetException());
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
  }
  return false;
}

// Each model gets the same CPU time, however many came before it.
void limitCpuForOneModel() {
  rusage used{};
  rlimit limit{};
  if (getrusage(RUSAGE_SELF, &used) != 0 || getrlimit(RLIMIT_CPU, &limit) != 0) return;
  const rlim_t spent = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec);
  limit.rlim_cur = spent + kCpuSecondsPerModel;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_CPU, &limit);
}

// The reader dies with the game's thread that started it. A game gone
// before that was arranged has closed its end of the socket already.
bool stayWithTheGame(int socket) {
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  // Only a hang-up, an error or a closed descriptor can show here.
  pollfd end{socket, POLLRDHUP, 0};
  ::poll(&end, 1, 0);
  return end.revents == 0;
}

}  // namespace

ModelReply readModel(model_wire::ReaderChannel& game, const std::string& sjisName) {
  ModelReply failed;
  try {
    Assimp::Importer importer;
    auto* files = new GameFileSystem(game);
    importer.SetIOHandler(files);  // the importer owns it
    files->receive(sjisName);
    if (xCountsRefused(*files, sjisName)) {
      failed.message = "it declares more than its file holds or a model reader can take";
      return failed;
    }
    // One mesh list in model space, triangles only, normals present, texture
    // rows top first as the images are kept.
    const unsigned steps = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                           aiProcess_PreTransformVertices | aiProcess_SortByPType | aiProcess_FlipUVs |
                           aiProcess_ValidateDataStructure;
    const aiScene* scene = importer.ReadFile(sjisName, steps);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mMeshes) {
      if (ranOutOfMemory(importer)) {
        failed.outcome = ReadOutcome::outOfMemory;
      } else if (files->Exists(sjisName.c_str())) {
        failed.message = oneLine(importer.GetErrorString());
        // A scene of cameras, lights or bones alone comes without a word.
        if (failed.message.empty() && scene) failed.message = "it holds no meshes";
      }
      return failed;
    }
    return takeScene(*scene, folderOf(sjisName));
  } catch (const std::bad_alloc&) {
    failed.outcome = ReadOutcome::outOfMemory;
  } catch (const std::exception&) {
  }
  return failed;
}

int runModelReader(int socket) {
  // Here too for orvorun started as a reader: its main never runs.
  platform::outliveBrokenPipes();
  if (!stayWithTheGame(socket)) return 0;
  platform::keepFreedMemoryForReuse();
  model_wire::ReaderChannel game(socket);
  for (;;) {
    model_wire::MessageKind kind{};
    std::uint64_t size = 0;
    std::uint32_t load = 0;
    std::string name;
    if (!game.receiveHeader(kind, size, load) || kind != model_wire::MessageKind::load ||
        size > model_wire::kNameLimit || !game.receiveBytes(name, size)) {
      return 0;  // the game is gone or done
    }
    // Saying so at once lets the game tell a reader that died on this model
    // from one that was gone before the load came.
    game.useLoad(load);
    if (!game.sendHeader(model_wire::MessageKind::taken, 0)) return 0;
    limitCpuForOneModel();
    std::string reply;
    try {
      reply = model_wire::encodeModelReply(readModel(game, name));
    } catch (const std::bad_alloc&) {
      reply = model_wire::encodeModelReply(ModelReply{ReadOutcome::outOfMemory, {}, {}, {}, {}});
    }
    if (!game.send(model_wire::MessageKind::reply, reply.data(), reply.size())) return 0;
  }
}

}  // namespace orvo::sdl
