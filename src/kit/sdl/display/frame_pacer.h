#pragma once
// Keeps frames at a steady rate when the driver cannot wait for vertical sync.
#include <cstdint>

namespace orvo::sdl {

class FramePacer {
 public:
  // `period` in the same units as the times passed to wait().
  explicit FramePacer(std::uint64_t period) : period_(period) {}

  // How long to wait at `now` before the next frame may be shown. A frame
  // that came late starts the count afresh, so a stall is never made up by a
  // burst of unpaced frames.
  std::uint64_t wait(std::uint64_t now) {
    if (!started_ || now >= next_) {
      started_ = true;
      next_ = now + period_;
      return 0;
    }
    std::uint64_t w = next_ - now;
    next_ += period_;
    return w;
  }

 private:
  std::uint64_t period_;
  std::uint64_t next_ = 0;
  bool started_ = false;
};

}  // namespace orvo::sdl
