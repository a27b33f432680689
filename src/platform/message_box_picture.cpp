/*
 * Paints a message box into its canvas from the layout worked out at construction. paint fills the
 * background and the strip, then the mark, then each line's characters, and last the button. Each
 * character's pen moves by the advance that draw returns. The constructor measures with the same
 * font's advance, so layout widths match the drawn ones. font_ is a reference, so the font must
 * outlive the picture, and every paint redraws the whole picture.
 */
#include "platform/message_box_picture.h"

#include <algorithm>
#include <cmath>

namespace orvo::platform {
namespace {

constexpr std::uint32_t kBody = 0xFFFFFF;
constexpr std::uint32_t kStrip = 0xF0F0F0;
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kButtonFace = 0xE1E1E1;
constexpr std::uint32_t kButtonEdge = 0x0078D7;  // the default button's edge
constexpr std::uint32_t kPressedFace = 0xCCE4F7;
constexpr std::uint32_t kPressedEdge = 0x005499;
constexpr std::uint32_t kErrorDisc = 0xE81123;
constexpr std::uint32_t kInformationDisc = 0x0078D7;
constexpr std::uint32_t kSign = 0xFFFFFF;

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // t projects the point onto the segment, clamped to its ends, so points beyond an end are
  // measured to that end.
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

}  // namespace

BoxPicture::BoxPicture(std::string_view utf8Text, MessageIcon icon, BoxFont& font)
    : icon_(icon),
      font_(font),
      layout_(layOutBox(codePoints(utf8Text), font.lineHeight(),
                        [&font](char32_t c) { return font.advance(c); })),
      canvas_(layout_.width, layout_.height) {}

void BoxPicture::paint(bool buttonPressed) {
  canvas_.fill({0, 0, layout_.width, layout_.height}, kBody);
  canvas_.fill(layout_.strip, kStrip);
  paintMark();
  int lineTop = layout_.textY;
  for (const BoxLine& line : layout_.lines) {
    int x = layout_.textX;
    for (char32_t c : line.text) x += font_.draw(canvas_, x, lineTop, c, kText);
    lineTop += layout_.lineHeight;
  }
  paintButton(buttonPressed);
}

void BoxPicture::paintMark() {
  const BoxRect& mark = layout_.mark;
  const double cx = mark.x + mark.w / 2.0, cy = mark.y + mark.h / 2.0;
  // Half a pixel less keeps the disc's smoothed edge inside the 32-pixel mark: radius 15.5 about
  // centre (40, 40).
  const double radius = mark.w / 2.0 - 0.5;
  const bool error = icon_ == MessageIcon::Error;
  canvas_.cover(mark, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; },
                error ? kErrorDisc : kInformationDisc);
  if (error) {  // a cross
    // Arms reach 0.45 of the radius each way, about 7 pixels. Points within 1.6 of either diagonal
    // give strokes about 3.2 wide.
    const double arm = radius * 0.45;
    canvas_.cover(mark, [&](double x, double y) {
      return segmentDistance(x, y, cx - arm, cy - arm, cx + arm, cy + arm) <= 1.6 ||
             segmentDistance(x, y, cx - arm, cy + arm, cx + arm, cy - arm) <= 1.6;
    }, kSign);
  } else {  // a small "i"
    canvas_.cover(mark, [&](double x, double y) {
      // A dot of radius 2.3, half a radius above the centre, over a stem from 0.15 of a radius
      // above the centre to half a radius below.
      return std::hypot(x - cx, y - (cy - radius * 0.5)) <= 2.3 ||
             segmentDistance(x, y, cx, cy - radius * 0.15, cx, cy + radius * 0.5) <= 1.9;
    }, kSign);
  }
}

void BoxPicture::paintButton(bool pressed) {
  const BoxRect& button = layout_.button;
  canvas_.fill(button, pressed ? kPressedFace : kButtonFace);
  canvas_.frame(button, pressed ? kPressedEdge : kButtonEdge);
  const std::u32string_view label = U"OK";
  int labelWidth = 0;
  for (char32_t c : label) labelWidth += font_.advance(c);
  // The label is centred by its summed advances; vertically the line box is centred, not the
  // glyphs.
  int x = button.x + (button.w - labelWidth) / 2;
  const int lineTop = button.y + (button.h - font_.lineHeight()) / 2;
  for (char32_t c : label) x += font_.draw(canvas_, x, lineTop, c, kText);
}

}  // namespace orvo::platform
