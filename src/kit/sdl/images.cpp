// Images: loading and the size query. Drawing and screen saving are stubs
// until the renderer arrives: every draw refuses.
#include "kit/sdl/images.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
int SdlKit::saveScreenBmp(int, int, int, int, const char*) { return -1; }

}  // namespace orvo::sdl
