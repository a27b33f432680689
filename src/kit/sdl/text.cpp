// Fonts and formatted text. Stubs until the glyph renderer arrives: no font
// is created; the default font accepts text and draws nothing yet.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::createFont(const char*, int, int, int) { return -1; }
int SdlKit::drawText(int, int, Color, const char*, const double*, int) { return 0; }
int SdlKit::drawFontText(int, int, Color, int font, const char*, const double*, int) {
  return font == kDefaultFont ? 0 : -1;
}
int SdlKit::getTextWidth(int font, const char*, const double*, int) {
  return font == kDefaultFont ? 0 : -1;
}

}  // namespace orvo::sdl
