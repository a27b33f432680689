// The frame: present, window messages and clear, in the order the engine's
// frame loop calls them, and the picture's place in the window.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "kit/sdl/display/display.h"

namespace orvo::sdl {
namespace {

std::uint64_t nowNanoseconds() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

int Display::present() {
  if (!window_) return -1;
  if (gl_) {
    flush();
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

int Display::processMessages(EventListener& listener) {
  if (!window_) return -1;
  pollEvents(listener);
  if (inactive_ && !settings_.runWhileInactive) waitWhileInactive(listener);
  return closeRequested_ ? 1 : 0;
}

int Display::clear() {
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

Renderer* Display::renderer() {
  return (window_ && gl_ && renderer_.ready()) ? &renderer_ : nullptr;
}

void Display::flush() {
  if (window_ && gl_) renderer_.flush();
}

// Mouse events come in window coordinates (the window has no high-DPI
// drawable), so the window's size, not the drawable's, sets the scale.
PictureArea Display::pictureArea() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  return sdl::pictureArea(settings_.width, settings_.height, w, h, settings_.scaleToWindow,
                          fullScreen);
}

Target2D Display::target2d() const {
  Target2D target;
  target.pictureWidth = settings_.width;
  target.pictureHeight = settings_.height;
  int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
  const double sx = windowWidth > 0 ? double(drawableWidth) / windowWidth : 1.0;
  const double sy = windowHeight > 0 ? double(drawableHeight) / windowHeight : 1.0;
  const PictureArea area = pictureArea();
  const double width = area.width > 0.0 ? area.width : settings_.width;
  const double height = area.height > 0.0 ? area.height : settings_.height;
  target.viewX = static_cast<int>(std::lround(area.left * sx));
  target.viewWidth = static_cast<int>(std::lround(width * sx));
  target.viewHeight = static_cast<int>(std::lround(height * sy));
  target.viewY = drawableHeight - static_cast<int>(std::lround(area.top * sy)) - target.viewHeight;
  return target;
}

void Display::updateTarget() {
  renderer_.setTarget(window_ ? target2d() : Target2D{});
  fitMultisample();
}

void Display::fitMultisample() {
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

void Display::pollEvents(EventListener& listener) {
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
    listener.note(event);
  }
}

// A game that must not run in the background waits here, handling messages,
// until its window is active again or closed.
void Display::waitWhileInactive(EventListener& listener) {
  while (inactive_ && !closeRequested_ && !settings_.runWhileInactive) {
    SDL_WaitEventTimeout(nullptr, 100);
    pollEvents(listener);
  }
}

}  // namespace orvo::sdl
