#pragma once
// Mouse-driven cameras that circle a target point. Dragging with the left
// button turns the camera; the wheel zooms the second kind. Both have
// inertia: each call adds the movement since the previous call, divided by
// 9, to a speed that then decays by 0.9, and the angles and the distance move
// by the speeds. Everything advances once per call, not per unit of time.
//
// Both routines share one OrbitState, so a script may switch between them
// and the angles carry over; the zoom fields belong to the zoom camera alone.
#include "engine/state/orbit_state.h"
#include "kit/kit.h"

namespace orvo {

// Places the camera at `distance` from `target`, turned by the drag. A
// negative distance puts the eye on the far side of the target.
void orbitCamera(Kit& kit, OrbitState& state, Vec3 target, double distance);

// The same at the zoom distance, which starts at `startDistance` on the first
// call of the run and on every call with `reset` 1, and which the wheel
// (read with clearing) shortens by its speed times `zoomGain`. With `overlay`
// 1, two lines of camera values are drawn in white in `font` at the top left.
void orbitZoomCamera(Kit& kit, OrbitState& state, Vec3 target, double startDistance, int reset,
                     double zoomGain, int overlay, int font);

}  // namespace orvo
