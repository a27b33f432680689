/*
 * Turns rectangles, triangles, one-pixel lines, thick lines and pixel ellipses into triangle
 * vertices in picture pixel coordinates, written into space taken from the TriangleRoom. Every
 * shape ends in place(), which takes N / 3 triangles and writes only their x and y. thinLine() and
 * ellipse() group their pixels into runs, and each run becomes one rect() of two triangles. Pixel
 * choices use 64-bit integers with 128-bit products, so they do not depend on float rounding.
 * ellipseQuad instead returns one clipped six-vertex quad that carries the ellipse's parameters on
 * every corner.
 */
#include "kit/geometry/shape_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

namespace orvo::sdl {
namespace {

using Wide = __int128;  // products of two squared 32-bit distances

// Largest w >= 0 with (w / rx)^2 + (dy / ry)^2 <= 1, that is
// w^2 * ry^2 <= rx^2 * (ry^2 - dy^2), for |dy| <= ry; exact in integers.
std::int64_t halfWidth(std::int64_t rx, std::int64_t ry, std::int64_t dy) {
  // With ry 0 the ellipse is a single row, so dy can only be 0 and the full half width rx covers
  // it.
  if (ry == 0) return rx;  // the single row dy == 0
  const Wide limit = Wide(rx) * rx * (Wide(ry) * ry - Wide(dy) * dy);
  const Wide ry2 = Wide(ry) * ry;
  // The double estimate only seeds the search, and the two loops move it to the exact integer
  // answer. Example rx = ry = 5, dy = 3: limit = 25 * 16 = 400, so w = 4 is the largest with w^2 *
  // 25 <= 400, even if 5 * 0.8 floors to 3.
  auto w = static_cast<std::int64_t>(
      std::floor(static_cast<double>(rx) * std::sqrt(1.0 - (static_cast<double>(dy) / ry) *
                                                               (static_cast<double>(dy) / ry))));
  w = std::clamp<std::int64_t>(w, 0, rx);
  while (w > 0 && Wide(w) * w * ry2 > limit) --w;
  while (w < rx && Wide(w + 1) * (w + 1) * ry2 <= limit) ++w;
  return w;
}

// round(numerator / denominator) with halves upward, denominator > 0.
std::int64_t roundedQuotient(Wide numerator, Wide denominator) {
  // Adding half the denominator before a floor division rounds halves up: floor((2n + d) / 2d) =
  // floor(n / d + 1/2).
  Wide twice = 2 * numerator + denominator;
  Wide d = 2 * denominator;
  Wide q = twice / d;
  // C++ division truncates toward zero, so an inexact negative quotient drops by one. Example n =
  // -3, d = 4: twice = -2, d = 8, truncation gives 0, and this step gives -1 = round(-0.75).
  if (twice % d != 0 && twice < 0) --q;  // floor division
  return static_cast<std::int64_t>(q);
}

}  // namespace

template <std::size_t N>
void ShapeBuilder::place(const double (&corners)[N][2]) {
  // N counts vertices, three per triangle; the loop writes x and y of each place the room returns
  // and leaves every other field as the room gave it.
  static_assert(N % 3 == 0);
  const std::span<Vertex2D> out = room_.take(N / 3);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].x = static_cast<float>(corners[i][0]);
    out[i].y = static_cast<float>(corners[i][1]);
  }
}

void ShapeBuilder::rect(double x1, double y1, double x2, double y2) {
  // Two triangles share the diagonal from (x1, y1) to (x2, y2), and the corners need not be
  // ordered.
  place({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y1}, {x2, y2}, {x1, y2}});
}

void ShapeBuilder::triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  place({{x1, y1}, {x2, y2}, {x3, y3}});
}

void ShapeBuilder::span(std::int64_t x1, std::int64_t x2, std::int64_t y, int clipWidth) {
  // Only x is clipped here, because callers keep y inside the picture; a run wholly outside ends
  // with x1 > x2 and makes nothing.
  x1 = std::max<std::int64_t>(x1, 0);
  x2 = std::min<std::int64_t>(x2, clipWidth - 1);
  if (x1 > x2) return;
  rect(static_cast<double>(x1), static_cast<double>(y), static_cast<double>(x2 + 1),
       static_cast<double>(y + 1));
}

// A step along the major axis per pixel, the minor coordinate rounded from
// the exact slope; pixels that share a row (or column) join into one run.
void ShapeBuilder::thinLine(int x1, int y1, int x2, int y2, int clipWidth, int clipHeight) {
  const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
  // Coinciding ends draw nothing, which also keeps steps, the divisor below, above zero.
  if (dx == 0 && dy == 0) return;
  const bool acrossMajor = std::llabs(dx) >= std::llabs(dy);
  // Major axis a, minor axis b.
  const std::int64_t a1 = acrossMajor ? x1 : y1, b1 = acrossMajor ? y1 : x1;
  const std::int64_t da = acrossMajor ? dx : dy, db = acrossMajor ? dy : dx;
  const std::int64_t steps = std::llabs(da), direction = da > 0 ? 1 : -1;
  const std::int64_t majorLimit = acrossMajor ? clipWidth : clipHeight;
  const std::int64_t minorLimit = acrossMajor ? clipHeight : clipWidth;
  // Steps t in [0, steps) whose major coordinate a1 + t * direction is in
  // [0, majorLimit).
  std::int64_t first = 0, last = steps - 1;
  // Solves 0 <= a1 + t * direction <= majorLimit - 1 for t. If first ends past last, the loop does
  // nothing.
  if (direction > 0) {
    first = std::max(first, -a1);
    last = std::min(last, majorLimit - 1 - a1);
  } else {
    first = std::max(first, a1 - (majorLimit - 1));
    last = std::min(last, a1);
  }
  // Example (0, 0) to (4, 1): steps 4 and db 1 give minor 0, 0, 1 (0.5 rounds up), 1, which become
  // runs x 0..1 on row 0 and x 2..3 on row 1.
  auto minorAt = [&](std::int64_t t) { return b1 + roundedQuotient(Wide(t) * db, steps); };
  auto emit = [&](std::int64_t tStart, std::int64_t tEnd, std::int64_t b) {
    // A run is dropped whole when off the picture on the minor axis, since all its pixels share b.
    if (b < 0 || b >= minorLimit) return;
    std::int64_t aFrom = a1 + tStart * direction, aTo = a1 + tEnd * direction;
    if (aFrom > aTo) std::swap(aFrom, aTo);
    if (acrossMajor) {
      rect(double(aFrom), double(b), double(aTo + 1), double(b + 1));
    } else {
      rect(double(b), double(aFrom), double(b + 1), double(aTo + 1));
    }
  };
  std::int64_t runStart = first, runMinor = 0;
  for (std::int64_t t = first; t <= last; ++t) {
    const std::int64_t b = minorAt(t);
    // The first step opens a run, a change of minor coordinate closes the previous one, and the
    // last step closes whatever is open.
    if (t == first) {
      runMinor = b;
    } else if (b != runMinor) {
      emit(runStart, t - 1, runMinor);
      runStart = t;
      runMinor = b;
    }
    if (t == last) emit(runStart, t, runMinor);
  }
}

void ShapeBuilder::thickLine(int x1, int y1, int x2, int y2, int thickness) {
  // Ends move to pixel centres, so the band is centred on the pixels' middles.
  const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
  const double dx = bx - ax, dy = by - ay;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) return;
  // (nx, ny) is the unit normal scaled to half the thickness. For example (0, 0) to (10, 0) with
  // thickness 4 gives (0, 2), a band from y -1.5 to 2.5.
  const double nx = -dy / length * thickness * 0.5, ny = dx / length * thickness * 0.5;
  place({{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny},
         {ax + nx, ay + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}});
}

void ShapeBuilder::ellipse(int x, int y, int radiusX, int radiusY, int ringWidth, int clipWidth,
                           int clipHeight) {
  if (radiusX < 0 || radiusY < 0) return;
  const std::int64_t rx = radiusX, ry = radiusY;
  const std::int64_t innerX = rx - ringWidth, innerY = ry - ringWidth;
  // A ring needs both inner radii non-negative; otherwise, or with ringWidth <= 0, every row is
  // one full span.
  const bool hasInner = ringWidth > 0 && innerX >= 0 && innerY >= 0;
  const std::int64_t rowFirst = std::max<std::int64_t>(-ry, -std::int64_t(y));
  const std::int64_t rowLast = std::min<std::int64_t>(ry, std::int64_t(clipHeight) - 1 - y);
  for (std::int64_t dy = rowFirst; dy <= rowLast; ++dy) {
    const std::int64_t outer = halfWidth(rx, ry, dy);
    const std::int64_t row = y + dy;
    // Rows beyond the inner ellipse's height are full spans; inside it, the inner pixels are left
    // out. Example rx = ry = 5, ringWidth 2, dy = 3: outer is 4 and halfWidth(3, 3, 3) is 0,
    // giving columns x-4..x-1 and x+1..x+4.
    if (hasInner && std::llabs(dy) <= innerY) {
      const std::int64_t inner = halfWidth(innerX, innerY, std::llabs(dy));
      span(x - outer, x - inner - 1, row, clipWidth);
      span(x + inner + 1, x + outer, row, clipWidth);
    } else {
      span(x - outer, x + outer, row, clipWidth);
    }
  }
}

std::optional<EllipseQuad> ellipseQuad(int x, int y, int radiusX, int radiusY, int ringWidth,
                                       Rgba8 color, int clipWidth, int clipHeight) {
  // Pixel columns x - rx .. x + rx and rows y - ry .. y + ry, as edges.
  std::int64_t left = std::int64_t(x) - radiusX, right = std::int64_t(x) + radiusX + 1;
  std::int64_t top = std::int64_t(y) - radiusY, bottom = std::int64_t(y) + radiusY + 1;
  if (right <= 0 || bottom <= 0 || left >= clipWidth || top >= clipHeight) return std::nullopt;
  // Edges are cut to one pixel past each picture side, so the quad still covers every picture
  // pixel of the box while its coordinates stay near the picture.
  left = std::max<std::int64_t>(left, -1);
  top = std::max<std::int64_t>(top, -1);
  right = std::min<std::int64_t>(right, std::int64_t(clipWidth) + 1);
  bottom = std::min<std::int64_t>(bottom, std::int64_t(clipHeight) + 1);
  EllipseVertex corner;
  corner.r = color.r;
  corner.g = color.g;
  corner.b = color.b;
  corner.a = color.a;
  corner.centreX = x;
  corner.centreY = y;
  corner.radiusX = radiusX;
  corner.radiusY = radiusY;
  corner.ring = ringWidth;
  const float xs[2] = {float(left), float(right)}, ys[2] = {float(top), float(bottom)};
  EllipseQuad quad;
  std::size_t next = 0;
  // Same corner order as rect(): two triangles across the diagonal from (left, top) to (right,
  // bottom), each corner differing only in x and y.
  for (auto [i, j] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 0},
                      std::pair{1, 1}, std::pair{0, 1}}) {
    corner.x = xs[i];
    corner.y = ys[j];
    quad[next++] = corner;
  }
  return quad;
}

}  // namespace orvo::sdl
