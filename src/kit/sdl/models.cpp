// 3D models: loading and placement. Drawing is a stub until the 3D renderer
// arrives: every draw refuses.
#include "kit/sdl/models.h"

#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <climits>
#include <new>

#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/table_file.h"

namespace orvo::sdl {
namespace {

class TableStream final : public Assimp::IOStream {
 public:
  explicit TableStream(std::unique_ptr<TableFile> file) : file_(std::move(file)) {}

  size_t Read(void* buffer, size_t size, size_t count) override {
    if (size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    return file_->read(buffer, size * count) / size;
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    const int from = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? 1 : 2;
    // Assimp passes backward moves as wrapped-around sizes.
    return file_->seek(static_cast<std::int64_t>(offset), from) ? aiReturn_SUCCESS : aiReturn_FAILURE;
  }
  size_t Tell() const override {
    const std::int64_t position = file_->tell();
    return position < 0 ? 0 : static_cast<size_t>(position);
  }
  size_t FileSize() const override {
    const std::int64_t size = file_->size();
    return size < 0 ? 0 : static_cast<size_t>(size);
  }
  void Flush() override {}

 private:
  std::unique_ptr<TableFile> file_;
};

// Every file that Assimp opens (the model and what it names: materials,
// further parts) goes through the file access table, read-only.
class TableFileSystem final : public Assimp::IOSystem {
 public:
  bool Exists(const char* name) const override { return name && TableFile::open(name) != nullptr; }
  // Games name their files the Windows way; the table takes '\' and '/'.
  char getOsSeparator() const override { return '\\'; }
  Assimp::IOStream* Open(const char* name, const char* mode) override {
    if (!name || !mode) return nullptr;
    for (const char* m = mode; *m; ++m) {
      if (*m == 'w' || *m == 'a' || *m == '+') return nullptr;
    }
    std::unique_ptr<TableFile> file = TableFile::open(name);
    if (!file) return nullptr;
    return new (std::nothrow) TableStream(std::move(file));
  }
  void Close(Assimp::IOStream* stream) override { delete stream; }
};

// The folder part of a name, with its separator; empty when there is none.
std::string folderOf(const std::string& name) {
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

bool isAbsolute(const std::string& name) {
  return (!name.empty() && (name[0] == '\\' || name[0] == '/')) ||
         (name.size() >= 2 && name[1] == ':');
}

ModelMaterial takeMaterial(const aiMaterial& material, const std::string& folder) {
  ModelMaterial out;
  aiColor4D colour;
  if (material.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == aiReturn_SUCCESS) {
    out.diffuse = {colour.r, colour.g, colour.b, colour.a};
  }
  aiString texture;
  if (material.GetTexture(aiTextureType_DIFFUSE, 0, &texture) == aiReturn_SUCCESS && texture.length > 0) {
    std::string name(texture.C_Str(), texture.length);
    // "*N" names a texture held inside the model file itself.
    out.sjisTexture = name[0] == '*' || isAbsolute(name) ? name : folder + name;
  }
  return out;
}

// The triangles of a mesh; false for a mesh without any (points, lines).
bool takeMesh(const aiMesh& mesh, ModelMesh& out) {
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
  out.positions.reserve(std::size_t{vertexCount} * 3);
  out.normals.reserve(std::size_t{vertexCount} * 3);
  for (unsigned v = 0; v < vertexCount; ++v) {
    const aiVector3D& p = mesh.mVertices[v];
    out.positions.insert(out.positions.end(), {p.x, p.y, p.z});
    const aiVector3D n = mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0.0f, 1.0f, 0.0f);
    out.normals.insert(out.normals.end(), {n.x, n.y, n.z});
  }
  if (mesh.HasTextureCoords(0)) {
    out.texCoords.reserve(std::size_t{vertexCount} * 2);
    for (unsigned v = 0; v < vertexCount; ++v) {
      out.texCoords.insert(out.texCoords.end(), {mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y});
    }
  }
  out.material = static_cast<int>(mesh.mMaterialIndex);
  return true;
}

std::unique_ptr<ModelRecord> readModel(const std::string& sjisName) {
  Assimp::Importer importer;
  importer.SetIOHandler(new TableFileSystem);  // the importer owns it
  // One mesh list in model space, triangles only, normals present, texture
  // rows top first as the images are kept.
  const unsigned steps = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                         aiProcess_GenSmoothNormals | aiProcess_PreTransformVertices |
                         aiProcess_SortByPType | aiProcess_FlipUVs | aiProcess_ValidateDataStructure;
  const aiScene* scene = importer.ReadFile(sjisName, steps);
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mMeshes) return nullptr;
  auto record = std::make_unique<ModelRecord>();
  const std::string folder = folderOf(sjisName);
  for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
    record->materials.push_back(scene->mMaterials[m] ? takeMaterial(*scene->mMaterials[m], folder)
                                                     : ModelMaterial{});
  }
  if (record->materials.empty()) record->materials.emplace_back();
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    ModelMesh mesh;
    if (!scene->mMeshes[m] || !takeMesh(*scene->mMeshes[m], mesh)) continue;
    if (mesh.material < 0 || mesh.material >= static_cast<int>(record->materials.size())) mesh.material = 0;
    record->meshes.push_back(std::move(mesh));
  }
  if (record->meshes.empty()) return nullptr;
  return record;
}

}  // namespace

int ModelTable::load(const char* sjisFileName) {
  if (!sjisFileName || !*sjisFileName) return -1;
  std::unique_ptr<ModelRecord> record;
  try {
    record = readModel(sjisFileName);
  } catch (const std::exception&) {
    return -1;  // out of memory inside the importer
  }
  return record ? live_.add(std::move(record)) : -1;
}

int SdlKit::loadModel(const char* sjisFileName) { return models_.load(sjisFileName); }

int SdlKit::setModelPosition(int model, Vec3 position) {
  ModelRecord* record = models_.find(model);
  if (!record) return -1;
  record->position = position;
  return 0;
}

int SdlKit::setModelRotation(int model, Vec3 rotation) {
  ModelRecord* record = models_.find(model);
  if (!record) return -1;
  record->rotation = rotation;
  return 0;
}

int SdlKit::drawModel(int) { return -1; }

}  // namespace orvo::sdl
