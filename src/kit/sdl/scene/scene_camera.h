#pragma once
// The 3D scene's camera, projection, clip range and depth switches: kit
// state that lasts across frames until the script replaces it. The world is
// left-handed with +Y up: looking along +Z, +X is to the right. No GL here.
#include <glm/vec3.hpp>

#include "kit/sdl/gl/renderer.h"

namespace orvo::sdl {

class SceneCamera {
 public:
  // The defaults for a picture of width x height pixels: the plane z = 0
  // shows pixel for pixel, world (x, y, 0) at picture point (x, height - y).
  void resetFor(int width, int height);

  void setCamera(glm::vec3 eye, glm::vec3 target);
  // Vertical field of view in radians; false (and nothing changed) for an
  // angle that gives no picture (not above 0 and below pi, or not finite).
  bool setFieldOfView(float radians);
  // false (and nothing changed) unless 0 < nearClip < farClip, both finite.
  bool setClipRange(float nearClip, float farClip);
  bool depthTest = true;
  bool depthWrite = true;

  // Camera and projection for a picture of this size.
  const SceneView& view(int width, int height);

 private:
  glm::vec3 eye_{0.0f, 0.0f, 0.0f}, target_{0.0f, 0.0f, 1.0f};
  float fieldOfView_ = 1.0471975803375244f;
  float near_ = 0.1f, far_ = 20000.0f;
  bool dirty_ = true;
  int width_ = 0, height_ = 0;
  SceneView view_;
};

}  // namespace orvo::sdl
