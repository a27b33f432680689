// The 3D scene: depth, clip range, camera, projection and primitives. Stubs
// until the 3D renderer arrives.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::setDepthTest(int) { return 0; }
int SdlKit::setDepthWrite(int) { return 0; }
int SdlKit::setClipRange(float, float) { return 0; }
int SdlKit::setCamera(Vec3, Vec3) { return 0; }
int SdlKit::setPerspective(float) { return 0; }
int SdlKit::drawLine3D(Vec3, Vec3, Color) { return 0; }
int SdlKit::drawSphere(Vec3, float, int, Color, Color, int) { return 0; }
int SdlKit::drawCapsule(Vec3, Vec3, float, int, Color, Color, int) { return 0; }
int SdlKit::drawBox3D(Vec3, Vec3, Color, Color, int) { return 0; }
int SdlKit::drawCone(Vec3, Vec3, float, int, Color, Color, int) { return 0; }

}  // namespace orvo::sdl
