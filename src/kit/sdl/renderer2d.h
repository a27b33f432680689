#pragma once
// The batching 2D renderer: shapes become triangles in picture pixel
// coordinates (origin top-left, y down) gathered into one vertex stream,
// drawn when the blend state or the target changes, before a present and
// before the screen is read. Only the kit's own sources include this.
#include <cstdint>
#include <vector>

namespace orvo::sdl {

struct Vertex2D {
  float x = 0.0f, y = 0.0f;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  // Image coordinates (0..1 across and down the image); shapes leave them 0
  // and sample the renderer's white texel.
  float u = 0.0f, v = 0.0f;
  std::uint8_t flags = 0;  // kImageOpaque | kImageInverted
};
constexpr std::uint8_t kImageOpaque = 1;    // the image's alpha is ignored
constexpr std::uint8_t kImageInverted = 2;  // colour inverted after brightness

// Where the picture goes: its size in pixels and the GL viewport (window
// pixels, origin bottom-left) that shows it.
struct Target2D {
  int pictureWidth = 0, pictureHeight = 0;
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  bool operator==(const Target2D&) const = default;
};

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

class Renderer2D {
 public:
  Renderer2D() = default;
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  // Creates the shader program and buffers on first use; false when they
  // cannot be made (nothing is drawn then). Needs the kit's context current.
  bool ready();
  // Deletes the GL objects; call while the context is still current.
  void release();

  // Vertices added after this belong to `blendMode`, `target` and the GL
  // texture `texture` (0: the white texel that shapes use); pending ones of
  // another state are drawn first.
  std::vector<Vertex2D>& begin(int blendMode, const Target2D& target, unsigned texture = 0);
  void flush();
  // Drops pending vertices (the screen is about to be cleared).
  void discard() { vertices_.clear(); }
  bool pending() const { return !vertices_.empty(); }

 private:
  void applyBlend(int blendMode);

  unsigned program_ = 0, vertexArray_ = 0, buffer_ = 0, white_ = 0;
  int pictureSizeLocation_ = -1, imageLocation_ = -1;
  unsigned texture_ = 0;
  bool failed_ = false;
  int mode_ = 0;
  Target2D target_;
  std::vector<Vertex2D> vertices_;
};

}  // namespace orvo::sdl
