/*
 * Builds a 24-bit BMP file image in memory and hands it whole to the platform's file saver.
 * encodeBmp24 appends the header fields little-endian through put16 and put32, then walks the
 * source rows from last to first, reversing each RGB triple and padding each row. writeWholeFile
 * only passes the bytes on as a character view.
 */
#include "kit/bmp/bmp_writer.h"

#include "platform/file_save.h"

namespace orvo::sdl {
namespace {

// Appends the low 16 bits of value, low byte first, because BMP fields are little-endian; any
// higher bits are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so 54 is written as the bytes 36 00 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// This is also the offset of the pixel data, written as the file header's data offset.
constexpr std::uint32_t kHeaderBytes = 14 + 40;

}  // namespace

std::vector<std::uint8_t> encodeBmp24(int width, int height,
                                      const std::vector<std::uint8_t>& rgbTopDown) {
  if (width <= 0 || height <= 0) return {};
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  // The check divides the buffer size rather than multiplying the pixel count; bytes beyond width
  // * height * 3 are ignored.
  if (rgbTopDown.size() / 3 < pixels) return {};
  // Stored rows are rounded up to 4 bytes: width 5 gives (15 + 3) / 4 * 4 = 16, so one padding
  // byte.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
  const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(height);
  if (imageBytes + kHeaderBytes > 0xFFFFFFFFull) return {};  // beyond the format's size fields

  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(imageBytes + kHeaderBytes));
  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<std::uint32_t>(imageBytes + kHeaderBytes));
  put32(out, 0);  // two reserved words
  put32(out, kHeaderBytes);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
  put16(out, 1);                                   // planes
  put16(out, 24);                                  // bits per pixel
  put32(out, 0);                                   // no compression
  put32(out, static_cast<std::uint32_t>(imageBytes));
  put32(out, 0);  // pixels per metre across and down: not known
  put32(out, 0);
  put32(out, 0);  // colours used and important: none (no palette)
  put32(out, 0);

  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t padding = static_cast<std::size_t>(rowBytes - w * 3);
  // Rows go bottom first to match the positive height; row y starts y * width * 3 bytes into the
  // top-down buffer.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = rgbTopDown.data() + static_cast<std::size_t>(y) * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      // BMP stores blue, green, red, so each triple is written back to front.
      out.push_back(row[x * 3 + 2]);
      out.push_back(row[x * 3 + 1]);
      out.push_back(row[x * 3 + 0]);
    }
    out.insert(out.end(), padding, 0);
  }
  return out;
}

bool writeWholeFile(std::string_view sjisName, const std::vector<std::uint8_t>& bytes) {
  return platform::saveWholeFile(
      sjisName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace orvo::sdl
