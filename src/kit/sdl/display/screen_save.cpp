// Screen saves: the picture's pixels read from its area of the back buffer
// and written as a BMP file. Where the area is scaled, each picture pixel
// takes the window pixel under its centre.
#include <epoxy/gl.h>

#include <algorithm>

#include "kit/bmp/bmp_writer.h"
#include "kit/sdl/display/display.h"

namespace orvo::sdl {

// The view's pixels, rows from the bottom, 4 bytes each.
bool Display::readPicture(const Target2D& target, std::vector<std::uint8_t>& rgba) {
  if (target.viewWidth <= 0 || target.viewHeight <= 0) return false;
  const std::size_t viewPixels =
      static_cast<std::size_t>(target.viewWidth) * static_cast<std::size_t>(target.viewHeight);
  rgba.resize(viewPixels * 4);
  multisample_.resolve();  // an anti-aliased picture is read as it will be shown
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(target.viewX, target.viewY, target.viewWidth, target.viewHeight, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  multisample_.bind();
  return true;
}

int Display::saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName) {
  if (!window_ || !gl_ || !sjisFileName) return -1;
  if (left < 0 || top < 0 || left >= right || top >= bottom || right > settings_.width ||
      bottom > settings_.height) {
    return -1;
  }
  flush();
  const Target2D target = renderer_.target();
  std::vector<std::uint8_t> window;
  if (!readPicture(target, window)) return -1;
  const int width = right - left, height = bottom - top;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  const double sx = double(target.viewWidth) / settings_.width;
  const double sy = double(target.viewHeight) / settings_.height;
  for (int y = 0; y < height; ++y) {
    // GL rows count from the bottom of the view.
    const int viewRow = std::clamp(int((top + y + 0.5) * sy), 0, target.viewHeight - 1);
    const std::size_t glRow = static_cast<std::size_t>(target.viewHeight - 1 - viewRow);
    for (int x = 0; x < width; ++x) {
      const int viewColumn = std::clamp(int((left + x + 0.5) * sx), 0, target.viewWidth - 1);
      const std::uint8_t* from =
          window.data() + (glRow * static_cast<std::size_t>(target.viewWidth) + viewColumn) * 4;
      std::uint8_t* to = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
      std::copy(from, from + 3, to);
    }
  }
  const std::vector<std::uint8_t> bmp = encodeBmp24(width, height, rgb);
  if (bmp.empty()) return -1;
  return writeWholeFile(sjisFileName, bmp) ? 0 : -1;
}

}  // namespace orvo::sdl
