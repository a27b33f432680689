#pragma once
// Flat shapes as triangles in picture pixel coordinates, placed in room
// that the caller hands out; no GL. Only the kit's own sources include this.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "kit/geometry/render_types.h"

namespace orvo::sdl {

// Where a builder's triangles go: room for exactly `triangles` more (three
// vertices each), whose places the builder sets and nothing else.
class TriangleRoom {
 public:
  virtual std::span<Vertex2D> take(std::size_t triangles) = 0;

 protected:
  ~TriangleRoom() = default;
};

// Shape geometry without GL. Pixel (px, py) is the square from (px, py) to
// (px + 1, py + 1); GL fills the pixels whose centres lie inside a triangle.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(TriangleRoom& room) : room_(room) {}

  // Rectangle between two corner points (corners on pixel edges).
  void rect(double x1, double y1, double x2, double y2);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3);
  // One pixel wide from pixel (x1, y1) up to but excluding pixel (x2, y2);
  // only the part inside clipWidth x clipHeight makes vertices.
  void thinLine(int x1, int y1, int x2, int y2, int clipWidth, int clipHeight);
  // `thickness` pixels wide, between the centres of the two end pixels.
  void thickLine(int x1, int y1, int x2, int y2, int thickness);
  // Pixels (px, py) with ((px-x)/rx)^2 + ((py-y)/ry)^2 <= 1; with ringWidth
  // > 0 only those outside the ellipse of radii reduced by ringWidth. Rows
  // and spans are clipped to clipWidth x clipHeight.
  void ellipse(int x, int y, int radiusX, int radiusY, int ringWidth, int clipWidth,
               int clipHeight);

 private:
  // Pixels from column x1 to x2 inclusive of row y, clipped.
  void span(std::int64_t x1, std::int64_t x2, std::int64_t y, int clipWidth);
  // Triangles with these corners, three each, into room taken for them.
  template <std::size_t N>
  void place(const double (&corners)[N][2]);
  TriangleRoom& room_;
};

using EllipseQuad = std::array<EllipseVertex, 6>;

// The quad of an ellipse (see EllipseVertex) for radii 0..kMaxQuadRadius,
// cut to the picture of clipWidth x clipHeight; none when no pixel of it
// lies in the picture.
std::optional<EllipseQuad> ellipseQuad(int x, int y, int radiusX, int radiusY, int ringWidth,
                                       Rgba8 color, int clipWidth, int clipHeight);

}  // namespace orvo::sdl
