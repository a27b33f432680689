#include "kit/sdl/resources/image_bounds.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/sdl/resources/quiet_png.h"

namespace orvo::sdl {
namespace {

// Reads bytes at offsets from where the image starts. Every field is read
// byte-wise: nothing in a header is trusted to be aligned or complete.
class HeaderBytes {
 public:
  explicit HeaderBytes(SDL_RWops* rw) : rw_(rw), base_(SDL_RWtell(rw)) {}

  bool at(std::uint64_t offset, void* out, std::size_t size) const {
    if (base_ < 0 || offset > static_cast<std::uint64_t>(INT64_MAX - base_)) return false;
    if (SDL_RWseek(rw_, base_ + static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    return SDL_RWread(rw_, out, 1, size) == size;
  }
  bool startsWith(const char* magic, std::size_t size) const {
    unsigned char bytes[16];
    return size <= sizeof bytes && at(0, bytes, size) && std::memcmp(bytes, magic, size) == 0;
  }
  // Unsigned fields, little- or big-endian; false past the end.
  bool le(std::uint64_t offset, int bytes, std::uint64_t& value) const { return field(offset, bytes, false, value); }
  bool be(std::uint64_t offset, int bytes, std::uint64_t& value) const { return field(offset, bytes, true, value); }

  void restore() const {
    if (base_ >= 0) SDL_RWseek(rw_, base_, RW_SEEK_SET);
  }

 private:
  bool field(std::uint64_t offset, int bytes, bool bigEndian, std::uint64_t& value) const {
    unsigned char b[8];
    if (bytes < 1 || bytes > 8 || !at(offset, b, static_cast<std::size_t>(bytes))) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= std::uint64_t{b[bigEndian ? bytes - 1 - i : i]} << (8 * i);
    }
    return true;
  }

  SDL_RWops* rw_;
  Sint64 base_;
};

bool readPng(const HeaderBytes& in, ImageHeader& h) {
  if (!in.startsWith("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)) return false;
  return in.be(16, 4, h.width) && in.be(20, 4, h.height);
}

// The core header (12 bytes) has 16-bit sides; every later one 32-bit
// signed sides, a negative height meaning rows top first.
bool readBmp(const HeaderBytes& in, ImageHeader& h) {
  std::uint64_t infoSize = 0;
  if (!in.startsWith("BM", 2) || !in.le(14, 4, infoSize)) return false;
  if (infoSize == 12) return in.le(18, 2, h.width) && in.le(20, 2, h.height);
  if (infoSize < 40 || !in.le(18, 4, h.width) || !in.le(22, 4, h.height)) return false;
  const auto signedSide = [](std::uint64_t v) {
    const std::int64_t s = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<std::uint64_t>(s < 0 ? -s : s);
  };
  h.width = signedSide(h.width);
  h.height = signedSide(h.height);
  return true;
}

// Walks the segments up to the first frame header (SOF0 to SOF15 but for
// the table markers C4, C8 and CC), which holds the sides.
bool readJpeg(const HeaderBytes& in, ImageHeader& h) {
  if (!in.startsWith("\xff\xd8", 2)) return false;
  std::uint64_t pos = 2;
  for (int segments = 0; segments < 65536; ++segments) {
    std::uint64_t mark = 0, marker = 0;
    if (!in.le(pos, 1, mark) || mark != 0xFF) return false;
    while (in.le(pos + 1, 1, marker) && marker == 0xFF) ++pos;  // fill bytes
    pos += 2;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame before the picture data
    std::uint64_t length = 0;
    if (!in.be(pos, 2, length) || length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return in.be(pos + 3, 2, h.height) && in.be(pos + 5, 2, h.width);
    pos += length;
  }
  return false;
}

// The logical screen and the first image in it: a decoder may make a
// picture of either size, so the larger of each side counts.
bool readGif(const HeaderBytes& in, ImageHeader& h) {
  if (!in.startsWith("GIF87a", 6) && !in.startsWith("GIF89a", 6)) return false;
  std::uint64_t flags = 0;
  if (!in.le(6, 2, h.width) || !in.le(8, 2, h.height) || !in.le(10, 1, flags)) return false;
  std::uint64_t pos = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
  for (;;) {
    std::uint64_t block = 0;
    if (!in.le(pos, 1, block)) return false;
    if (block == 0x2C) {
      std::uint64_t width = 0, height = 0;
      if (!in.le(pos + 5, 2, width) || !in.le(pos + 7, 2, height)) return false;
      h.width = std::max(h.width, width);
      h.height = std::max(h.height, height);
      return true;
    }
    if (block != 0x21) return false;  // the trailer or damage: no image
    pos += 2;                         // the introducer and the label
    std::uint64_t size = 0;
    do {
      if (!in.le(pos, 1, size)) return false;
      pos += 1 + size;
    } while (size != 0);
  }
}

// The first image file directory, classic or BigTIFF, in either byte order.
bool readTiff(const HeaderBytes& in, ImageHeader& h) {
  const bool little = in.startsWith("II", 2);
  if (!little && !in.startsWith("MM", 2)) return false;
  const auto get = [&](std::uint64_t offset, int bytes, std::uint64_t& v) {
    return little ? in.le(offset, bytes, v) : in.be(offset, bytes, v);
  };
  std::uint64_t version = 0, directory = 0, entries = 0;
  if (!get(2, 2, version) || (version != 42 && version != 43)) return false;
  const bool big = version == 43;
  const int offsetBytes = big ? 8 : 4;
  const int entryBytes = big ? 20 : 12;
  if (!get(big ? 8 : 4, offsetBytes, directory) || !get(directory, big ? 8 : 2, entries)) return false;
  bool width = false, height = false;
  for (std::uint64_t i = 0; i < entries && i < 65536 && !(width && height); ++i) {
    const std::uint64_t entry = directory + (big ? 8 : 2) + i * entryBytes;
    std::uint64_t tag = 0, type = 0, value = 0;
    if (!get(entry, 2, tag) || !get(entry + 2, 2, type)) return false;
    if (tag != 256 && tag != 257) continue;
    const int valueBytes = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
    if (valueBytes == 0 || !get(entry + 4 + offsetBytes, valueBytes, value)) return false;
    (tag == 256 ? h.width : h.height) = value;
    (tag == 256 ? width : height) = true;
  }
  return width && height;
}

// The canvas of an extended file, or the frame of a lossy or lossless one.
bool readWebp(const HeaderBytes& in, ImageHeader& h) {
  unsigned char riff[16];
  if (!in.at(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WEBP", 4) != 0) {
    return false;
  }
  constexpr std::uint64_t kData = 20;
  std::uint64_t a = 0, b = 0;
  if (std::memcmp(riff + 12, "VP8X", 4) == 0) {
    if (!in.le(kData + 4, 3, a) || !in.le(kData + 7, 3, b)) return false;
    h.width = a + 1;
    h.height = b + 1;
    return true;
  }
  if (std::memcmp(riff + 12, "VP8L", 4) == 0) {
    if (!in.le(kData, 1, a) || a != 0x2F || !in.le(kData + 1, 4, b)) return false;
    h.width = (b & 0x3FFF) + 1;
    h.height = ((b >> 14) & 0x3FFF) + 1;
    return true;
  }
  if (std::memcmp(riff + 12, "VP8 ", 4) == 0) {
    if (!in.be(kData + 3, 3, a) || a != 0x9D012A) return false;
    if (!in.le(kData + 6, 2, a) || !in.le(kData + 8, 2, b)) return false;
    h.width = a & 0x3FFF;
    h.height = b & 0x3FFF;
    return true;
  }
  return false;
}

// TGA has no signature: its 18-byte header is believed only when every field
// holds a value the format defines, so it is tried after the others.
bool readTga(const HeaderBytes& in, ImageHeader& h) {
  std::uint64_t mapType = 0, imageType = 0, depth = 0;
  if (!in.le(1, 1, mapType) || !in.le(2, 1, imageType) || !in.le(16, 1, depth)) return false;
  const bool mapped = imageType == 1 || imageType == 9;
  const bool plain = imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
  if (!(mapped && mapType == 1) && !(plain && mapType == 0)) return false;
  if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
  return in.le(12, 2, h.width) && in.le(14, 2, h.height) && h.width > 0 && h.height > 0;
}

SDL_Surface* decode(SDL_RWops* rw, ImageFormat format) {
  switch (format) {
    case ImageFormat::Png: {
      SDL_RWops* quiet = openQuietPng(rw);
      SDL_Surface* surface = quiet ? IMG_LoadPNG_RW(quiet) : nullptr;
      if (quiet) SDL_RWclose(quiet);
      return surface;
    }
    case ImageFormat::Bmp: return IMG_LoadBMP_RW(rw);
    case ImageFormat::Jpeg: return IMG_LoadJPG_RW(rw);
    case ImageFormat::Gif: return IMG_LoadGIF_RW(rw);
    case ImageFormat::Tiff: return IMG_LoadTIF_RW(rw);
    case ImageFormat::Webp: return IMG_LoadWEBP_RW(rw);
    case ImageFormat::Tga: return IMG_LoadTGA_RW(rw);
  }
  return nullptr;
}

}  // namespace

bool readImageHeader(SDL_RWops* rw, ImageHeader& header) {
  if (!rw) return false;
  const HeaderBytes in(rw);
  using Reader = bool (*)(const HeaderBytes&, ImageHeader&);
  static constexpr struct {
    ImageFormat format;
    Reader read;
  } kReaders[] = {{ImageFormat::Png, readPng},   {ImageFormat::Bmp, readBmp},   {ImageFormat::Jpeg, readJpeg},
                  {ImageFormat::Gif, readGif},   {ImageFormat::Tiff, readTiff}, {ImageFormat::Webp, readWebp},
                  {ImageFormat::Tga, readTga}};
  bool found = false;
  for (const auto& reader : kReaders) {
    ImageHeader h;
    h.format = reader.format;
    if (reader.read(in, h)) {
      header = h;
      found = true;
      break;
    }
  }
  in.restore();
  return found;
}

int maxTextureSide() {
  if (!SDL_GL_GetCurrentContext()) return kDefaultMaxTextureSide;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? side : kDefaultMaxTextureSide;
}

bool imageSizeAllowed(std::uint64_t width, std::uint64_t height, int maxSide) {
  const auto side = static_cast<std::uint64_t>(maxSide < 0 ? 0 : maxSide);
  // Both sides fit in an int first, so the product cannot overflow.
  return width <= side && height <= side && width * height <= kMaxImagePixels;
}

SDL_Surface* decodeBoundedImage(SDL_RWops* rw, std::string_view utf8Name) {
  if (!rw) return nullptr;
  const std::string name(utf8Name);
  ImageHeader header;
  SDL_Surface* surface = nullptr;
  const int maxSide = maxTextureSide();
  if (!readImageHeader(rw, header)) {
    std::fprintf(stderr, "orvorun: cannot read the image %s: not a PNG, BMP, JPEG, GIF, TIFF, WebP or TGA image\n",
                 name.c_str());
  } else if (!imageSizeAllowed(header.width, header.height, maxSide)) {
    std::fprintf(stderr,
                 "orvorun: the image %s is %llu x %llu pixels, larger than a texture here (at most %d x %d "
                 "and %llu pixels); not loaded\n",
                 name.c_str(), static_cast<unsigned long long>(header.width),
                 static_cast<unsigned long long>(header.height), maxSide, maxSide,
                 static_cast<unsigned long long>(kMaxImagePixels));
  } else {
    surface = decode(rw, header.format);
  }
  SDL_RWclose(rw);
  // The decoder's own idea of the size is held to the same bound.
  if (surface && !imageSizeAllowed(static_cast<std::uint64_t>(surface->w), static_cast<std::uint64_t>(surface->h),
                                   maxSide)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  return surface;
}

}  // namespace orvo::sdl
