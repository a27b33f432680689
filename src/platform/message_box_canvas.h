#pragma once
// The picture of a message box, drawn in software: 0xRRGGBB pixels, row by
// row. Every drawing operation clips to the picture.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/message_box_layout.h"

namespace orvo::platform {

class BoxCanvas {
 public:
  BoxCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::uint32_t pixel(int x, int y) const;

  void fill(const BoxRect& rect, std::uint32_t rgb);
  // A one-pixel frame just inside `rect`.
  void frame(const BoxRect& rect, std::uint32_t rgb);
  // Lays `rgb` over pixel (x, y) by `coverage` (0 to 1).
  void blend(int x, int y, double coverage, std::uint32_t rgb);
  // Paints the points of `rect` for which `inside(x, y)` holds, with
  // smoothed edges (points in pixel units, pixel centres at .5).
  void cover(const BoxRect& rect, const std::function<bool(double, double)>& inside,
             std::uint32_t rgb);

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace orvo::platform
