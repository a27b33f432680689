#pragma once
// What the drawing built-ins share: the script's colour notation and its
// angle unit, as every built-in that hands a colour or an angle to the kit
// converts them.
#include "engine/engine_pi.h"
#include "engine/engine.h"
#include "kit/kit.h"

namespace orvo {

// Degrees of a script to radians: multiplied first, then divided.
inline double scriptRadians(double degrees) { return (degrees * kPi) / 180.0; }

// The packed colour of the last "getcolor(" components (`r`, `g`, `b`, meant
// 0 to 1): each times 255, truncated toward zero, packed by the kit, which
// keeps the low 8 bits of each.
Color scriptColor(Engine& engine);

}  // namespace orvo
