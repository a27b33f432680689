#pragma once
// The kit's loaded images. The ImageTable owns every image record; what the
// renderer later keeps per image (its texture) belongs in the record too, so
// that one place creates and releases it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/sdl/resources/live_table.h"

struct SDL_RWops;

namespace orvo::sdl {

struct ImageRecord {
  int width = 0;
  int height = 0;
  // Rows top to bottom, 4 bytes a pixel in the order red, green, blue, alpha.
  std::vector<std::uint8_t> rgba;
  // The GL texture made from rgba at the first draw while the kit runs (0
  // until then and after a shutdown) and the sampling it was set up with.
  unsigned texture = 0;
  int textureSampling = -1;
};

class ImageTable {
 public:
  // Decodes a file opened through the file access table (PNG, BMP, JPEG,
  // GIF, TIFF, WebP or TGA, its size bounded before decoding: image_bounds.h); a
  // handle, or -1 when the file does not open, is too large or does not
  // decode.
  int load(const char* sjisFileName);
  // The same from a stream, which the call closes (a model's texture held
  // inside the model file); -1 for a null stream. `utf8Name` names the
  // image in a refusal's message.
  int load(SDL_RWops* stream, std::string_view utf8Name);
  const ImageRecord* find(int handle) const { return live_.find(handle); }
  // The image's size in pixels; -1 for a handle that names no image.
  int size(int handle, int* width, int* height) const;
  ImageRecord* find(int handle) { return live_.find(handle); }
  template <typename Visit>
  void forEach(Visit visit) { live_.forEach(visit); }
  int count() const { return live_.count(); }

 private:
  LiveTable<ImageRecord> live_;
};

}  // namespace orvo::sdl
