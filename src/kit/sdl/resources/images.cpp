// Image loads: a file or stream decoded within its bounds into RGBA rows.
#include "kit/sdl/resources/images.h"

#include <SDL.h>

#include <cstring>

#include "kit/sdl/resources/image_bounds.h"
#include "kit/sdl/resources/table_file.h"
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
  // Converting to RGBA32 puts the bytes in red, green, blue, alpha order whatever format the
  // decoder gave, as ImageRecord::rgba expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return -1;
  auto record = std::make_unique<ImageRecord>();
  record->width = rgba->w;
  record->height = rgba->h;
  // Rows are copied one by one because pitch may exceed width times 4: a 3-pixel row keeps its 12
  // bytes and drops any padding after them.
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  record->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  // When the surface cannot be locked, the record is dropped and the load gives -1.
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

// Gives 0 on success; a null width or height pointer is simply not filled.
int ImageTable::size(int handle, int* width, int* height) const {
  const ImageRecord* record = find(handle);
  if (!record) return -1;
  if (width) *width = record->width;
  if (height) *height = record->height;
  return 0;
}

}  // namespace orvo::sdl
