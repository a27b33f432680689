// 3D models: loading through the model reader, and placement.
#include "kit/sdl/resources/models.h"

#include <SDL.h>

#include <climits>
#include <string_view>
#include <unordered_map>

#include "kit/sdl/model_reader/model_names.h"
#include "kit/sdl/resources/table_file.h"
#include "kit/sdl/resources/unread_model.h"

namespace orvo::sdl {
namespace {

using model_wire::ModelReply;
using model_wire::ReadOutcome;

// Decodes each named texture once per model, through the same image path as
// the script's own images. A texture that does not load leaves the material
// its colour. The model's own textures are found by name through an index,
// so that many materials and textures cost no search of one by the other.
class TextureLoader {
 public:
  TextureLoader(const ModelReply& reply, const std::string& folder, ImageTable& images)
      : folder_(folder), images_(images) {
    // The first of a name is the one it names, as a search would find it.
    for (const model_wire::ReadTexture& inside : reply.textures) inside_.emplace(inside.name, &inside);
  }

  int load(const std::string& name) {
    if (name.empty()) return 0;
    auto known = loaded_.find(name);
    if (known != loaded_.end()) return known->second;
    const int handle = decode(name);
    loaded_.emplace(name, handle);
    return handle;
  }

 private:
  int decode(const std::string& name) {
    const auto inside = inside_.find(name);
    if (inside != inside_.end()) {
      const std::string& bytes = inside->second->bytes;
      if (bytes.empty() || bytes.size() > INT_MAX) return 0;
      const int handle = images_.load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
      return handle > 0 ? handle : 0;
    }
    int handle = images_.load(name.c_str());
    // A model made elsewhere may name its texture by the folder it had
    // there; the file then lies beside the model.
    if (handle <= 0 && isAbsolute(name)) handle = images_.load((folder_ + baseName(name)).c_str());
    return handle > 0 ? handle : 0;
  }

  const std::string& folder_;
  ImageTable& images_;
  std::unordered_map<std::string_view, const model_wire::ReadTexture*> inside_;
  std::unordered_map<std::string, int> loaded_;
};

ModelMesh takeMesh(model_wire::ReadMesh& read) {
  ModelMesh mesh;
  mesh.vertices.resize(read.vertices.size());
  for (std::size_t v = 0; v < read.vertices.size(); ++v) {
    const model_wire::ReadVertex& from = read.vertices[v];
    MeshVertex& to = mesh.vertices[v];
    std::copy(std::begin(from.position), std::end(from.position), to.position);
    std::copy(std::begin(from.normal), std::end(from.normal), to.normal);
    std::copy(std::begin(from.uv), std::end(from.uv), to.uv);
  }
  mesh.indices = std::move(read.indices);
  mesh.material = static_cast<int>(read.material);
  return mesh;
}

std::unique_ptr<ModelRecord> takeModel(ModelReply& reply, const std::string& sjisName, ImageTable& textures) {
  auto record = std::make_unique<ModelRecord>();
  for (const model_wire::ReadMaterial& read : reply.materials) {
    ModelMaterial material;
    std::copy(std::begin(read.diffuse), std::end(read.diffuse), material.diffuse.begin());
    material.sjisTexture = read.sjisTexture;
    record->materials.push_back(std::move(material));
  }
  for (model_wire::ReadMesh& mesh : reply.meshes) {
    record->meshes.push_back(takeMesh(mesh));
    mesh = {};
  }
  const std::string folder = folderOf(sjisName);
  TextureLoader loader(reply, folder, textures);
  for (ModelMaterial& material : record->materials) material.texture = loader.load(material.sjisTexture);
  return record;
}

}  // namespace

int ModelTable::load(const char* sjisFileName) {
  if (!sjisFileName || !*sjisFileName) return -1;
  ModelReply reply;
  if (!reader_.read(sjisFileName, reply)) return -1;
  switch (reply.outcome) {
    case ReadOutcome::model:
      break;
    case ReadOutcome::notAModel:
      // A file that is not there fails as quietly as a missing image or sound.
      if (!reply.message.empty() || TableFile::open(sjisFileName)) sayModelUnread(sjisFileName, reply.message);
      return -1;
    case ReadOutcome::noTriangles:
      sayModelUnread(sjisFileName, "it holds no triangles (points or lines only)");
      return -1;
    case ReadOutcome::outOfMemory:
      sayModelUnread(sjisFileName, "the model reader ran past its memory limit (" +
                                       std::to_string(reader_.memoryLimit() >> 20) + " MiB)");
      return -1;
  }
  try {
    return live_.add(takeModel(reply, sjisFileName, textures_));
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int ModelTable::place(int handle, Vec3 position) {
  ModelRecord* record = find(handle);
  if (!record) return -1;
  record->position = position;
  return 0;
}

int ModelTable::turn(int handle, Vec3 rotation) {
  ModelRecord* record = find(handle);
  if (!record) return -1;
  record->rotation = rotation;
  return 0;
}

}  // namespace orvo::sdl
