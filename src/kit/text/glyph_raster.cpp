// Glyph rasterising. Outlines are used even where a face carries bitmaps,
// so that every size and thickness has the same strokes. Anti-aliased
// glyphs have 17 coverage levels (as a 4 x 4 sampling would give) or, for
// the fine types, all 256; the others are one bit. Edged glyphs grow by one
// texel on every side for their outline.
#include "kit/text/glyph_raster.h"

#include FT_OUTLINE_H

#include <algorithm>

namespace orvo::sdl {
namespace {

// Larger bitmaps (absurd sizes or broken fonts) are not drawn.
constexpr int kLargestBitmap = 4096;

std::uint8_t coarse(std::uint8_t coverage) {
  return static_cast<std::uint8_t>((coverage * 16 + 127) / 255 * 255 / 16);
}

// The rendered bitmap as one coverage byte a pixel.
std::vector<std::uint8_t> coverageOf(const FT_Bitmap& bitmap, bool fine) {
  const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * rows);
  const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int y = 0; y < rows; ++y) {
    const int from = bitmap.pitch < 0 ? rows - 1 - y : y;
    const std::uint8_t* row = bitmap.buffer + static_cast<std::size_t>(from) * pitch;
    for (int x = 0; x < width; ++x) {
      std::uint8_t c = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        c = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        c = fine ? row[x] : coarse(row[x]);
      }
      out[static_cast<std::size_t>(y) * width + x] = c;
    }
  }
  return out;
}

// Glyph over its outline: the outline is the glyph's coverage spread one
// texel every way. Texels hold the glyph's share of the colour (the rest
// is black) and the combined coverage.
void edge(const std::vector<std::uint8_t>& fill, int width, int height, GlyphBitmap& out) {
  out.width = width + 2;
  out.height = height + 2;
  out.texels.assign(static_cast<std::size_t>(out.width) * out.height * 2, 0);
  auto fillAt = [&](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return fill[static_cast<std::size_t>(y) * width + x];
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int f = fillAt(x - 1, y - 1);
      int e = 0;
      for (int dy = -2; dy <= 0; ++dy)
        for (int dx = -2; dx <= 0; ++dx) e = std::max(e, fillAt(x + dx, y + dy));
      const int a = f + (e * (255 - f) + 127) / 255;
      std::uint8_t* texel = out.texels.data() + (static_cast<std::size_t>(y) * out.width + x) * 2;
      texel[0] = static_cast<std::uint8_t>(a > 0 ? (f * 255 + a / 2) / a : 0);
      texel[1] = static_cast<std::uint8_t>(a);
    }
  }
  out.left -= 1;
  out.rise += 1;
}

}  // namespace

int glyphChannels(const GlyphStyle& style) { return style.edged ? 2 : 1; }

bool rasterGlyph(FT_Face face, unsigned glyphIndex, const GlyphStyle& style, GlyphBitmap& out) {
  const FT_Int32 target = style.antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | target) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  FT_Pos advance = slot->advance.x;
  if (style.embolden > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_EmboldenXY(&slot->outline, style.embolden, style.embolden);
    advance += style.embolden;
  }
  out.advance = static_cast<int>((advance + 32) >> 6);
  if (FT_Render_Glyph(slot, style.antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
    return false;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  if (width > kLargestBitmap || height > kLargestBitmap) return false;
  out.left = slot->bitmap_left;
  out.rise = slot->bitmap_top;
  std::vector<std::uint8_t> fill = coverageOf(bitmap, style.fine);
  if (width == 0 || height == 0) {
    out.width = out.height = 0;  // a blank: only its advance counts
    out.texels.clear();
  } else if (style.edged) {
    edge(fill, width, height, out);
  } else {
    out.width = width;
    out.height = height;
    out.texels = std::move(fill);
  }
  return true;
}

}  // namespace orvo::sdl
