/*
 * Computes the vertices of a regular polygon from centre, radius and rotation, and draws each part
 * through the kit as soon as its vertex is placed. A fill gives a triangle fan, a thin outline
 * gives one-pixel lines, and a thick outline gives a band of two filled triangles per side between
 * an inner and an outer ring. The side that closes back to vertex 0 is drawn after the loop.
 */
#include "engine/builtins/polygon.h"

#include <cmath>

#include "engine/builtins/script_values.h"
#include "engine/references.h"

namespace orvo {
namespace {

int px(double coordinate) { return truncToInt(coordinate); }

void fillTriangle(Kit& kit, double xa, double ya, double xb, double yb, double xc, double yc,
                  Color color) {
  kit.drawTriangle(px(xa), px(ya), px(xb), px(yb), px(xc), px(yc), color, 1);
}

void line(Kit& kit, double xa, double ya, double xb, double yb, Color color) {
  kit.drawLine(px(xa), px(ya), px(xb), px(yb), color, 1);
}

}  // namespace

void drawRegularPolygon(Kit& kit, int sides, double centerX, double centerY, double radius,
                        double rotation, Color color, int fill, int thickness) {
  if (sides > kMaxPolygonSides || sides < 1) return;
  // Inner (or single) ring and outer ring; the outer one is only used by a
  // thick outline.
  double x[kMaxPolygonSides + 1] = {};
  double y[kMaxPolygonSides + 1] = {};
  double x2[kMaxPolygonSides + 1] = {};
  double y2[kMaxPolygonSides + 1] = {};

  const bool filled = fill == 1;
  // Any fill other than 1 is an outline, so that a fill of 2 with a thick
  // outline draws the same ring as a fill of 0.
  const bool ring = !filled && thickness > 1;
  // For 3 sides the step is 120 and start is 90, so vertex 0 lands at -90 degrees, straight above
  // the centre because screen y grows downward. For 4 sides the step is 90 and start is 45, which
  // puts vertex 0 at -45 degrees.
  const double step = 360.0 / sides;
  const double start = sides % 2 != 0 ? 90.0 : step / 2.0;

  for (int i = 0; i < sides; ++i) {
    // The rotation is added in radians after the degree part has been converted.
    const double angle = (((step * i - start) * kPi) / 180.0) + rotation;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    if (ring) {
      x[i] = c * (radius - thickness) + centerX;
      y[i] = s * (radius - thickness) + centerY;
      x2[i] = c * (thickness + radius) + centerX;
      y2[i] = s * (thickness + radius) + centerY;
    } else {
      x[i] = c * radius + centerX;
      y[i] = s * radius + centerY;
    }
    if (filled) {
      // The fan triangle of vertex i uses vertices 0, i-1 and i, so n sides give n-2 triangles.
      if (i >= 2) fillTriangle(kit, x[0], y[0], x[i - 1], y[i - 1], x[i], y[i], color);
    } else if (!ring) {
      if (i >= 1) line(kit, x[i - 1], y[i - 1], x[i], y[i], color);
    } else if (i >= 1) {
      // The band between ring points i-1 and i is a quadrilateral split into two triangles.
      fillTriangle(kit, x[i - 1], y[i - 1], x[i], y[i], x2[i - 1], y2[i - 1], color);
      fillTriangle(kit, x[i], y[i], x2[i - 1], y2[i - 1], x2[i], y2[i], color);
    }
  }

  const int last = sides - 1;
  if (ring) {
    fillTriangle(kit, x[0], y[0], x[last], y[last], x2[0], y2[0], color);
    fillTriangle(kit, x[last], y[last], x2[0], y2[0], x2[last], y2[last], color);
  } else {
    // In the filled case this line outlines the fan's closing edge. With one side, last is 0 and
    // the line runs from vertex 0 to itself.
    line(kit, x[0], y[0], x[last], y[last], color);
  }
}

}  // namespace orvo
