#include "kit/sdl/display/frame_fence.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace orvo::sdl {
namespace {

// A frame that takes longer than this to draw no longer holds the script
// back: the wait must end even if a driver never signals.
constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;

}  // namespace

void FrameFence::presented() {
  GLsync next = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (inFlight_) {
    auto previous = static_cast<GLsync>(inFlight_);
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    glDeleteSync(previous);
  }
  inFlight_ = next;
}

void FrameFence::releaseGpu(bool contextCurrent) {
  if (inFlight_ && contextCurrent) glDeleteSync(static_cast<GLsync>(inFlight_));
  inFlight_ = nullptr;
}

}  // namespace orvo::sdl
