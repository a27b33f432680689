#include "engine/keep_mouse_inside.h"

namespace orvo {
namespace {

constexpr long long kTrigger = 15;
constexpr long long kLanding = 20;

// The new coordinate on an axis of length `size`; false when it stays. Sums
// are taken in 64 bits so that no size makes them overflow; a landing point
// outside int (only for sizes near the int limits) is clamped into it.
bool pullInside(int position, int size, int& moved) {
  long long target;
  if (position < kTrigger) {
    target = kLanding;
  } else if (position > size - kTrigger) {
    target = size - kLanding;
  } else {
    return false;
  }
  if (target < -2147483647LL - 1) target = -2147483647LL - 1;
  moved = static_cast<int>(target);
  return true;
}

}  // namespace

void keepMouseInside(Kit& kit, int x, int y, int w, int h) {
  int newX = x, newY = y;
  const bool movedX = pullInside(x, w, newX);
  const bool movedY = pullInside(y, h, newY);
  if (movedX || movedY) kit.setMousePosition(newX, newY);
}

}  // namespace orvo
