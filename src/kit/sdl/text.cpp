// Formatted text. Stubs until the glyph renderer arrives: the default font
// accepts text and draws nothing yet. Fonts are created in fonts.cpp.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::drawText(int, int, Color, const char*, const double*, int) { return 0; }
int SdlKit::drawFontText(int, int, Color, int font, const char*, const double*, int) {
  return font == kDefaultFont ? 0 : -1;
}
int SdlKit::getTextWidth(int font, const char*, const double*, int) {
  return font == kDefaultFont ? 0 : -1;
}

}  // namespace orvo::sdl
