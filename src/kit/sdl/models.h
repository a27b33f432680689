#pragma once
// The kit's loaded 3D models, read with Assimp through the file access
// table, so that a model and the files it names can come from an archive.
// The ModelTable owns every model record; what the renderer later keeps
// per model (buffers, textures) belongs in the record too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/live_table.h"

namespace orvo::sdl {

// One mesh of triangles in model space, the node transforms already applied.
struct ModelMesh {
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> normals;    // x, y, z per vertex
  std::vector<float> texCoords;  // u, v per vertex (v down the image); empty when none
  std::vector<std::uint32_t> indices;  // three per triangle
  int material = 0;
};

struct ModelMaterial {
  std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
  // The diffuse texture as a name to open through the file access table
  // (relative names are taken from the model's folder); empty when none.
  std::string sjisTexture;
};

struct ModelRecord {
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  Vec3 position;
  Vec3 rotation;  // radians about X, Y and Z
};

class ModelTable {
 public:
  // A handle, or -1 when the file does not open, is no model Assimp reads,
  // or holds no triangles.
  int load(const char* sjisFileName);
  ModelRecord* find(int handle) { return live_.find(handle); }
  const ModelRecord* find(int handle) const { return live_.find(handle); }
  int count() const { return live_.count(); }

 private:
  LiveTable<ModelRecord> live_;
};

}  // namespace orvo::sdl
