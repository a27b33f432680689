#pragma once
// The 3D scene: camera, projection, clip range and depth switches, the
// primitives (cached unit meshes, one per kind and division count, drawn as
// instances placed by a model matrix), models and billboards. Every draw
// takes the painter's blend mode and brightness, which tint its colours.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "kit/geometry/primitive_meshes.h"
#include "kit/sdl/display/display.h"
#include "kit/sdl/paint/painter.h"
#include "kit/sdl/resources/images.h"
#include "kit/sdl/resources/models.h"
#include "kit/sdl/scene/scene_camera.h"

namespace orvo::sdl {

class Scene {
 public:
  Scene(Display& display, Painter& painter, ImageTable& images, ModelTable& models)
      : display_(display), painter_(painter), images_(images), models_(models) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The camera and projection's defaults for the picture (at every start).
  void resetCamera();

  // scene3d.cpp: the Kit's 3D calls, with their return values. Choosing
  // the back buffer, the only draw target, resets the camera.
  int setDrawTarget(int target);
  int setDepthTest(int enabled);
  int setDepthWrite(int enabled);
  int setClipRange(float nearClip, float farClip);
  int setCamera(Vec3 eye, Vec3 target);
  int setPerspective(float fieldOfView);
  int drawLine3D(Vec3 start, Vec3 end, Color color);
  int drawSphere(Vec3 center, float radius, int divisions, Color diffuse, Color specular,
                 int fill);
  int drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                  Color specular, int fill);
  int drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill);
  int drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
               Color specular, int fill);
  // model_draw.cpp
  int drawModel(int model);
  // billboards.cpp
  int drawBillboard(Vec3 position, float centerX, float centerY, float size, float angle,
                    int image, int transparent);

 private:
  enum class PrimitiveKind { Sphere, Capsule, Cone, Box, Line, Quad, Count };
  Renderer* renderer() { return display_.renderer(); }
  // The kit's cached unit meshes, made on first use and again after a
  // restart; `divisions` counts for the curved ones.
  MeshHandle primitiveMesh(PrimitiveKind kind, int divisions = 0);
  // The camera and projection in force (for what faces the camera).
  const SceneView& sceneView();
  // A part of a mesh with the camera, projection and depth switches in
  // force, tinted by `style`; false when nothing draws or the mesh is not
  // live.
  bool drawInScene(MeshHandle mesh, MeshPart part, MeshInstance instance, const DrawStyle& style,
                   unsigned texture = 0);
  // One primitive; fill 0 (and every line) its wire frame.
  int drawPrimitive(PrimitiveKind kind, int divisions, const glm::mat4& model, glm::vec3 stretch,
                    Color diffuse, Color specular, int fill);

  Display& display_;
  Painter& painter_;
  ImageTable& images_;
  ModelTable& models_;
  // Camera, projection and depth last across frames.
  SceneCamera camera_;
  std::array<std::array<MeshHandle, kMaxDivisions - kMinDivisions + 1>,
             static_cast<int>(PrimitiveKind::Count)>
      primitives_{};
};

}  // namespace orvo::sdl
