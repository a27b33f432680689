#pragma once
// A blend mode as GL blend state: the other half of draw_style.h, whose
// vertex colours already hold brightness and amount.
#include "kit/geometry/draw_style.h"

namespace orvo::sdl {

// Sets the GL blend equation and factors of a mode (the vertex colours
// already hold what DrawStyle put there).
void applyBlendMode(BlendMode mode);

}  // namespace orvo::sdl
