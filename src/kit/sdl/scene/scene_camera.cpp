#include "kit/sdl/scene/scene_camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace orvo::sdl {

void SceneCamera::resetFor(int width, int height) {
  const float d = static_cast<float>(height / 2) / 0.57735026f;  // tan 30 degrees
  const float halfWidth = static_cast<float>(width) / 2.0f, halfHeight = static_cast<float>(height) / 2.0f;
  eye_ = {halfWidth, halfHeight, -d};
  target_ = {halfWidth, halfHeight, -d + 1.0f};
  fieldOfView_ = 1.0471975803375244f;
  near_ = d * 0.1f;
  far_ = d + 20000.0f;
  if (!(near_ > 0.0f)) near_ = 0.1f;  // a picture of no height
  dirty_ = true;
}

void SceneCamera::setCamera(glm::vec3 eye, glm::vec3 target) {
  eye_ = eye;
  target_ = target;
  dirty_ = true;
}

bool SceneCamera::setFieldOfView(float radians) {
  if (!std::isfinite(radians) || radians <= 0.0f || radians >= 3.14159f) return false;
  fieldOfView_ = radians;
  dirty_ = true;
  return true;
}

bool SceneCamera::setClipRange(float nearClip, float farClip) {
  if (!std::isfinite(nearClip) || !std::isfinite(farClip) || nearClip <= 0.0f ||
      farClip <= nearClip) {
    return false;
  }
  near_ = nearClip;
  far_ = farClip;
  dirty_ = true;
  return true;
}

// A camera whose eye is its target looks along +Z; one that looks straight
// up or down takes +Z as its up reference instead of +Y. Points that are not
// finite leave the view as it was.
const SceneView& SceneCamera::view(int width, int height) {
  if (!dirty_ && width == width_ && height == height_) return view_;
  dirty_ = false;
  width_ = width;
  height_ = height;
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  view_.projection = glm::perspectiveLH_NO(fieldOfView_, aspect > 0.0f ? aspect : 1.0f, near_, far_);
  glm::vec3 forward = target_ - eye_;
  if (!std::isfinite(forward.x) || !std::isfinite(forward.y) || !std::isfinite(forward.z)) {
    return view_;
  }
  const float length = glm::length(forward);
  forward = length > 0.0f && std::isfinite(length) ? forward / length : glm::vec3(0, 0, 1);
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  if (glm::length(glm::cross(forward, up)) < 1e-6f) up = {0.0f, 0.0f, 1.0f};
  view_.view = glm::lookAtLH(eye_, eye_ + forward, up);
  return view_;
}

}  // namespace orvo::sdl
