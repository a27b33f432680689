// Images: loading, the size query, drawing in the 2D batch and screen
// saving. A drawn image is a textured quad whose corners are computed here
// in picture pixels; its texture is made on the first draw.
#include "kit/sdl/images.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <cstring>

#include "kit/sdl/bmp_writer.h"
#include "kit/sdl/image_bounds.h"
#include "kit/sdl/image_textures.h"
#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/table_file.h"
#include "platform/codepage.h"

namespace orvo::sdl {

int ImageTable::load(const char* sjisFileName) {
  if (!sjisFileName) return -1;
  return load(openTableRWops(sjisFileName), platform::sjisToUtf8(sjisFileName));
}

int ImageTable::load(SDL_RWops* rw, std::string_view utf8Name) {
  if (!rw) return -1;
  SDL_Surface* decoded = decodeBoundedImage(rw, utf8Name);
  if (!decoded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return -1;
  auto record = std::make_unique<ImageRecord>();
  record->width = rgba->w;
  record->height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  record->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  if (SDL_LockSurface(rgba) == 0) {
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(record->rgba.data() + rowBytes * static_cast<std::size_t>(y),
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y,
                  rowBytes);
    }
    SDL_UnlockSurface(rgba);
  } else {
    record.reset();
  }
  SDL_FreeSurface(rgba);
  return record ? live_.add(std::move(record)) : -1;
}

int SdlKit::loadImage(const char* sjisFileName) { return images_.load(sjisFileName); }

int SdlKit::getImageSize(int image, int* width, int* height) {
  const ImageRecord* record = images_.find(image);
  if (!record) return -1;
  if (width) *width = record->width;
  if (height) *height = record->height;
  return 0;
}

// Brightness multiplies the image's colours and the blend amount its alpha,
// as for shapes. Without a blend mode a transparent image still mixes by its
// own alpha (at full amount); an opaque one replaces the picture.
int SdlKit::drawImageQuad(int image, const double corners[4][2], int transparent) {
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
int SdlKit::drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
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

int SdlKit::drawRotatedImage(int x, int y, double scale, double angle, int image,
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

int SdlKit::drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                             int image, int transparent) {
  const double corners[4][2] = {{double(x1), double(y1)},
                                {double(x2), double(y2)},
                                {double(x3), double(y3)},
                                {double(x4), double(y4)}};
  return drawImageQuad(image, corners, transparent);
}
// The picture's pixels are read from its area of the back buffer; where the
// area is scaled, each picture pixel takes the window pixel under its centre.
int SdlKit::saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName) {
  if (!window_ || !gl_ || !sjisFileName) return -1;
  if (left < 0 || top < 0 || left >= right || top >= bottom || right > settings_.width ||
      bottom > settings_.height) {
    return -1;
  }
  flush2d();
  const Target2D target = renderer_.target();
  if (target.viewWidth <= 0 || target.viewHeight <= 0) return -1;
  const std::size_t viewPixels =
      static_cast<std::size_t>(target.viewWidth) * static_cast<std::size_t>(target.viewHeight);
  std::vector<std::uint8_t> window(viewPixels * 4);
  multisample_.resolve();  // an anti-aliased picture is read as it will be shown
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(target.viewX, target.viewY, target.viewWidth, target.viewHeight, GL_RGBA,
               GL_UNSIGNED_BYTE, window.data());
  multisample_.bind();

  const int width = right - left, height = bottom - top;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  const double sx = double(target.viewWidth) / settings_.width;
  const double sy = double(target.viewHeight) / settings_.height;
  for (int y = 0; y < height; ++y) {
    // GL rows count from the bottom of the view.
    const int viewRow = std::clamp(int((top + y + 0.5) * sy), 0, target.viewHeight - 1);
    const std::size_t glRow = static_cast<std::size_t>(target.viewHeight - 1 - viewRow);
    for (int x = 0; x < width; ++x) {
      const int viewColumn = std::clamp(int((left + x + 0.5) * sx), 0, target.viewWidth - 1);
      const std::uint8_t* from =
          window.data() + (glRow * static_cast<std::size_t>(target.viewWidth) + viewColumn) * 4;
      std::uint8_t* to = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  const std::vector<std::uint8_t> bmp = encodeBmp24(width, height, rgb);
  if (bmp.empty()) return -1;
  return writeWholeFile(sjisFileName, bmp) ? 0 : -1;
}

}  // namespace orvo::sdl
