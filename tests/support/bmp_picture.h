#pragma once
// A saved 24-bit BMP read back as a picture, pixels addressed top-down as
// on the screen, and where its ink lies.
#include <string>

#include "support/bmp_pixels.h"

namespace orvo::test {

// The bounding box of the pixels that differ from a background; empty
// (right <= left) when there are none.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  int pixels = 0;                                // how many differ
  bool empty() const { return pixels == 0; }
};

class BmpPicture {
 public:
  // An unreadable file gives a picture of size 0.
  explicit BmpPicture(std::string bytes);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // The pixels of columns left..right-1 and rows top..bottom-1 (clipped)
  // that are not `background`.
  InkBox ink(int left, int top, int right, int bottom, Rgb background = {0, 0, 0}) const;
  InkBox ink(Rgb background = {0, 0, 0}) const { return ink(0, 0, width_, height_, background); }

 private:
  std::string bytes_;
  int width_ = 0, height_ = 0;
};

}  // namespace orvo::test
