#pragma once
// Keyboard and mouse. Keys are read from SDL's keyboard state; the mouse
// position, buttons and wheel are kept from the window's events, which
// processMessages hands over once per frame, so a frame sees one consistent
// state. Positions are turned between window and picture coordinates
// through the area where the picture lies in the window.
#include "kit/sdl/display/display.h"

namespace orvo::sdl {

class Input final : public EventListener {
 public:
  explicit Input(const Display& display) : display_(display) {}

  // At every start: nothing held, the cursor as last asked for.
  void reset();
  void note(const SDL_Event& event) override;

  // The Kit's input calls, with their return values.
  int keyState(int scanCode) const;
  int mouseButtons() const;
  int getMousePosition(int* x, int* y) const;
  int setMousePosition(int x, int y);
  int setCursorVisible(int visible);
  float readWheel(int clear);

 private:
  const Display& display_;
  // Mouse state as the window's events left it at the last processMessages.
  int mouseX_ = 0, mouseY_ = 0;  // window coordinates
  int mouseButtons_ = 0;         // 1 left, 2 right, 4 middle
  double wheelNotches_ = 0.0;    // since the last clearing read
  bool cursorVisible_ = true;
};

}  // namespace orvo::sdl
