#pragma once
// How far the script may run ahead of the pictures GL still has to draw. A
// software rasteriser draws a presented frame on its own threads while the
// script makes the next one; where presenting does not wait for the picture
// (an offscreen surface), nothing else holds the script back, and the frames
// waiting to be drawn pile up in memory without end. So one frame may be in
// flight: after presenting frame N, the kit waits until frame N - 1 is drawn.
// Only the kit's own sources include this.
#include "kit/sdl/gl/gpu_resources.h"

namespace orvo::sdl {

class FrameFence final : public GpuResource {
 public:
  // After the swap; needs the kit's context current.
  void presented();
  // Forgets the frame in flight; with contextCurrent its fence is deleted,
  // otherwise the context is gone and took it.
  void releaseGpu(bool contextCurrent) override;

 private:
  void* inFlight_ = nullptr;  // GLsync of the frame before
};

}  // namespace orvo::sdl
