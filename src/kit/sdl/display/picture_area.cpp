/*
 * Places the picture in the window: letterboxed in full screen, stretched or unscaled otherwise.
 */
#include "kit/sdl/display/picture_area.h"

#include <algorithm>

namespace orvo::sdl {

PictureArea pictureArea(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                        bool scaleToWindow, bool fullScreen) {
  const double pw = pictureWidth, ph = pictureHeight, ww = windowWidth, wh = windowHeight;
  // Keeps the divisions below from ever dividing by zero.
  if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
    return {0.0, 0.0, pw, ph};
  }
  if (fullScreen) {
    // Example: 640x480 in a 1920x1080 window gives scale min(3, 2.25) = 2.25, a 1440x1080 picture
    // at left 240, top 0.
    const double scale = std::min(ww / pw, wh / ph);
    const double w = pw * scale, h = ph * scale;
    return {(ww - w) / 2.0, (wh - h) / 2.0, w, h};
  }
  if (scaleToWindow) return {0.0, 0.0, ww, wh};
  return {0.0, 0.0, pw, ph};
}

}  // namespace orvo::sdl
