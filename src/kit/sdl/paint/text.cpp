// Formatted text: the format printed with its values, converted to UTF-8,
// laid out glyph by glyph at whole pixels, and drawn as textured quads from
// the font's atlas in the 2D batch, so that text keeps its place among
// shapes and images and takes the blend mode and brightness in force.
//
// What must stay true: the width that getTextWidth gives is the sum of the
// advances that drawing moves the pen by, so a text centred on its width
// is centred on the screen.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "kit/sdl/gl/glyph_textures.h"
#include "kit/sdl/paint/painter.h"

namespace orvo::sdl {

// The glyphs of the text, placed in the atlas, and their total advance.
std::int64_t Painter::layOutText(FontRecord& font, const std::string& utf8) {
  glyphRun_.clear();
  std::int64_t width = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const GlyphEntry& glyph = font.glyph(kit::nextCodePoint(utf8, at));
    glyphRun_.push_back(&glyph);
    width += glyph.advance;
  }
  return width;
}

int Painter::drawFontText(int x, int y, Color color, int fontHandle, const char* sjisFormat,
                          const double* values, int valueCount) {
  FontRecord* font = fonts_.font(fontHandle);
  Renderer* renderer = this->renderer();
  if (!font || !renderer) return -1;
  layOutText(*font, textFormatter_.format(sjisFormat, values, valueCount));
  if (font->atlas.dirty()) {
    if (glyphTexturesWillResize(*font)) flush2d();
    updateGlyphTextures(*font, fonts_.uploads);
  }
  // Without a blend mode the glyphs still mix by their coverage.
  const BlendMode mode = style_.imageMode(true);
  const Target2D& target = renderer->target();
  Vertex2D ink;
  setColor(ink, style_.tinted(color));
  ink.flags = style_.inverts() ? kImageInverted : 0;
  std::int64_t pen = x;
  for (const GlyphEntry* glyph : glyphRun_) {
    const std::int64_t left = pen + glyph->left, top = std::int64_t(y) + glyph->top;
    pen += glyph->advance;
    const int page = glyph->place.page;
    if (page < 0 || page >= static_cast<int>(font->textures.size()) ||
        font->textures[static_cast<std::size_t>(page)].name == 0) {
      continue;
    }
    // Glyphs wholly outside the picture make no vertices.
    if (left >= target.pictureWidth || top >= target.pictureHeight || left + glyph->width <= 0 ||
        top + glyph->height <= 0) {
      continue;
    }
    const GlyphPageTexture& texture = font->textures[static_cast<std::size_t>(page)];
    const std::span<Vertex2D> quad = renderer->quads2d(mode, texture.name, ink, 1);
    const float x1 = float(left), y1 = float(top);
    const float x2 = float(left + glyph->width), y2 = float(top + glyph->height);
    const float u1 = float(glyph->place.x) / float(texture.width);
    const float v1 = float(glyph->place.y) / float(texture.height);
    const float u2 = float(glyph->place.x + glyph->width) / float(texture.width);
    const float v2 = float(glyph->place.y + glyph->height) / float(texture.height);
    const float corners[4][4] = {{x1, y1, u1, v1}, {x2, y1, u2, v1}, {x2, y2, u2, v2}, {x1, y2, u1, v2}};
    for (std::size_t i = 0; i < quad.size(); ++i) {
      quad[i].x = corners[i][0];
      quad[i].y = corners[i][1];
      quad[i].u = corners[i][2];
      quad[i].v = corners[i][3];
    }
  }
  return 0;
}

int Painter::getTextWidth(int fontHandle, const char* sjisFormat, const double* values,
                          int valueCount) {
  FontRecord* font = fonts_.font(fontHandle);
  if (!font) return -1;
  const std::int64_t width = layOutText(*font, textFormatter_.format(sjisFormat, values, valueCount));
  return static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX));
}

}  // namespace orvo::sdl
