#pragma once
// Full-scene anti-aliasing: the frame is drawn into a multisampled
// framebuffer of the window's drawable size and resolved into the window's
// own framebuffer before it is shown or read. Needs the kit's GL context
// current. Only the kit's own sources include this.
#include "kit/sdl/gl/gpu_resources.h"

namespace orvo::sdl {

class MultisampleTarget final : public GpuResource {
 public:
  MultisampleTarget() = default;
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Makes the buffers for `samples` samples (fewer when the driver offers
  // fewer) at `width` x `height`, or remakes them when the size changed;
  // their contents are then lost. False, with nothing kept, when they
  // cannot be made or resolved into the window; `why` says what failed.
  bool fit(int width, int height, int samples, const char** why);
  bool active() const { return framebuffer_ != 0; }
  int samples() const { return samples_; }

  // Draws and clears go into the multisampled buffers from here on.
  void bind() const;
  // Copies the resolved picture into the window's framebuffer and leaves
  // that bound, for a swap or a read; bind() again to go on drawing.
  // While not active neither does anything: the window's framebuffer stays
  // bound.
  void resolve() const;
  // Deletes the buffers and binds the window's framebuffer.
  void release() { releaseGpu(true); }
  void releaseGpu(bool contextCurrent) override;

 private:
  unsigned framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace orvo::sdl
