#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/message_box_font.h"
#include "platform/message_box_window.h"
#include "platform/message_box_x_errors.h"

namespace orvo::platform {

bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

void showMessageBox(std::string_view sjisText, std::string_view sjisCaption, MessageIcon icon) {
  std::string text = sjisToUtf8(sjisText);
  std::string caption = sjisToUtf8(sjisCaption);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (!displayAvailable()) return;
  BoxFont font;
  if (font.ready()) {
    runMessageBoxWindow(text, caption, icon, font);
    return;
  }
  // Without any Japanese face the window system's own box is the last
  // resort; its text may not be readable, but it still waits for the player.
  Uint32 flags = icon == MessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  BoxXErrors xErrors;
  SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace orvo::platform
