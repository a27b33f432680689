#pragma once
// A message box as a small window of its own, drawn in software with the
// box's own font: it looks the same on every display, whatever fonts the
// display server has. It works before the game's window exists and beside
// it.
#include <functional>
#include <string_view>

#include "platform/message_box.h"
#include "platform/message_box_font.h"

struct SDL_Window;

namespace orvo::platform {

// Called each time the box is on screen and looks for the player's input
// (tests answer it from here).
using BoxWaitWatch = std::function<void(SDL_Window*)>;

// Shows the box and returns when the player dismisses it: Return, Space,
// Esc, a click on OK, or closing the window. False when no window could be
// opened. Events that other windows get meanwhile are dropped, except
// requests to close them, which wait for their owner.
bool runMessageBoxWindow(std::string_view utf8Text, std::string_view utf8Caption,
                         MessageIcon icon, BoxFont& font, const BoxWaitWatch& watch = {});

}  // namespace orvo::platform
