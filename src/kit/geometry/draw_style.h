#pragma once
// How drawing mixes into the picture: the kit's blend modes and brightness
// turned into vertex colours, in this one place (gl/blend_state.h turns a
// mode into GL blend state). No GL here.
#include <cstdint>

#include "kit/kit.h"

namespace orvo::sdl {

// The kit's blend mode numbers (setBlendMode).
enum class BlendMode : int {
  None = 0,
  Alpha = 1,
  Additive = 2,
  Subtractive = 3,
  InvertedAlpha = 10,  // alpha blending of the inverted source colour
  Multiply = 11,
};

// The mode of a kit number; false for a number that is no mode.
bool blendModeOf(int number, BlendMode& mode);

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The blend mode with its amount and the brightness levels in force: what
// every later drawing, 2D or 3D, is mixed with.
struct DrawStyle {
  BlendMode mode = BlendMode::None;
  int amount = 255;                       // 0..255
  int brightness[3] = {255, 255, 255};    // 0..255 per channel

  // A colour as drawn: brightness multiplies it, the multiplying mode
  // weights it by the amount, and the amount rides in alpha (255 without a
  // blend mode). The inversion of InvertedAlpha is not in it: it comes after
  // whatever else multiplies the colour (texels, lighting).
  Rgba8 tinted(Color color) const;
  // A flat shape's colour: tinted, and inverted for InvertedAlpha.
  Rgba8 shapeColor(Color color) const;
  // The multiplier of a textured picture's texels (images, glyph pages in
  // white): white tinted.
  Rgba8 imageTint() const { return tinted(0xFFFFFFu); }
  // Whether the colour is inverted after it is multiplied (kImageInverted).
  bool inverts() const { return mode == BlendMode::InvertedAlpha; }
  // The GL mode a picture is drawn with: without a blend mode a transparent
  // picture still mixes by its own alpha.
  BlendMode imageMode(bool transparent) const;
};

}  // namespace orvo::sdl
