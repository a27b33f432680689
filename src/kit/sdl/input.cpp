// Keyboard and mouse. Stubs until input arrives: nothing is held, the cursor
// stands at (0, 0) and the wheel never turns.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::keyState(int) { return 0; }
int SdlKit::mouseButtons() { return 0; }
int SdlKit::getMousePosition(int* x, int* y) {
  if (x) *x = 0;
  if (y) *y = 0;
  return 0;
}
int SdlKit::setMousePosition(int, int) { return 0; }
int SdlKit::setCursorVisible(int) { return 0; }
float SdlKit::readWheel(int) { return 0.0f; }

}  // namespace orvo::sdl
