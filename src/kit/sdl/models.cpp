// 3D models: loading and placement.
#include "kit/sdl/models.h"

#include <SDL.h>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

#include "kit/sdl/model_files.h"
#include "kit/sdl/ply_header.h"
#include "kit/sdl/pmx_walk.h"
#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/table_file.h"
#include "kit/sdl/x_counts.h"
#include "platform/codepage.h"

namespace orvo::sdl {
namespace {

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

// Decodes each named texture once per model, through the same image path as
// the script's own images. A texture that does not load leaves the material
// its colour.
class TextureLoader {
 public:
  TextureLoader(const aiScene& scene, const std::string& folder, ImageTable& images)
      : scene_(scene), folder_(folder), images_(images) {}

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
    if (const aiTexture* inside = scene_.GetEmbeddedTexture(name.c_str())) {
      // Only textures kept in their file format (PNG, JPEG, ...); raw texel
      // arrays come from formats that no game of this system ships.
      if (inside->mHeight != 0 || !inside->pcData || inside->mWidth == 0 || inside->mWidth > INT_MAX) return 0;
      const int handle = images_.load(SDL_RWFromConstMem(inside->pcData, static_cast<int>(inside->mWidth)), name);
      return handle > 0 ? handle : 0;
    }
    int handle = images_.load(name.c_str());
    // A model made elsewhere may name its texture by the folder it had
    // there; the file then lies beside the model.
    if (handle <= 0 && isAbsolute(name)) handle = images_.load((folder_ + baseName(name)).c_str());
    return handle > 0 ? handle : 0;
  }

  static std::string baseName(const std::string& name) {
    const std::size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
  }

  const aiScene& scene_;
  const std::string& folder_;
  ImageTable& images_;
  std::map<std::string, int> loaded_;
};

void put3(float (&out)[3], const aiVector3D& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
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
  out.vertices.resize(vertexCount);
  const aiVector3D* uv = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0] : nullptr;
  for (unsigned v = 0; v < vertexCount; ++v) {
    MeshVertex& vertex = out.vertices[v];
    const aiVector3D& p = mesh.mVertices[v];
    const aiVector3D n = mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0.0f, 1.0f, 0.0f);
    put3(vertex.position, p);
    put3(vertex.normal, n);
    if (uv) {
      vertex.uv[0] = uv[v].x;
      vertex.uv[1] = uv[v].y;
    }
  }
  out.material = static_cast<int>(mesh.mMaterialIndex);
  return true;
}

// False for a PMX model whose sections, a PLY model whose element counts or
// an X model whose counts do not fit in its file; true for every other file,
// which goes to Assimp unchecked.
bool countsFit(TableFile& file, std::int64_t size) {
  if (size < 0 || static_cast<std::uint64_t>(size) > SIZE_MAX) return false;
  // A PLY header is text of a few hundred bytes; one longer than this is no
  // model worth reading.
  constexpr std::size_t kPlyHeaderLimit = 64 * 1024;
  std::vector<std::uint8_t> head(std::min<std::size_t>(static_cast<std::size_t>(size), kPlyHeaderLimit));
  head.resize(file.read(head.data(), head.size()));
  if (looksLikePly(head.data(), head.size())) return plyCountsFit(head.data(), head.size(), size);
  const bool pmx = looksLikePmx(head.data(), head.size());
  if (!pmx && !looksLikeX(head.data(), head.size())) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.seek(0, 0) || file.read(bytes.data(), bytes.size()) != bytes.size()) return false;
  return pmx ? pmxSectionsFit(bytes.data(), bytes.size())
             : checkXCounts(bytes.data(), bytes.size()) != XCheck::refused;
}

// A file that opens but declares more than it holds (or nests deeper than
// the reader goes) is named on stderr: the script only sees -1.
bool fitsBeforeImport(const std::string& sjisName) {
  std::unique_ptr<TableFile> file = TableFile::open(sjisName);
  if (!file) return false;
  if (countsFit(*file, file->size())) return true;
  std::fprintf(stderr,
               "orvorun: cannot read the model %s: it declares more than its file holds or a model "
               "reader can take\n",
               platform::sjisToUtf8(sjisName).c_str());
  return false;
}

std::unique_ptr<ModelRecord> readModel(const std::string& sjisName, ImageTable& textures) {
  if (!fitsBeforeImport(sjisName)) return nullptr;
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
  TextureLoader loader(*scene, folder, textures);
  for (ModelMaterial& material : record->materials) material.texture = loader.load(material.sjisTexture);
  return record;
}

}  // namespace

int ModelTable::load(const char* sjisFileName) {
  if (!sjisFileName || !*sjisFileName) return -1;
  std::unique_ptr<ModelRecord> record;
  try {
    record = readModel(sjisFileName, textures_);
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


}  // namespace orvo::sdl
