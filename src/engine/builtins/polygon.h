#pragma once
// Regular polygons of 1 to 50 sides built from the kit's lines and filled
// triangles, as the polygon built-in draws them.
#include "kit/kit.h"

namespace orvo {

// Most sides a polygon may have; other counts (and counts below 1) draw
// nothing.
inline constexpr int kMaxPolygonSides = 50;

// Vertex 0 sits straight above the centre for an odd count and half a step
// before angle 0 for an even one (a square stands upright), then turned by
// `rotation` radians, clockwise on the screen. fill 1: a fan of filled
// triangles from vertex 0, closed by a line; any other fill: a one-pixel
// outline for thickness 1 or less, else a ring from radius - thickness to
// radius + thickness made of two filled triangles per side. Coordinates go
// to the kit truncated toward zero. Allocates nothing.
void drawRegularPolygon(Kit& kit, int sides, double centerX, double centerY, double radius,
                        double rotation, Color color, int fill, int thickness);

}  // namespace orvo
