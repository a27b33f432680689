#pragma once
// What the kit's drawing code hands the renderer: 2D vertices in picture
// pixels, the target the picture is drawn into, and 3D mesh vertices and
// instances in world units. No GL here.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "kit/geometry/draw_style.h"

namespace orvo::sdl {

struct Vertex2D {
  float x = 0.0f, y = 0.0f;  // picture pixels, origin top-left, y down
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  // Image coordinates (0..1 across and down the image); shapes leave them 0
  // and sample the renderer's white texel.
  float u = 0.0f, v = 0.0f;
  std::uint8_t flags = 0;  // kImageOpaque | kImageInverted
  std::uint8_t slot = 0;   // texture unit; the renderer sets it
};
constexpr std::uint8_t kImageOpaque = 1;    // the texture's alpha is ignored
constexpr std::uint8_t kImageInverted = 2;  // colour inverted after it is multiplied
constexpr std::uint8_t kLit = 4;            // 3D only: lit by the scene's light

inline void setColor(Vertex2D& v, Rgba8 c) {
  v.r = c.r;
  v.g = c.g;
  v.b = c.b;
  v.a = c.a;
}

// A corner of the quad that holds an ellipse; the fragment shader keeps the
// pixels (px, py) of the picture with |dx| <= rx, |dy| <= ry and
// dx^2 ry^2 <= rx^2 (ry^2 - dy^2), dx = px - centreX, dy = py - centreY,
// and with ring > 0 only those not inside the ellipse of both radii `ring`
// smaller (when both stay >= 0). Radii up to kMaxQuadRadius.
struct EllipseVertex {
  float x = 0.0f, y = 0.0f;  // picture pixels
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  std::int32_t centreX = 0, centreY = 0;
  std::int32_t radiusX = 0, radiusY = 0;
  std::int32_t ring = 0;
};
// The shader squares a radius in 32 bits.
constexpr int kMaxQuadRadius = 65535;

// Where the picture goes: its size in pixels and the GL viewport (window
// pixels, origin bottom-left) that shows it.
struct Target2D {
  int pictureWidth = 0, pictureHeight = 0;
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  bool operator==(const Target2D&) const = default;
};

// A vertex of a 3D mesh in its own space. `stretch` is 0 for a mesh that
// keeps its shape; the primitives that join two points (capsules, lines)
// mark the vertices of their second end with 1, and those move by the
// instance's stretch vector.
struct MeshVertex {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float normal[3] = {0.0f, 0.0f, 0.0f};  // unit length, outward
  float uv[2] = {0.0f, 0.0f};            // v down the image
  float stretch = 0.0f;
};

// One drawing of a mesh: where it stands and how it is coloured.
struct MeshInstance {
  glm::mat4 model{1.0f};       // mesh space to world
  glm::vec3 stretch{0.0f};     // world offset of the vertices marked stretch 1
  Rgba8 diffuse{255, 255, 255, 255};   // multiplies the texture (white texel without one)
  Rgba8 specular{0, 0, 0, 255};
  std::uint8_t flags = kLit;   // kLit | kImageOpaque | kImageInverted
};

// A mesh uploaded by the renderer. It lives until the renderer deletes it
// or lets go of its GL objects (the kit shut down); then the handle is no
// longer live and the owner makes the mesh again when it is next drawn.
struct MeshHandle {
  int index = -1;
  unsigned generation = 0;
};

}  // namespace orvo::sdl
