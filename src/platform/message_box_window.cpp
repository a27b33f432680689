#include "platform/message_box_window.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box_picture.h"
#include "platform/message_box_x_errors.h"

namespace orvo::platform {
namespace {

// The window an event belongs to; 0 for events of none.
Uint32 windowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
  }
}

bool isCloseRequest(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

// The keys that answer the box, in whichever of our windows they are
// typed: the box is modal. A key held down since before the box appeared
// repeats, but does not answer it.
bool answersBox(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
    case SDLK_ESCAPE: return true;
    default: return false;
  }
}

// An SDL hint set for the box's lifetime, then put back as it was.
class BoxHint {
 public:
  BoxHint(const char* name, const char* value) : name_(name) {
    const char* old = SDL_GetHint(name);
    hadValue_ = old != nullptr;
    if (old) old_ = old;
    SDL_SetHint(name, value);
  }
  ~BoxHint() {
    if (hadValue_) SDL_SetHint(name_, old_.c_str());
    else SDL_ResetHint(name_);
  }
  BoxHint(const BoxHint&) = delete;
  BoxHint& operator=(const BoxHint&) = delete;

 private:
  const char* name_;
  bool hadValue_ = false;
  std::string old_;
};

// The game's GL context stays current across the box, whatever SDL does
// with contexts of its own meanwhile.
class KeptGlContext {
 public:
  KeptGlContext() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
  ~KeptGlContext() {
    if (context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }
  KeptGlContext(const KeptGlContext&) = delete;
  KeptGlContext& operator=(const KeptGlContext&) = delete;

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

// The box looks for input this often instead of sleeping in SDL_WaitEvent.
// On X11 that wait is woken by a message that SDL sends to the box window
// over a second connection of its own; when the answer closes the box at
// once, the server may take the message after the window is gone, and the
// error it gives ends the process when SDL closes that connection.
constexpr Uint32 kPollPause = 10;  // ms: quicker than a player can tell

// When the display named cannot be reached, SDL falls back to a driver
// without a screen, where a box would wait for input that cannot come. An
// X server refuses connections for a moment while it resets after its last
// client has left, so the box gives the display a little while, then shows
// nothing (its stderr copy stands).
constexpr int kDisplayTries = 20;
constexpr Uint32 kDisplayTryPause = 100;  // ms

bool screenless(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool startVideo() {
  for (int attempt = 0; attempt < kDisplayTries; ++attempt) {
    if (attempt > 0) SDL_Delay(kDisplayTryPause);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) continue;
    if (!screenless(SDL_GetCurrentVideoDriver())) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return false;
}

class BoxWindow {
 public:
  BoxWindow(BoxPicture& picture, std::string_view utf8Caption) : picture_(picture) {
    const BoxLayout& layout = picture.layout();
    window_ = SDL_CreateWindow(std::string(utf8Caption).c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, layout.width, layout.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window_) return;
    id_ = SDL_GetWindowID(window_);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
  }
  ~BoxWindow() { close(); }
  BoxWindow(const BoxWindow&) = delete;
  BoxWindow& operator=(const BoxWindow&) = delete;

  bool open() const { return window_ != nullptr; }
  void close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }

  // Events until the player answers; what other windows must still see
  // goes to `kept`.
  void wait(const BoxWaitWatch& watch, std::vector<SDL_Event>& kept) {
    present();
    SDL_Event event;
    while (true) {
      if (watch) watch(window_);
      if (!SDL_WasInit(SDL_INIT_EVENTS)) return;  // the queue is gone: nothing to wait for
      if (!SDL_PollEvent(&event)) {
        SDL_Delay(kPollPause);
        continue;
      }
      if (event.type == SDL_KEYDOWN && answersBox(event.key)) return;
      const Uint32 owner = windowOf(event);
      if (owner != 0 && owner != id_) {
        if (isCloseRequest(event)) kept.push_back(event);
        continue;
      }
      if (event.type == SDL_QUIT) {  // the player ends the program (a signal, say)
        kept.push_back(event);
        return;
      }
      if (isCloseRequest(event) || clicked(event)) return;
      if (event.type == SDL_WINDOWEVENT) present();
    }
  }

  // Events of the box that came after it closed are no one's.
  void dropLateEvents(std::vector<SDL_Event>& kept) const {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (windowOf(event) != id_) kept.push_back(event);
    }
  }

 private:
  // A press and a release of the left button, both on OK, answer the box;
  // the button looks pushed in meanwhile.
  bool clicked(const SDL_Event& event) {
    const BoxRect& button = picture_.layout().button;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
        button.contains(event.button.x, event.button.y)) {
      pressed_ = true;
      present();
    } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT &&
               pressed_) {
      pressed_ = false;
      if (button.contains(event.button.x, event.button.y)) return true;
      present();
    }
    return false;
  }

  void present() {
    picture_.paint(pressed_);
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const BoxCanvas& canvas = picture_.canvas();
    // SDL only reads from the wrapped pixels.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(canvas.pixels().data()), canvas.width(), canvas.height(), 32,
        canvas.width() * 4, SDL_PIXELFORMAT_RGB888);
    if (!source) return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
  }

  BoxPicture& picture_;
  SDL_Window* window_ = nullptr;
  Uint32 id_ = 0;
  bool pressed_ = false;
};

}  // namespace

bool runMessageBoxWindow(std::string_view utf8Text, std::string_view utf8Caption,
                         MessageIcon icon, BoxFont& font, const BoxWaitWatch& watch) {
  BoxPicture picture(utf8Text, icon, font);
  BoxXErrors xErrors;
  if (!startVideo()) return false;
  bool shown = false;
  {
    KeptGlContext glContext;
    // Closing the box must not end the game when the box is the only window.
    BoxHint noQuit(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // X11 takes the picture as it is; SDL would otherwise bring it through a
    // GL renderer of its own (as it must on Wayland).
    std::optional<BoxHint> noRenderer;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
      noRenderer.emplace(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::vector<SDL_Event> kept;
    BoxWindow window(picture, utf8Caption);
    shown = window.open();
    if (shown) {
      window.wait(watch, kept);
      window.close();
      window.dropLateEvents(kept);
    }
    for (SDL_Event& event : kept) SDL_PushEvent(&event);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace orvo::platform
