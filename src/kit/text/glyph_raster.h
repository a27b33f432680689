#pragma once
// One glyph of a FreeType face made into atlas texels in a font's style.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

#include "kit/sdl/resources/fonts.h"

namespace orvo::sdl {

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;     // from the pen to the bitmap's left edge
  int rise = 0;     // from the baseline up to the bitmap's top edge
  int advance = 0;  // pixels
  std::vector<std::uint8_t> texels;  // rows top first, glyphChannels() bytes a texel
};

// Texel bytes of a style: coverage alone, or for edged glyphs the grey that
// mixes the glyph's colour with its black outline, then coverage.
int glyphChannels(const GlyphStyle& style);

// False when the face cannot make the glyph.
bool rasterGlyph(FT_Face face, unsigned glyphIndex, const GlyphStyle& style, GlyphBitmap& out);

}  // namespace orvo::sdl
