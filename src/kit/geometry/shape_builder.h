#pragma once
// Flat shapes as triangles in picture pixel coordinates, appended to a 2D
// vertex list; no GL. Only the kit's own sources include this.
#include <cstdint>
#include <vector>

#include "kit/geometry/render_types.h"

namespace orvo::sdl {

// Shape geometry without GL, appended to a vertex list. Pixel (px, py) is the
// square from (px, py) to (px + 1, py + 1); GL fills the pixels whose centres
// lie inside a triangle.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(std::vector<Vertex2D>& out) : out_(out) {}

  // Rectangle between two corner points (corners on pixel edges).
  void rect(double x1, double y1, double x2, double y2, Vertex2D color);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                Vertex2D color);
  // One pixel wide from pixel (x1, y1) up to but excluding pixel (x2, y2);
  // only the part inside clipWidth x clipHeight makes vertices.
  void thinLine(int x1, int y1, int x2, int y2, Vertex2D color, int clipWidth, int clipHeight);
  // `thickness` pixels wide, between the centres of the two end pixels.
  void thickLine(int x1, int y1, int x2, int y2, int thickness, Vertex2D color);
  // Pixels (px, py) with ((px-x)/rx)^2 + ((py-y)/ry)^2 <= 1; with ringWidth
  // > 0 only those outside the ellipse of radii reduced by ringWidth. Rows
  // and spans are clipped to clipWidth x clipHeight.
  void ellipse(int x, int y, int radiusX, int radiusY, int ringWidth, Vertex2D color,
               int clipWidth, int clipHeight);

 private:
  // Pixels from column x1 to x2 inclusive of row y, clipped.
  void span(std::int64_t x1, std::int64_t x2, std::int64_t y, Vertex2D color, int clipWidth);
  std::vector<Vertex2D>& out_;
};

// The quad of an ellipse (see EllipseVertex) for radii 0..kMaxQuadRadius,
// cut to the picture of clipWidth x clipHeight; nothing when no pixel of it
// lies in the picture.
void ellipseQuad(std::vector<EllipseVertex>& out, int x, int y, int radiusX, int radiusY,
                 int ringWidth, Rgba8 color, int clipWidth, int clipHeight);

}  // namespace orvo::sdl
