#pragma once
// The window settings that the kit records before it starts, and the window
// they describe. Kept apart from SDL calls so the rules can be tested without
// a display.
#include <cstdint>
#include <string>

namespace orvo::sdl {

struct WindowSettings {
  int width = 640;
  int height = 480;
  int colorBits = 32;
  int refreshRate = 60;
  std::string sjisCaption;
  int iconId = 100;
  bool windowed = true;
  int style = 0;
  bool resizable = false;
  bool scaleToWindow = false;
  bool runWhileInactive = false;
  int antiAliasSamples = 0;  // 0: off; else the frame is drawn multisampled
  int antiAliasQuality = 0;
  bool logFile = false;
  std::string archiveExtension = "ovda";

  // Each returns 0, or -1 and keeps the earlier value when the value makes
  // no window: a size outside 1..kMaxSide, a colour depth other than 16, 24
  // or 32, an icon without a resource, a style outside 0..11.
  int setGraphMode(int w, int h, int bits, int rate);
  int setIcon(int id);
  int setStyle(int s);
  int setAntiAliasing(int samples, int quality);

  static constexpr int kMaxSide = 16384;
};

// What start() asks SDL for. The window itself is never multisampled:
// anti-aliasing draws into the kit's own multisampled buffers, which are
// resolved into the window (a multisampled window would only hold a second
// copy, and could not take the resolve when its sample count differed).
struct WindowPlan {
  std::string utf8Caption;
  int width = 0;
  int height = 0;
  bool fullScreen = false;
  bool borderless = false;
  bool resizable = false;
  int redBits = 8, greenBits = 8, blueBits = 8;
  bool vsync = false;    // ask the driver to wait for vertical sync
  bool pace = false;     // wait for the next 60 Hz tick when sync is missing
};

// Without a display nothing is shown: the window keeps the picture's size
// (screenshots measure it), never goes full screen, and frames run unpaced.
WindowPlan planWindow(const WindowSettings& settings, bool displayAvailable);

}  // namespace orvo::sdl
