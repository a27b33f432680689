// Images: loading, the size query and screen saving. Image drawing is a
// stub until the image renderer arrives: every draw refuses.
#include "kit/sdl/images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>

#include <cstring>

#include "kit/sdl/bmp_writer.h"
#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/table_file.h"

namespace orvo::sdl {

int ImageTable::load(const char* sjisFileName) {
  if (!sjisFileName) return -1;
  SDL_RWops* rw = openTableRWops(sjisFileName);
  if (!rw) return -1;
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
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

int SdlKit::drawRotatedImage(int, int, double, double, int, int) { return -1; }
int SdlKit::drawRotatedImagePivot(int, int, int, int, double, double, double, int, int) {
  return -1;
}
int SdlKit::drawImageCorners(int, int, int, int, int, int, int, int, int, int) { return -1; }
int SdlKit::drawBillboard(Vec3, float, float, float, float, int, int) { return -1; }
// The picture's pixels are read from its area of the back buffer; where the
// area is scaled, each picture pixel takes the window pixel under its centre.
int SdlKit::saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName) {
  if (!window_ || !gl_ || !sjisFileName) return -1;
  if (left < 0 || top < 0 || left >= right || top >= bottom || right > settings_.width ||
      bottom > settings_.height) {
    return -1;
  }
  flush2d();
  const Target2D target = target2d();
  if (target.viewWidth <= 0 || target.viewHeight <= 0) return -1;
  const std::size_t viewPixels =
      static_cast<std::size_t>(target.viewWidth) * static_cast<std::size_t>(target.viewHeight);
  std::vector<std::uint8_t> window(viewPixels * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(target.viewX, target.viewY, target.viewWidth, target.viewHeight, GL_RGBA,
               GL_UNSIGNED_BYTE, window.data());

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
