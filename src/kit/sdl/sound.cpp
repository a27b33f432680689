// Sounds. Stubs until the sound device arrives: no sound loads, so every
// handle is refused.
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {

int SdlKit::loadSound(const char*, int) { return -1; }
int SdlKit::getSoundFrequency(int) { return -1; }
int SdlKit::setSoundFrequency(int, int) { return -1; }
int SdlKit::playSound(int, int, int) { return -1; }
int SdlKit::stopSound(int) { return -1; }
int SdlKit::setSoundVolume(int, int) { return -1; }

}  // namespace orvo::sdl
