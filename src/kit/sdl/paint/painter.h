#pragma once
// The 2D painter: shapes, images and text drawn into the renderer's stream
// in picture pixels, in the draw style in force. The blend mode and amount,
// the brightness and the texture sampling last until changed, across frames
// and restarts; 3D drawing (scene/) takes the same style.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/geometry/draw_style.h"
#include "kit/geometry/render_types.h"
#include "kit/sdl/display/display.h"
#include "kit/sdl/resources/fonts.h"
#include "kit/sdl/resources/images.h"
#include "kit/text/text_format.h"

namespace orvo::sdl {

class Painter {
 public:
  Painter(Display& display, ImageTable& images, FontTable& fonts)
      : display_(display), settings_(display.settings()), images_(images), fonts_(fonts) {}
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  const DrawStyle& style() const { return style_; }
  int textureSampling() const { return textureSampling_; }

  // draw2d.cpp: the Kit's shape and style calls, with their return values.
  int drawLine(int x1, int y1, int x2, int y2, Color color, int thickness);
  int drawBox(int x1, int y1, int x2, int y2, Color color, int fill);
  int drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill, int thickness);
  int drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color, int fill);
  int setBlendMode(int mode, int amount);
  int setDrawBrightness(int red, int green, int blue);
  int setTextureSampling(int mode);

  // image_drawing.cpp
  int drawRotatedImage(int x, int y, double scale, double angle, int image, int transparent);
  int drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
                            double scaleY, double angle, int image, int transparent);
  int drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                       int image, int transparent);

  // text.cpp
  int drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                   const double* values, int valueCount);
  int getTextWidth(int font, const char* sjisFormat, const double* values, int valueCount);

 private:
  Renderer* renderer() { return display_.renderer(); }
  void flush2d() { display_.flush(); }
  Vertex2D shapeColor(Color color) const;
  // The image's top-left, top-right, bottom-right and bottom-left corners
  // onto the four points (picture pixels), joining the 2D batch; -1 for a
  // refused handle or a kit that does not draw.
  int drawImageQuad(int image, const double corners[4][2], int transparent);
  // The glyphs of a UTF-8 text into glyphRun_, placed in the font's atlas;
  // returns the text's width in pixels.
  std::int64_t layOutText(FontRecord& font, const std::string& utf8);

  Display& display_;
  const WindowSettings& settings_;
  ImageTable& images_;
  FontTable& fonts_;
  DrawStyle style_;
  int textureSampling_ = 0;
  // One formatter, and so one code-page conversion, for the kit's whole
  // life; the glyphs of the text being drawn.
  kit::TextFormatter textFormatter_;
  std::vector<const GlyphEntry*> glyphRun_;
};

}  // namespace orvo::sdl
