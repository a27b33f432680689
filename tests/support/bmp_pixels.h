#pragma once
// Pixels of the 24-bit BMP files that screen saves write, addressed
// top-down as on the screen.
#include <cstdint>
#include <ostream>
#include <string>

namespace orvo::test {

struct Rgb {
  int r = -1, g = -1, b = -1;  // -1: no such pixel
  bool operator==(const Rgb&) const = default;
  bool black() const { return r == 0 && g == 0 && b == 0; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c);

// A little-endian 32-bit field of the file.
std::uint32_t le32(const std::string& bytes, std::size_t at);

// Pixel (x, y); all -1 outside the picture or the file.
Rgb pixel(const std::string& bmp, int x, int y);

// A 24-bit BMP of one colour.
std::string solidBmp(int width, int height, Rgb colour);

}  // namespace orvo::test
