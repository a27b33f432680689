#pragma once
// The display: the window and its GL context, the settings that shape
// them, the frame's end (resolve, swap, fence, pacing), the clear, and the
// renderer that draws into the picture. Settings made before start() are
// recorded and applied when the window opens; after that they act on the
// open window where SDL allows it.
#include <cstdint>
#include <vector>

#include "kit/sdl/display/file_layer_run.h"
#include "kit/sdl/display/frame_fence.h"
#include "kit/sdl/display/frame_pacer.h"
#include "kit/sdl/display/picture_area.h"
#include "kit/sdl/display/window_settings.h"
#include "kit/sdl/gl/gpu_resources.h"
#include "kit/sdl/gl/multisample_target.h"
#include "kit/sdl/gl/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace orvo::sdl {

// Takes the window's events as processMessages reads them.
class EventListener {
 public:
  virtual void note(const SDL_Event& event) = 0;

 protected:
  ~EventListener() = default;
};

class Display {
 public:
  Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // window.cpp: the Kit's window settings, with its return values.
  const WindowSettings& settings() const { return settings_; }
  int setGraphMode(int width, int height, int colorBits, int refreshRate);
  int setLogFile(int enabled);
  int setWindowCaption(const char* sjisText);
  int setWindowIcon(int iconId);
  int setArchiveExtension(const char* text);
  int setWindowed(int windowed);
  int setWindowStyle(int style);
  int setResizableWindow(int enabled, int scaleToWindow);
  int setRunWhileInactive(int enabled);
  int setAntiAliasing(int samples, int quality);

  // window.cpp: start opens the file layer, the window and its context
  // (a window without GL when there is none); -1 when no window opens.
  // shutdown lets go of every GL object while the context is current (the
  // registry's owners), then of the context, the window and the file layer.
  int start();
  void shutdown();
  bool running() const { return window_ != nullptr; }
  bool hasGl() const { return gl_ != nullptr; }
  SDL_Window* window() const { return window_; }
  bool inactive() const { return inactive_; }
  // Samples of the anti-aliased picture; 0 when the frame is drawn straight
  // into the window.
  int multisamples() const { return multisample_.samples(); }

  // frame.cpp: the Kit's frame calls, with their return values.
  int present();
  int processMessages(EventListener& listener);
  int clear();

  // The renderer that 2D, text and 3D share; null when nothing draws (not
  // running, no GL, or the programs did not build).
  Renderer* renderer();
  const Target2D& target() const { return renderer_.target(); }
  // Draws everything recorded so far now (2D and 3D alike). Whatever draws
  // into the picture by other means, or reads it, calls it first, so the
  // order of drawing holds.
  void flush();
  // Every owner of GL objects joins: the display's own at construction,
  // others (the textures of the loaded resources) before the first start.
  GpuResources& gpu() { return gpu_; }
  // Where the picture lies in the window now (window coordinates).
  PictureArea pictureArea() const;
  // screen_save.cpp: the picture's pixels (left, top) to (right, bottom),
  // exclusive, as a BMP file; -1 for a rectangle outside the picture or a
  // file that cannot be written.
  int saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName);

 private:
  bool openWindow(const WindowPlan& plan);
  void applyIcon();
  void startPresenting(const WindowPlan& plan);
  void pollEvents(EventListener& listener);
  void waitWhileInactive(EventListener& listener);
  // With anti-aliasing asked for, (re)makes the multisampled buffers at the
  // window's drawable size; when they cannot be made, says so once and
  // draws into the window as without.
  void fitMultisample();
  // The picture's place in the window now; the renderer keeps it for the
  // frame (at start, clear and size changes).
  Target2D target2d() const;
  void updateTarget();
  bool readPicture(const Target2D& target, std::vector<std::uint8_t>& rgba);

  WindowSettings settings_;
  FileLayerRun fileLayer_;
  bool paced_ = false;  // frames wait for the pacer (no vertical sync)
  FramePacer pacer_;

  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;  // SDL_GLContext; null when the window has no GL
  bool videoStarted_ = false;
  bool closeRequested_ = false;
  bool inactive_ = false;

  Renderer renderer_;
  // Anti-aliasing: the frame's multisampled buffers, while active bound for
  // drawing at all times but within a resolve.
  MultisampleTarget multisample_;
  bool multisampleRefused_ = false;  // until the next start
  FrameFence frameFence_;  // at most one presented frame still drawing
  GpuResources gpu_;
};

}  // namespace orvo::sdl
