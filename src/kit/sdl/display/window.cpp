// Window settings, start and shutdown.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "kit/file_access.h"
#include "kit/kit.h"
#include "kit/sdl/display/display.h"
#include "kit/sdl/display/icons.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

namespace orvo::sdl {

Display::Display() : pacer_(1'000'000'000ull / 60) {
  // The renderer first: what it has recorded names the others' textures.
  gpu_.join(renderer_);
  gpu_.join(multisample_);
  gpu_.join(frameFence_);
}

int Display::setGraphMode(int width, int height, int colorBits, int refreshRate) {
  if (settings_.setGraphMode(width, height, colorBits, refreshRate) != 0) return -1;
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    flush();  // what was drawn belongs to the old size
    updateTarget();
  }
  return 0;
}

int Display::setLogFile(int enabled) {
  // The kit keeps no log of its own; the switch is only remembered.
  settings_.logFile = enabled != 0;
  return 0;
}

int Display::setWindowCaption(const char* sjisText) {
  settings_.sjisCaption = sjisText ? sjisText : "";
  if (window_) SDL_SetWindowTitle(window_, platform::sjisToUtf8(settings_.sjisCaption).c_str());
  return 0;
}

int Display::setWindowIcon(int iconId) {
  if (settings_.setIcon(iconId) != 0) return -1;
  if (window_) applyIcon();
  return 0;
}

int Display::setArchiveExtension(const char* text) {
  settings_.archiveExtension = text ? text : "";
  // Handed on at once: files opened before the kit starts find their
  // archives too.
  return useArchiveExtension(text);
}

int Display::setWindowed(int windowed) {
  settings_.windowed = windowed != 0;
  if (window_ && platform::displayAvailable()) {
    SDL_SetWindowFullscreen(window_, settings_.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  return 0;
}

int Display::setWindowStyle(int style) {
  if (settings_.setStyle(style) != 0) return -1;
  if (window_) SDL_SetWindowBordered(window_, style == 0 ? SDL_TRUE : SDL_FALSE);
  return 0;
}

int Display::setResizableWindow(int enabled, int scaleToWindow) {
  settings_.resizable = enabled != 0;
  settings_.scaleToWindow = scaleToWindow != 0;
  if (window_) SDL_SetWindowResizable(window_, settings_.resizable ? SDL_TRUE : SDL_FALSE);
  return 0;
}

int Display::setRunWhileInactive(int enabled) {
  settings_.runWhileInactive = enabled != 0;
  return 0;
}

int Display::setAntiAliasing(int samples, int quality) {
  // The multisampled buffers are made when the kit starts; a later request
  // has no effect.
  if (window_) return -1;
  return settings_.setAntiAliasing(samples, quality);
}

int Display::start() {
  fileLayer_.begin();
  if (!videoStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "orvorun: no video: %s\n", SDL_GetError());
      return -1;
    }
    videoStarted_ = true;
  }
  const WindowPlan plan = planWindow(settings_, platform::displayAvailable());
  if (!openWindow(plan)) {
    std::fprintf(stderr, "orvorun: cannot open the window: %s\n", SDL_GetError());
    shutdown();
    return -1;
  }
  applyIcon();
  closeRequested_ = false;
  inactive_ = false;
  startPresenting(plan);
  return 0;
}

// Vertical sync where the driver has it, else the pacer where the plan asks
// for pacing; then the renderer and the picture's place in the window.
void Display::startPresenting(const WindowPlan& plan) {
  paced_ = false;
  if (gl_ && plan.vsync) paced_ = SDL_GL_SetSwapInterval(1) != 0;
  else if (gl_) SDL_GL_SetSwapInterval(0);
  if (!gl_ && plan.pace) paced_ = true;
  if (gl_) renderer_.ready();  // shaders from the built-in archive, now
  multisampleRefused_ = false;
  updateTarget();
}

// Tries the GL 3.3 core window first; a driver without GL still gets a
// plain window, so a headless run goes on and only drawing is lost.
bool Display::openWindow(const WindowPlan& plan) {
  Uint32 flags = 0;  // no high-DPI drawable: the picture keeps its pixel size
  if (plan.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (plan.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (plan.resizable) flags |= SDL_WINDOW_RESIZABLE;

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, plan.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, plan.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, plan.blueBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(plan.utf8Caption.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, plan.width, plan.height,
                             flags | SDL_WINDOW_OPENGL);
  if (window_) {
    gl_ = SDL_GL_CreateContext(window_);
    if (gl_) return true;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  std::fprintf(stderr, "orvorun: no OpenGL 3.3 core context (%s); running without drawing\n",
               SDL_GetError());
  window_ = SDL_CreateWindow(plan.utf8Caption.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, plan.width, plan.height, flags);
  return window_ != nullptr;
}

void Display::applyIcon() {
  std::span<const unsigned char> png = iconPng(settings_.iconId);
  if (png.empty()) return;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Display::shutdown() {
  gpu_.releaseAll(gl_ != nullptr);  // before the context goes
  if (gl_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(gl_));
  gl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
  fileLayer_.end();
}

}  // namespace orvo::sdl
