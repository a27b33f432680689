#include "kit/sdl/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "kit/sdl/input/scan_codes.h"

namespace orvo::sdl {
namespace {

// Window coordinates far beyond any screen, and picture coordinates in
// int's range, whatever a script passes.
constexpr double kCoordinateLimit = 1 << 24;

int toCoordinate(double value) {
  return static_cast<int>(std::clamp(std::floor(value), -kCoordinateLimit, kCoordinateLimit));
}

int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// Notches of one wheel event, positive away from the user. The precise
// value carries the fractions of high-resolution wheels and touchpads.
double wheelNotches(const SDL_MouseWheelEvent& wheel) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
  if (wheel.preciseY != 0.0f) return wheel.preciseY;
#endif
  return wheel.y;
}

}  // namespace

void Input::reset() {
  mouseX_ = mouseY_ = 0;
  mouseButtons_ = 0;
  wheelNotches_ = 0.0;
  SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
}

void Input::note(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Motion while no window has the mouse (a warp, for one) comes with
      // window 0 and still in this window's coordinates.
      if (event.motion.windowID == 0 || event.motion.windowID == SDL_GetWindowID(display_.window())) {
        mouseX_ = event.motion.x;
        mouseY_ = event.motion.y;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: mouseButtons_ |= buttonBit(event.button.button); break;
    case SDL_MOUSEBUTTONUP: mouseButtons_ &= ~buttonBit(event.button.button); break;
    case SDL_MOUSEWHEEL: wheelNotches_ += wheelNotches(event.wheel); break;
    case SDL_WINDOWEVENT:
      // A release made while another window has the input never reaches
      // this one: nothing stays held once the window loses the focus.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mouseButtons_ = 0;
      break;
    default: break;
  }
}

int Input::keyState(int scanCode) const {
  if (!display_.running()) return 0;
  const SDL_Scancode key = scancodeOfDirectInput(scanCode);
  if (key == SDL_SCANCODE_UNKNOWN) return 0;
  int count = 0;
  const Uint8* held = SDL_GetKeyboardState(&count);
  return held && key < count && held[key] ? 1 : 0;
}

int Input::mouseButtons() const { return display_.running() ? mouseButtons_ : 0; }

int Input::getMousePosition(int* x, int* y) const {
  int px = 0, py = 0;
  if (display_.running()) {
    const PictureArea area = display_.pictureArea();
    px = mouseX_;
    py = mouseY_;
    if (area.width > 0.0 && area.height > 0.0) {
      px = toCoordinate((mouseX_ - area.left) * display_.settings().width / area.width);
      py = toCoordinate((mouseY_ - area.top) * display_.settings().height / area.height);
    }
  }
  if (x) *x = px;
  if (y) *y = py;
  return 0;
}

// The cursor goes to the middle of the picture pixel, so that reading the
// position back gives the same pixel. A window in the background leaves the
// cursor alone: the user is working elsewhere.
int Input::setMousePosition(int x, int y) {
  if (!display_.running() || display_.inactive()) return 0;
  const PictureArea area = display_.pictureArea();
  if (area.width <= 0.0 || area.height <= 0.0) return 0;
  const int wx = toCoordinate(area.left + (x + 0.5) * area.width / display_.settings().width);
  const int wy = toCoordinate(area.top + (y + 0.5) * area.height / display_.settings().height);
  SDL_WarpMouseInWindow(display_.window(), wx, wy);
  // Reads before the next processMessages already see the new place.
  mouseX_ = wx;
  mouseY_ = wy;
  return 0;
}

// The wish is kept and applied again whenever the window opens.
int Input::setCursorVisible(int visible) {
  if (visible != 0 && visible != 1) return -1;
  cursorVisible_ = visible == 1;
  if (display_.running()) SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  return 0;
}

float Input::readWheel(int clear) {
  const double notches = display_.running() ? wheelNotches_ : 0.0;
  if (clear != 0) wheelNotches_ = 0.0;
  return static_cast<float>(notches);
}

}  // namespace orvo::sdl
