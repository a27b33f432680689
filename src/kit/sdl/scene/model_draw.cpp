// Models in the 3D scene: each mesh uploaded once, at its first draw while
// the kit runs (again after a restart), and drawn where the model stands
// with its material's colour and texture.
#include <glm/gtc/matrix_transform.hpp>

#include "kit/sdl/gl/image_textures.h"
#include "kit/sdl/scene/scene.h"

namespace orvo::sdl {
namespace {

// Model space to world: turned about X, then Y, then Z, then moved to the
// model's position.
glm::mat4 placement(const ModelRecord& model) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(model.position.x, model.position.y, model.position.z));
  m = glm::rotate(m, model.rotation.z, glm::vec3(0.0f, 0.0f, 1.0f));
  m = glm::rotate(m, model.rotation.y, glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::rotate(m, model.rotation.x, glm::vec3(1.0f, 0.0f, 0.0f));
}

std::uint8_t level(float unit) {
  const float clamped = unit > 1.0f ? 1.0f : unit > 0.0f ? unit : 0.0f;  // NaN goes to 0
  return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

}  // namespace

int Scene::drawModel(int model) {
  ModelRecord* record = models_.find(model);
  if (!record) return -1;
  Renderer* r = renderer();
  if (!r) return -1;
  MeshInstance instance;
  instance.model = placement(*record);
  instance.flags = kLit;
  for (ModelMesh& mesh : record->meshes) {
    if (!r->live(mesh.gpu)) mesh.gpu = r->createMesh(mesh.vertices, mesh.indices);
    const ModelMaterial& material = record->materials[static_cast<std::size_t>(mesh.material)];
    instance.diffuse = Rgba8{level(material.diffuse[0]), level(material.diffuse[1]), level(material.diffuse[2]),
                             level(material.diffuse[3])};
    ImageRecord* image = models_.textures().find(material.texture);
    drawInScene(mesh.gpu, MeshPart::Triangles, instance, painter_.style(), image ? imageTexture(*image, painter_.textureSampling()) : 0);
  }
  return 0;
}

}  // namespace orvo::sdl
