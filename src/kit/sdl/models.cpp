// 3D models. Stubs until model loading arrives: no model loads, so every
// handle is refused.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::loadModel(const char*) { return -1; }
int SdlKit::setModelPosition(int, Vec3) { return -1; }
int SdlKit::setModelRotation(int, Vec3) { return -1; }
int SdlKit::drawModel(int) { return -1; }

}  // namespace orvo::sdl
