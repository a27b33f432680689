#pragma once
// One glyph of a FreeType face made into atlas texels in a font's style.
// No GL and no window here.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace orvo::sdl {

// How a font's glyphs are drawn, from its type code and thickness.
struct GlyphStyle {
  bool antialiased = false;
  bool fine = false;       // every coverage level, not 17
  bool edged = false;      // a one-pixel black outline around every glyph
  long embolden = 0;       // extra stroke width, 1/64 pixel
};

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
