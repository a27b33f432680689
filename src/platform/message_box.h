#pragma once
// Modal message boxes. Every box is also copied to stderr in UTF-8, so a run
// without a display (or a log of one with it) still shows what happened.
#include <string_view>

namespace orvo::platform {

enum class MessageIcon { Error, Information };

// True when a window system can show a dialog: SDL's video driver is not one
// of the headless ones and an X11 or Wayland display is named.
bool displayAvailable();

// Shows a box with Shift-JIS text and caption and waits for OK. The box is
// drawn by us with a Japanese face (message_box_window.h), not by the window
// system, so it reads the same on every display. Without a display only the
// stderr copy is made and nothing blocks.
void showMessageBox(std::string_view sjisText, std::string_view sjisCaption, MessageIcon icon);

}  // namespace orvo::platform
