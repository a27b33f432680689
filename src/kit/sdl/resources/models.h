#pragma once
// The kit's loaded 3D models, read by the model reader process (Assimp)
// from files served through the file access table, so that a model and the
// files it names can come from an archive.
// The ModelTable owns every model record and the images of their textures;
// what the renderer keeps per model (buffers) belongs in the record too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/resources/images.h"
#include "kit/sdl/resources/live_table.h"
#include "kit/sdl/resources/model_reader_process.h"
#include "kit/geometry/render_types.h"

namespace orvo::sdl {

// One mesh of triangles in model space, the node transforms already applied.
// The vertices stay on the CPU so that the mesh can be uploaded again after
// the kit restarts.
struct ModelMesh {
  std::vector<MeshVertex> vertices;    // uv 0, 0 where the file gives none
  std::vector<std::uint32_t> indices;  // three per triangle
  int material = 0;
  MeshHandle gpu;  // uploaded at the first draw while the kit runs
};

struct ModelMaterial {
  std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
  // The diffuse texture as the name it was looked for under through the
  // file access table (relative names are taken from the model's folder);
  // "*N" for one held inside the model file; empty when none.
  std::string sjisTexture;
  // Its image in the table's textures(); 0 when there is none or it did not
  // load, and then the diffuse colour alone paints the material.
  int texture = 0;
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
  // holds no triangles, or the reader fails on it.
  int load(const char* sjisFileName);
  // Where a model stands and how it is turned (radians about X, Y, Z); -1
  // for a handle that names no model.
  int place(int handle, Vec3 position);
  int turn(int handle, Vec3 rotation);
  ModelReaderProcess& reader() { return reader_; }
  ModelRecord* find(int handle) { return live_.find(handle); }
  const ModelRecord* find(int handle) const { return live_.find(handle); }
  int count() const { return live_.count(); }
  ImageTable& textures() { return textures_; }
  const ImageTable& textures() const { return textures_; }

 private:
  LiveTable<ModelRecord> live_;
  ImageTable textures_;
  ModelReaderProcess reader_;
};

}  // namespace orvo::sdl
