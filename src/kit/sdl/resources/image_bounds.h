#pragma once
// Images are bounded before they are decoded. A decoder allocates whatever
// size a file's header claims, so a file of a few bytes could ask for
// gigabytes: the size is read from the header first, and an image that no
// texture could hold is refused without decoding a pixel. Image loads and
// the textures of models both decode through here.
#include <cstdint>
#include <string_view>

struct SDL_RWops;
struct SDL_Surface;

namespace orvo::sdl {

enum class ImageFormat { Png, Bmp, Jpeg, Gif, Tiff, Webp, Tga };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// No image may hold more pixels than this (4 bytes each: 1 GiB), whatever
// the texture size allows.
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{256} << 20;

// The texture side assumed while no GL context tells its own.
constexpr int kDefaultMaxTextureSide = 16384;

// Reads the format and the size from the header of the image that starts at
// the stream's position; the position is put back. False when the bytes are
// none of the formats above or the header breaks off.
bool readImageHeader(SDL_RWops* rw, ImageHeader& header);

// The largest texture side of the current GL context, or the default when no
// context is current.
int maxTextureSide();

// True when an image of this size may be decoded: no side larger than
// `maxSide` and no more than kMaxImagePixels pixels.
bool imageSizeAllowed(std::uint64_t width, std::uint64_t height, int maxSide);

// Decodes the image in `rw` when its header allows it and closes `rw` in
// every case. An image too large is refused with one line on stderr naming
// `utf8Name`; a format that is not known is refused the same way. Null when
// refused or when the decoder fails.
SDL_Surface* decodeBoundedImage(SDL_RWops* rw, std::string_view utf8Name);

}  // namespace orvo::sdl
