// The frame: present, window messages and clear, in the order the engine's
// frame loop calls them.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {
namespace {

std::uint64_t nowNanoseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

int SdlKit::setDrawTarget(int target) {
  // Only the back buffer is a target; choosing it puts the 3D camera and
  // projection to their defaults for the picture.
  if (target != kBackBuffer) return -1;
  drawTarget_ = target;
  camera_.resetFor(settings_.width, settings_.height);
  return 0;
}

int SdlKit::setTextureSampling(int mode) {
  if (mode != 0 && mode != 1) return -1;
  textureSampling_ = mode;
  return 0;
}

int SdlKit::present() {
  if (!window_) return -1;
  if (gl_) {
    flush2d();
    multisample_.resolve();
    SDL_GL_SwapWindow(window_);
    multisample_.bind();
    frameFence_.presented();
  }
  if (paced_) {
    const std::uint64_t wait = pacer_.wait(nowNanoseconds());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  }
  return 0;
}

int SdlKit::processMessages() {
  if (!window_) return -1;
  pollEvents();
  if (inactive_ && !settings_.runWhileInactive) waitWhileInactive();
  return closeRequested_ ? 1 : 0;
}

int SdlKit::clearScreen() {
  if (!window_) return -1;
  if (gl_) {
    renderer_.discard();  // what is not yet drawn would be cleared anyway
    updateTarget();  // the window's size settles in processMessages
    multisample_.bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  return 0;
}

void SdlKit::fitMultisample() {
  if (!window_ || !gl_ || settings_.antiAliasSamples == 0 || multisampleRefused_) return;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // A minimised window has no area; the buffers wait for it to come back.
  if (width <= 0 || height <= 0) return;
  const char* why = "";
  const bool fitted = multisample_.fit(width, height, settings_.antiAliasSamples, &why);
  renderer_.setMultisampled(fitted);
  if (fitted) return;
  std::fprintf(stderr, "orvorun: no anti-aliasing: %s\n", why);
  multisampleRefused_ = true;
}

void SdlKit::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      closeRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: inactive_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: inactive_ = false; break;
        default: break;
      }
    }
    noteInput(event);
  }
}

// A game that must not run in the background waits here, handling messages,
// until its window is active again or closed.
void SdlKit::waitWhileInactive() {
  while (inactive_ && !closeRequested_ && !settings_.runWhileInactive) {
    SDL_WaitEventTimeout(nullptr, 100);
    pollEvents();
  }
}

}  // namespace orvo::sdl
