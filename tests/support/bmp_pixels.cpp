/*
 * Reads and writes uncompressed 24-bit BMPs by fixed offsets: a 54-byte header, then bottom-up
 * rows of blue, green, red bytes, each row padded to 4.
 */
#include "support/bmp_pixels.h"

namespace orvo::test {

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  // A field that runs past the end reads as 0 rather than reading out of range.
  if (at + 4 > bytes.size()) return 0;
  return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

Rgb pixel(const std::string& bmp, int x, int y) {
  if (bmp.size() < 54) return {};
  const int width = int(le32(bmp, 18)), height = int(le32(bmp, 22));
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
  const std::size_t at = 54 + std::size_t(height - 1 - y) * rowBytes + std::size_t(x) * 3;
  // The header's size is not checked against the data, so each pixel's three bytes are checked
  // against the file here instead.
  if (at + 3 > bmp.size()) return {};
  return {std::uint8_t(bmp[at + 2]), std::uint8_t(bmp[at + 1]), std::uint8_t(bmp[at])};
}

std::string solidBmp(int width, int height, Rgb colour) {
  const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) / 4 * 4;
  std::string out = "BM";
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  };
  // Header fields in order: file size, reserved, data offset, info header size 40, width, height,
  // one plane, 24 bits per pixel, then six zero fields.
  put(54 + rowBytes * std::uint32_t(height), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(std::uint32_t(width), 4);
  put(std::uint32_t(height), 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += {char(colour.b), char(colour.g), char(colour.r)};
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

}  // namespace orvo::test
