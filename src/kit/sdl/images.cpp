// Images and screen saving. Stubs until image loading and the renderer
// arrive: no image loads, so every handle is refused.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::loadImage(const char*) { return -1; }
int SdlKit::getImageSize(int, int*, int*) { return -1; }
int SdlKit::drawRotatedImage(int, int, double, double, int, int) { return -1; }
int SdlKit::drawRotatedImagePivot(int, int, int, int, double, double, double, int, int) {
  return -1;
}
int SdlKit::drawImageCorners(int, int, int, int, int, int, int, int, int, int) { return -1; }
int SdlKit::drawBillboard(Vec3, float, float, float, float, int, int) { return -1; }
int SdlKit::saveScreenBmp(int, int, int, int, const char*) { return -1; }

}  // namespace orvo::sdl
