// 2D drawing, blending and brightness. Shapes go into the renderer's command
// stream as triangles in picture pixels; the stream is drawn into the
// picture's area of the window at present and before a screen save.
//
// Pixel rules: a box covers columns x1..x2-1 and rows y1..y2-1; a one-pixel
// line covers its start pixel up to but excluding its end pixel; a circle or
// ellipse covers the pixels (px, py) with ((px-x)/rx)^2 + ((py-y)/ry)^2 <= 1,
// and its outline of thickness t those of them outside the ellipse with both
// radii t smaller.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "kit/geometry/shape_builder.h"
#include "kit/sdl/paint/painter.h"

namespace orvo::sdl {
namespace {

int level(int value) { return std::clamp(value, 0, 255); }

// Box edges far outside the picture are brought to just outside it, so
// that float vertices stay exact; an edge outside stays outside.
int nearPicture(int value, int size) { return std::clamp(value, -1, size + 1); }

// Shapes sample the renderer's white texel, all of one draw in one colour.
class ShapeRoom final : public TriangleRoom {
 public:
  ShapeRoom(Renderer& renderer, BlendMode mode, const Vertex2D& pen)
      : renderer_(renderer), mode_(mode), pen_(pen) {}
  std::span<Vertex2D> take(std::size_t triangles) override {
    return renderer_.triangles2d(mode_, 0, pen_, triangles);
  }

 private:
  Renderer& renderer_;
  BlendMode mode_;
  Vertex2D pen_;
};

}  // namespace

Vertex2D Painter::shapeColor(Color color) const {
  Vertex2D v;
  setColor(v, style_.shapeColor(color));
  return v;
}

int Painter::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  Renderer* r = renderer();
  if (!r) return -1;
  ShapeRoom room(*r, style_.mode, shapeColor(color));
  ShapeBuilder shapes(room);
  if (thickness > 1) {
    shapes.thickLine(x1, y1, x2, y2, thickness);
  } else {
    shapes.thinLine(x1, y1, x2, y2, settings_.width, settings_.height);
  }
  return 0;
}

int Painter::drawBox(int x1, int y1, int x2, int y2, Color color, int fill) {
  Renderer* r = renderer();
  if (!r) return -1;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = nearPicture(x1, settings_.width);
  x2 = nearPicture(x2, settings_.width);
  y1 = nearPicture(y1, settings_.height);
  y2 = nearPicture(y2, settings_.height);
  if (x1 == x2 || y1 == y2) return 0;
  ShapeRoom room(*r, style_.mode, shapeColor(color));
  ShapeBuilder shapes(room);
  if (fill != 0 || x2 - x1 <= 2 || y2 - y1 <= 2) {
    shapes.rect(x1, y1, x2, y2);
    return 0;
  }
  shapes.rect(x1, y1, x2, y1 + 1);          // top row
  shapes.rect(x1, y2 - 1, x2, y2);          // bottom row
  shapes.rect(x1, y1 + 1, x1 + 1, y2 - 1);  // left column
  shapes.rect(x2 - 1, y1 + 1, x2, y2 - 1);  // right column
  return 0;
}

// Thickness 1 gives a one-pixel outline or, with fill, the whole shape; any
// other thickness an outline that thick, a thickness below 1 counting as 1.
// Ellipses of moderate radii are one quad each whose pixels the fragment
// shader picks; larger ones are rows of pixels built here (the same pixels).
int Painter::drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill,
                         int thickness) {
  const int ring = thickness == 1 ? (fill != 0 ? 0 : 1) : std::max(thickness, 1);
  Renderer* r = renderer();
  if (!r) return -1;
  if (radiusX >= 0 && radiusY >= 0 && radiusX <= kMaxQuadRadius && radiusY <= kMaxQuadRadius) {
    const std::optional<EllipseQuad> quad = ellipseQuad(
        x, y, radiusX, radiusY, ring, style_.shapeColor(color), settings_.width, settings_.height);
    if (quad) std::ranges::copy(*quad, r->ellipses2d(style_.mode, 1).begin());
    return 0;
  }
  ShapeRoom room(*r, style_.mode, shapeColor(color));
  ShapeBuilder(room).ellipse(x, y, radiusX, radiusY, ring, settings_.width, settings_.height);
  return 0;
}

int Painter::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color,
                          int fill) {
  Renderer* r = renderer();
  if (!r) return -1;
  ShapeRoom room(*r, style_.mode, shapeColor(color));
  ShapeBuilder shapes(room);
  if (fill != 0) {
    shapes.triangle(x1, y1, x2, y2, x3, y3);
  } else {
    const int w = settings_.width, h = settings_.height;
    shapes.thinLine(x1, y1, x2, y2, w, h);
    shapes.thinLine(x2, y2, x3, y3, w, h);
    shapes.thinLine(x3, y3, x1, y1, w, h);
  }
  return 0;
}

int Painter::setBlendMode(int mode, int amount) {
  if (!blendModeOf(mode, style_.mode)) return -1;
  style_.amount = level(amount);
  return 0;
}

int Painter::setDrawBrightness(int red, int green, int blue) {
  style_.brightness[0] = level(red);
  style_.brightness[1] = level(green);
  style_.brightness[2] = level(blue);
  return 0;
}

int Painter::setTextureSampling(int mode) {
  if (mode != 0 && mode != 1) return -1;
  textureSampling_ = mode;
  return 0;
}

}  // namespace orvo::sdl
