// The 3D scene: depth, clip range, camera, projection and the primitives.
// Primitives are cached unit meshes (one per kind and division count) drawn
// as instances placed by a model matrix; consecutive ones of a kind share
// one draw.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "kit/sdl/scene/scene.h"

namespace orvo::sdl {
namespace {

glm::vec3 vec(Vec3 v) { return {v.x, v.y, v.z}; }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A frame whose Y axis runs along `axis`: columns X, Y, Z
// of unit length; +Y when the axis has no length.
glm::mat3 frameAlong(glm::vec3 axis) {
  // An axis of zero length falls back to +Y, so the division below never sees zero.
  const float length = glm::length(axis);
  const glm::vec3 y = length > 0.0f ? axis / length : glm::vec3(0.0f, 1.0f, 0.0f);
  // The helper is chosen so it is never nearly parallel to y, which keeps the cross product away
  // from zero length. For axis (0,0,5): y = (0,0,1), helper (0,1,0), x = (1,0,0), z = (0,-1,0).
  const glm::vec3 helper = std::fabs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y));
  const glm::vec3 z = glm::cross(x, y);
  return {x, y, z};
}

glm::mat4 placed(const glm::mat3& basis, glm::vec3 origin) {
  // The basis columns give the model's turn and scale, and column 3 moves it to origin.
  glm::mat4 model(basis);
  model[3] = glm::vec4(origin, 1.0f);
  return model;
}

}  // namespace

MeshHandle Scene::primitiveMesh(PrimitiveKind kind, int divisions) {
  // Box, line and quad have no division count and use slot 0. Curved kinds are indexed by their
  // clamped division count minus kMinDivisions.
  const int slot = kind == PrimitiveKind::Box || kind == PrimitiveKind::Line ||
                           kind == PrimitiveKind::Quad
                       ? 0
                       : clampDivisions(divisions) - kMinDivisions;
  MeshHandle& mesh = primitives_[static_cast<int>(kind)][static_cast<std::size_t>(slot)];
  Renderer* r = renderer();
  // Without a renderer the stored handle is returned unchecked. A live handle is reused; otherwise
  // the mesh is built again, on first use or once the renderer no longer knows the handle.
  if (!r || r->live(mesh)) return mesh;
  MeshData data;
  switch (kind) {
    case PrimitiveKind::Sphere: data = sphereMesh(divisions); break;
    case PrimitiveKind::Capsule: data = capsuleMesh(divisions); break;
    case PrimitiveKind::Cone: data = coneMesh(divisions); break;
    case PrimitiveKind::Box: data = boxMesh(); break;
    case PrimitiveKind::Line: data = lineMesh(); break;
    case PrimitiveKind::Quad: data = quadMesh(); break;
    case PrimitiveKind::Count: return {};
  }
  mesh = r->createMesh(data.vertices, data.triangles, data.lines);
  return mesh;
}

const SceneView& Scene::sceneView() {
  const Target2D& target = display_.target();
  return camera_.view(target.pictureWidth, target.pictureHeight);
}

bool Scene::drawInScene(MeshHandle mesh, MeshPart part, MeshInstance instance,
                        const DrawStyle& style, unsigned texture) {
  Renderer* r = renderer();
  if (!r) return false;
  // The style tints the colour packed as 0xRRGGBB. The resulting alpha is then scaled by the
  // colour's own alpha, rounded: 255 and 128 give (32640 + 127) / 255 = 128.
  const auto tint = [&style](Rgba8 c) {
    Rgba8 t = style.tinted((Color(c.r) << 16) | (Color(c.g) << 8) | c.b);
    t.a = static_cast<std::uint8_t>((t.a * c.a + 127) / 255);
    return t;
  };
  instance.diffuse = tint(instance.diffuse);
  instance.specular = tint(instance.specular);
  if (style.inverts()) instance.flags |= kImageInverted;
  Draw3DState state;
  state.blend = style.mode;
  state.depthTest = camera_.depthTest;
  state.depthWrite = camera_.depthWrite;
  // Depth test and depth write come from camera_, which keeps them across frames.
  return r->drawMesh(mesh, part, instance, sceneView(), state, texture);
}

int Scene::drawPrimitive(PrimitiveKind kind, int divisions, const glm::mat4& model,
                         glm::vec3 stretch, Color diffuse, Color specular, int fill) {
  // Checking the renderer first keeps primitiveMesh from handing back an unchecked handle that
  // would then be drawn.
  if (!renderer()) return -1;
  const MeshHandle mesh = primitiveMesh(kind, divisions);
  MeshInstance instance;
  instance.model = model;
  instance.stretch = stretch;
  // Color is read as 0xRRGGBB; primitives are always fully opaque before tinting.
  const auto rgba = [](Color c) {
    return Rgba8{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255};
  };
  instance.diffuse = rgba(diffuse);
  instance.specular = rgba(specular);
  // Wire frames and lines have no faces to light.
  const bool solid = fill != 0 && kind != PrimitiveKind::Line;
  instance.flags = solid ? kLit : 0;
  const MeshPart part = solid ? MeshPart::Triangles : MeshPart::Lines;
  return drawInScene(mesh, part, instance, painter_.style()) ? 0 : -1;
}

void Scene::resetCamera() {
  camera_.resetFor(display_.settings().width, display_.settings().height);
}

int Scene::setDrawTarget(int target) {
  // Only the back buffer is accepted, and choosing it resets the camera to the defaults for the
  // display size.
  if (target != kBackBuffer) return -1;
  resetCamera();
  return 0;
}

int Scene::setDepthTest(int enabled) {
  camera_.depthTest = enabled != 0;
  return 0;
}

int Scene::setDepthWrite(int enabled) {
  camera_.depthWrite = enabled != 0;
  return 0;
}

int Scene::setClipRange(float nearClip, float farClip) {
  return camera_.setClipRange(nearClip, farClip) ? 0 : -1;
}

int Scene::setCamera(Vec3 eye, Vec3 target) {
  camera_.setCamera(vec(eye), vec(target));
  return 0;
}

int Scene::setPerspective(float fieldOfView) {
  return camera_.setFieldOfView(fieldOfView) ? 0 : -1;
}

int Scene::drawLine3D(Vec3 start, Vec3 end, Color color) {
  const glm::vec3 from = vec(start), to = vec(end);
  // Non-finite ends draw nothing but still return 0, as a success.
  if (!finite(from) || !finite(to)) return 0;
  // The line mesh starts at from with an identity basis, and the stretch vector carries its far
  // end to to.
  return drawPrimitive(PrimitiveKind::Line, 0, placed(glm::mat3(1.0f), from), to - from, color,
                       color, 0);
}

int Scene::drawSphere(Vec3 center, float radius, int divisions, Color diffuse, Color specular,
                      int fill) {
  const glm::vec3 c = vec(center);
  if (!finite(c) || !std::isfinite(radius)) return 0;
  // A uniform radius scale turns the unit sphere into one of this size around c.
  return drawPrimitive(PrimitiveKind::Sphere, divisions, placed(glm::mat3(radius), c),
                       glm::vec3(0.0f), diffuse, specular, fill);
}

int Scene::drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                       Color specular, int fill) {
  const glm::vec3 a = vec(end1), b = vec(end2);
  if (!finite(a) || !finite(b) || !std::isfinite(radius)) return 0;
  // The capsule's Y axis runs from a toward b and is scaled by radius; the stretch b - a is passed
  // on to reach the other end.
  return drawPrimitive(PrimitiveKind::Capsule, divisions, placed(frameAlong(b - a) * radius, a),
                       b - a, diffuse, specular, fill);
}

int Scene::drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill) {
  const glm::vec3 a = vec(corner1), b = vec(corner2);
  if (!finite(a) || !finite(b)) return 0;
  // Taking min and max lets the corners come in any order. For a = (2,0,5) and b = (0,3,1), low is
  // (0,0,1) and size is (2,3,4).
  const glm::vec3 low = glm::min(a, b), size = glm::max(a, b) - low;
  return drawPrimitive(PrimitiveKind::Box, 0, placed(glm::mat3(glm::scale(glm::mat4(1.0f), size)), low),
                       glm::vec3(0.0f), diffuse, specular, fill);
}

int Scene::drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
                    Color specular, int fill) {
  const glm::vec3 top = vec(apex), base = vec(baseCenter);
  if (!finite(top) || !finite(base) || !std::isfinite(radius)) return 0;
  const glm::vec3 axis = top - base;
  glm::mat3 basis = frameAlong(axis);
  // X and Z are scaled by the radius and Y by the axis length, so the cone runs from base to apex.
  // Base (0,0,0), apex (0,4,0) and radius 2 give columns (2,0,0), (0,4,0) and (0,0,-2).
  basis[0] *= radius;
  basis[1] *= glm::length(axis);
  basis[2] *= radius;
  return drawPrimitive(PrimitiveKind::Cone, divisions, placed(basis, base), glm::vec3(0.0f),
                       diffuse, specular, fill);
}

}  // namespace orvo::sdl
