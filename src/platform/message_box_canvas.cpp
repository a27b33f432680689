/*
 * Keeps the box's pixels in one row-major vector that starts all 0. fill and frame write whole
 * colours to a clipped area. blend mixes one pixel channel by channel. cover samples a shape on a
 * 4-by-4 grid per pixel and hands the hit fraction to blend.
 */
#include "platform/message_box_canvas.h"

#include <algorithm>

namespace orvo::platform {

// Negative sizes become 0, so an empty canvas has no pixels and every access clips out.
BoxCanvas::BoxCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

std::uint32_t BoxCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void BoxCanvas::fill(const BoxRect& rect, std::uint32_t rgb) {
  const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.w, width_);
  const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.h, height_);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = rgb;
    }
  }
}

void BoxCanvas::frame(const BoxRect& rect, std::uint32_t rgb) {
  fill({rect.x, rect.y, rect.w, 1}, rgb);
  fill({rect.x, rect.y + rect.h - 1, rect.w, 1}, rgb);
  // The four sides overlap at the corners; painting those twice with one colour changes nothing.
  fill({rect.x, rect.y, 1, rect.h}, rgb);
  fill({rect.x + rect.w - 1, rect.y, 1, rect.h}, rgb);
}

void BoxCanvas::blend(int x, int y, double coverage, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0) return;
  const double a = std::min(coverage, 1.0);
  std::uint32_t& out =
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  std::uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double under = (out >> shift) & 0xFF;
    const double over = (rgb >> shift) & 0xFF;
    // Each channel moves from the old value toward the new one by a, rounded: under 0x20, over
    // 0xFF and a 0.5 give 32 + 111.5 + 0.5 = 144.
    mixed |= static_cast<std::uint32_t>(under + (over - under) * a + 0.5) << shift;
  }
  out = mixed;
}

void BoxCanvas::cover(const BoxRect& rect, const std::function<bool(double, double)>& inside,
                      std::uint32_t rgb) {
  constexpr int kSamples = 4;  // per side of a pixel
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; 10 hits of 16 give
          // coverage 0.625.
          hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      blend(x, y, static_cast<double>(hits) / (kSamples * kSamples), rgb);
    }
  }
}

}  // namespace orvo::platform
