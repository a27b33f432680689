/*
 * Checks and stores the window settings, and turns them into the plan that start() hands to SDL.
 * The setters for mode, icon and style write nothing when they reject a value.
 */
#include "kit/sdl/display/window_settings.h"

#include <algorithm>

#include "platform/codepage.h"

namespace orvo::sdl {

int WindowSettings::setGraphMode(int w, int h, int bits, int rate) {
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return -1;
  if (bits != 16 && bits != 24 && bits != 32) return -1;
  width = w;
  height = h;
  colorBits = bits;
  refreshRate = rate;
  return 0;
}

int WindowSettings::setIcon(int id) {
  if (id < 100 || id > 102) return -1;
  iconId = id;
  return 0;
}

int WindowSettings::setStyle(int s) {
  if (s < 0 || s > 11) return -1;
  style = s;
  return 0;
}

// Any sample count below 2 turns anti-aliasing off, and counts above 16 become 16. Quality is kept
// as given, and this setter never fails.
int WindowSettings::setAntiAliasing(int samples, int quality) {
  // Drivers offer power-of-two sample counts up to 16 at most.
  antiAliasSamples = samples < 2 ? 0 : std::min(samples, 16);
  antiAliasQuality = quality;
  return 0;
}

WindowPlan planWindow(const WindowSettings& s, bool displayAvailable) {
  WindowPlan plan;
  plan.utf8Caption = platform::sjisToUtf8(s.sjisCaption);
  plan.width = s.width;
  plan.height = s.height;
  plan.fullScreen = displayAvailable && !s.windowed;
  // Every style other than 0 means a window without a border.
  plan.borderless = s.style != 0;
  plan.resizable = s.resizable;
  // Only 16-bit colour asks for 5-6-5 channels. Depths 24 and 32 keep the plan's 8 bits per
  // channel.
  if (s.colorBits == 16) {
    plan.redBits = 5;
    plan.greenBits = 6;
    plan.blueBits = 5;
  }
  plan.vsync = displayAvailable;
  plan.pace = displayAvailable;
  return plan;
}

}  // namespace orvo::sdl
