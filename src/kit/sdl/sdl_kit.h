#pragma once
#include <memory>

#include "kit/kit.h"

namespace orvo::sdl {

// The real kit: SDL2 window and input, OpenGL renderer, sound and files.
std::unique_ptr<Kit> makeSdlKit();

}  // namespace orvo::sdl
