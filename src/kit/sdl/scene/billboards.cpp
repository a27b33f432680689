// Billboards: an image as a flat picture in the 3D scene that always faces
// the camera, drawn as the kit's unit quad placed by a model matrix.
#include <cmath>

#include <glm/geometric.hpp>

#include "kit/sdl/gl/image_textures.h"
#include "kit/sdl/scene/scene.h"

namespace orvo::sdl {
namespace {

// The unit quad spans (0, 0) to (1, 1) in its plane, its top-left corner at
// (0, 1); its X column becomes the picture's width across the camera's
// right, its Y column the height along the camera's up, both turned by
// `angle` clockwise as the viewer sees it. The point at the fractions
// (centerX across from the left, centerY down from the top) lands on `at`.
glm::mat4 facingCamera(const glm::mat4& view, glm::vec3 at, float width, float height, float centerX,
                       float centerY, float angle) {
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 forward(view[0][2], view[1][2], view[2][2]);
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec3 across = width * (c * right - s * up);
  const glm::vec3 upward = height * (s * right + c * up);
  glm::mat4 model(1.0f);
  model[0] = glm::vec4(across, 0.0f);
  model[1] = glm::vec4(upward, 0.0f);
  model[2] = glm::vec4(forward, 0.0f);
  model[3] = glm::vec4(at - centerX * across - (1.0f - centerY) * upward, 1.0f);
  return model;
}

bool finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e30f; }

}  // namespace

int Scene::drawBillboard(Vec3 position, float centerX, float centerY, float size, float angle, int image,
                         int transparent) {
  ImageRecord* record = images_.find(image);
  if (!record) return -1;
  if (!renderer() || record->width <= 0) return -1;
  for (float v : {position.x, position.y, position.z, centerX, centerY, size, angle}) {
    if (!finite(v)) return 0;  // no picture a float can place
  }
  const unsigned texture = imageTexture(*record, painter_.textureSampling());
  if (texture == 0) return -1;
  const float height = size * static_cast<float>(record->height) / static_cast<float>(record->width);
  MeshInstance instance;
  instance.model = facingCamera(sceneView().view, glm::vec3(position.x, position.y, position.z), size, height,
                                centerX, centerY, angle);
  instance.flags = transparent ? 0 : kImageOpaque;  // pictures are not lit
  // A transparent picture mixes by its own alpha even without a blend mode
  // (at full amount), as in 2D.
  DrawStyle style = painter_.style();
  if (style.mode != style.imageMode(transparent != 0)) {
    style.mode = style.imageMode(transparent != 0);
    style.amount = 255;
  }
  const MeshHandle quad = primitiveMesh(PrimitiveKind::Quad);
  return drawInScene(quad, MeshPart::Triangles, instance, style, texture) ? 0 : -1;
}

}  // namespace orvo::sdl
