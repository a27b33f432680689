/*
 * Checks a BMP's header once in the constructor, so at() and ink() can index the bytes without
 * checking the file again; a header that fails leaves the size at 0, and then at() returns the all
 * -1 colour and ink() finds nothing.
 */
#include "support/bmp_picture.h"

#include <algorithm>
#include <cstdint>

namespace orvo::test {
BmpPicture::BmpPicture(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < 54 || bytes_.compare(0, 2, "BM") != 0) return;
  const int width = int(le32(bytes_, 18)), height = int(le32(bytes_, 22));
  if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return;
  // Rows of 24-bit pixels are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as
  // 16.
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
  if (bytes_.size() < 54 + rowBytes * std::size_t(height)) return;
  width_ = width;
  height_ = height;
}

Rgb BmpPicture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::size_t rowBytes = (std::size_t(width_) * 3 + 3) / 4 * 4;
  // Rows are stored bottom-up, so screen row y is file row height-1-y.
  const std::size_t at = 54 + std::size_t(height_ - 1 - y) * rowBytes + std::size_t(x) * 3;
  return {std::uint8_t(bytes_[at + 2]), std::uint8_t(bytes_[at + 1]), std::uint8_t(bytes_[at])};
}

InkBox BmpPicture::ink(int left, int top, int right, int bottom, Rgb background) const {
  InkBox box;
  box.left = box.top = 1 << 30;
  box.right = box.bottom = -(1 << 30);
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
      if (at(x, y) == background) continue;
      ++box.pixels;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  if (box.pixels == 0) box = InkBox{};
  return box;
}

}  // namespace orvo::test
