/*
 * Maps kit blend numbers to modes and turns a colour into the vertex colour for the current style:
 * tinted scales the channels, shapeColor also inverts them, and imageMode picks the mode.
 */
#include "kit/geometry/draw_style.h"

#include <algorithm>

namespace orvo::sdl {
namespace {

// Rounded scaling on 0..255: 200 by 128 gives (25600 + 127) / 255 = 100.
std::uint8_t scaled(int value, int by) {
  return static_cast<std::uint8_t>((value * by + 127) / 255);
}

}  // namespace

bool blendModeOf(int number, BlendMode& mode) {
  switch (number) {
    // Any other number, 4 to 9 among them, leaves mode unchanged.
    case 0: case 1: case 2: case 3: case 10: case 11:
      mode = static_cast<BlendMode>(number);
      return true;
    default:
      return false;
  }
}

Rgba8 DrawStyle::tinted(Color color) const {
  int c[3] = {int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    c[i] = scaled(c[i], std::clamp(brightness[i], 0, 255));
    if (mode == BlendMode::Multiply) c[i] = scaled(c[i], amount);
  }
  return {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]),
          std::uint8_t(mode == BlendMode::None ? 255 : amount)};
}

Rgba8 DrawStyle::shapeColor(Color color) const {
  Rgba8 c = tinted(color);
  if (inverts()) {
    c.r = std::uint8_t(255 - c.r);
    c.g = std::uint8_t(255 - c.g);
    c.b = std::uint8_t(255 - c.b);
  }
  return c;
}

BlendMode DrawStyle::imageMode(bool transparent) const {
  return (mode == BlendMode::None && transparent) ? BlendMode::Alpha : mode;
}

}  // namespace orvo::sdl
