// Images in the 2D batch: a drawn image is a textured quad whose corners
// are computed here in picture pixels; its texture is made on the first draw.
#include <cmath>
#include <span>

#include "kit/sdl/gl/image_textures.h"
#include "kit/sdl/paint/painter.h"

namespace orvo::sdl {

// Brightness multiplies the image's colours and the blend amount its alpha,
// as for shapes. Without a blend mode a transparent image still mixes by its
// own alpha (at full amount); an opaque one replaces the picture.
int Painter::drawImageQuad(int image, const double corners[4][2], int transparent) {
  ImageRecord* record = images_.find(image);
  Renderer* r = renderer();
  if (!record || !r) return -1;
  for (int i = 0; i < 4; ++i) {
    // Points that a float cannot hold draw nothing rather than garbage.
    if (!std::isfinite(corners[i][0]) || !std::isfinite(corners[i][1]) ||
        std::fabs(corners[i][0]) > 1e9 || std::fabs(corners[i][1]) > 1e9) {
      return 0;
    }
  }
  const unsigned texture = imageTexture(*record, textureSampling_);
  if (texture == 0) return -1;
  Vertex2D pen;
  setColor(pen, style_.imageTint());
  pen.flags = static_cast<std::uint8_t>((transparent == 0 ? kImageOpaque : 0) |
                                        (style_.inverts() ? kImageInverted : 0));
  const std::span<Vertex2D> quad =
      r->quads2d(style_.imageMode(transparent != 0), texture, pen, 1);
  static constexpr float kCornerUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (std::size_t i = 0; i < quad.size(); ++i) {
    quad[i].x = static_cast<float>(corners[i][0]);
    quad[i].y = static_cast<float>(corners[i][1]);
    quad[i].u = kCornerUv[i][0];
    quad[i].v = kCornerUv[i][1];
  }
  return 0;
}

// The image point (centerX, centerY), in image pixels, lands on (x, y); the
// rest is scaled about it and turned clockwise on the screen (y down).
int Painter::drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
                                   double scaleY, double angle, int image, int transparent) {
  const ImageRecord* record = images_.find(image);
  if (!record) return -1;
  const double c = std::cos(angle), s = std::sin(angle);
  const double w = record->width, h = record->height;
  const double imagePoints[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  double corners[4][2];
  for (int i = 0; i < 4; ++i) {
    const double dx = (imagePoints[i][0] - centerX) * scaleX;
    const double dy = (imagePoints[i][1] - centerY) * scaleY;
    corners[i][0] = x + dx * c - dy * s;
    corners[i][1] = y + dx * s + dy * c;
  }
  return drawImageQuad(image, corners, transparent);
}

int Painter::drawRotatedImage(int x, int y, double scale, double angle, int image,
                              int transparent) {
  const ImageRecord* record = images_.find(image);
  if (!record) return -1;
  const double c = std::cos(angle), s = std::sin(angle);
  const double hw = record->width / 2.0, hh = record->height / 2.0;
  const double offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  double corners[4][2];
  for (int i = 0; i < 4; ++i) {
    const double dx = offsets[i][0] * scale, dy = offsets[i][1] * scale;
    corners[i][0] = x + dx * c - dy * s;
    corners[i][1] = y + dx * s + dy * c;
  }
  return drawImageQuad(image, corners, transparent);
}

int Painter::drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                              int image, int transparent) {
  const double corners[4][2] = {{double(x1), double(y1)},
                                {double(x2), double(y2)},
                                {double(x3), double(y3)},
                                {double(x4), double(y4)}};
  return drawImageQuad(image, corners, transparent);
}

}  // namespace orvo::sdl
