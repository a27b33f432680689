#pragma once
// Keeps the mouse cursor off the edges of a w x h picture: a cursor less than
// 15 pixels inside an edge is put 20 pixels inside it, so that it lands 5
// pixels clear of the zone and the next call leaves it where it is.
#include "kit/kit.h"

namespace orvo {

// Moves the cursor (one kit call) only when a coordinate was in the zone.
void keepMouseInside(Kit& kit, int x, int y, int w, int h);

}  // namespace orvo
