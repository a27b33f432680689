#pragma once
// The script's colour notation, angle unit and 3D vectors, converted the one
// way every built-in that hands them to the kit converts them.
#include "engine/engine_pi.h"
#include "engine/engine.h"
#include "engine/references.h"
#include "kit/kit.h"

namespace orvo {

// Degrees of a script to radians: multiplied first, then divided.
inline double scriptRadians(double degrees) { return (degrees * kPi) / 180.0; }

// The packed colour of the last "getcolor(" components (`r`, `g`, `b`, meant
// 0 to 1): each times 255, truncated toward zero, packed by the kit, which
// keeps the low 8 bits of each.
inline Color scriptColor(Engine& engine) {
  const OperandState& o = engine.ops;
  return engine.kit.packColor(truncToInt(o.r * 255.0), truncToInt(o.g * 255.0),
                              truncToInt(o.b * 255.0));
}

// A "3d(" vector: each coordinate to its nearest float.
inline Vec3 sceneVector(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace orvo
