#pragma once
// What the drawing built-ins share: the script's colour notation and its
// angle unit, as every built-in that hands a colour or an angle to the kit
// converts them.
#include "engine/engine.h"
#include "kit/kit.h"

namespace orvo {

// The engine's own pi. Scripts were tuned against it, not against the true
// value, so every conversion of an angle uses this one.
inline constexpr double kScriptPi = 3.14159265358979;

// Degrees of a script to radians: multiplied first, then divided.
inline double scriptRadians(double degrees) { return (degrees * kScriptPi) / 180.0; }

// The packed colour of the last "getcolor(" components (`r`, `g`, `b`, meant
// 0 to 1): each times 255, truncated toward zero, packed by the kit, which
// keeps the low 8 bits of each.
Color scriptColor(Engine& engine);

}  // namespace orvo
