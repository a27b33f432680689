#pragma once
// Where everything of a message box lies: the text broken into lines that
// fit the box, the mark, the button strip. Pure arithmetic on character
// widths, so it is the same on every display.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::platform {

// Width in pixels of one character as the box's font draws it.
using CharWidth = std::function<int(char32_t)>;

struct BoxLine {
  std::u32string text;
  int width = 0;  // trailing blanks not counted
};

// Breaks a text into lines no wider than `maxWidth` where it can: at line
// feeds, after blanks, and between Japanese characters, but never before a
// closing mark ("。", "、", "）" …) nor after an opening one ("「", "（" …).
// A run of characters without a break that is wider than the box is cut
// where it reaches the edge. Carriage returns are ignored.
std::vector<BoxLine> wrapBoxText(std::u32string_view text, int maxWidth, const CharWidth& width);

// UTF-8 (already checked) to code points.
std::u32string codePoints(std::string_view utf8);

struct BoxRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The box's fixed measures, in pixels.
struct BoxMeasures {
  static constexpr int kMargin = 24;          // around the text and the mark
  static constexpr int kMarkSize = 32;
  static constexpr int kMarkGap = 16;         // between the mark and the text
  static constexpr int kMaxTextWidth = 440;
  static constexpr int kMinWidth = 260;
  static constexpr int kStripHeight = 48;     // the button's strip at the bottom
  static constexpr int kButtonWidth = 88;
  static constexpr int kButtonHeight = 28;
  static constexpr int kButtonRight = 12;     // from the button to the box's right edge
};

struct BoxLayout {
  int width = 0, height = 0;
  std::vector<BoxLine> lines;
  int lineHeight = 0;
  int textX = 0, textY = 0;  // top left of the first line
  BoxRect mark;              // the error or information mark
  BoxRect strip;
  BoxRect button;
};

BoxLayout layOutBox(std::u32string_view text, int lineHeight, const CharWidth& width);

}  // namespace orvo::platform
