// 2D drawing, blending and brightness. The shapes are stubs until the 2D
// renderer arrives; they accept their arguments and draw nothing.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

Color SdlKit::packColor(int red, int green, int blue) {
  return (Color(red & 0xFF) << 16) | (Color(green & 0xFF) << 8) | Color(blue & 0xFF);
}

int SdlKit::drawLine(int, int, int, int, Color, int) { return 0; }
int SdlKit::drawBox(int, int, int, int, Color, int) { return 0; }
int SdlKit::drawCircle(int, int, int, Color, int, int) { return 0; }
int SdlKit::drawEllipse(int, int, int, int, Color, int, int) { return 0; }
int SdlKit::drawTriangle(int, int, int, int, int, int, Color, int) { return 0; }
int SdlKit::setBlendMode(int, int) { return 0; }
int SdlKit::setDrawBrightness(int, int, int) { return 0; }

}  // namespace orvo::sdl
