/*
 * Turns a message's code points into wrapped lines and then into the box's rectangles. wrapBoxText
 * drops carriage returns and sends each paragraph between line feeds through wrapParagraph.
 * wrapParagraph fills a line greedily while remembering the last point where mayBreakBetween
 * allows a break. layOutBox sizes the box from the widest line and the line count. codePoints
 * supplies its input from UTF-8.
 */
#include "platform/message_box_layout.h"

#include <algorithm>

#include "platform/codepage.h"

namespace orvo::platform {
namespace {

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Japanese (and other wide) characters: a line may break on either side.
bool isWide(char32_t c) { return c >= 0x1100 && !isBlank(c); }

// Marks that close a phrase stay with the character before them.
bool closesPhrase(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！゛゜ヽヾゝゞ々ー）］｝」』】〕〉》〙〗…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
      U",.:;?!)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that open a phrase stay with the character after them.
bool opensPhrase(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（［｛「『【〔〈《〘〖([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// May a line end between `before` and `after`?
bool mayBreakBetween(char32_t before, char32_t after) {
  // No break before a blank, so blanks stay at a line's end, where makeLine leaves them out of its
  // width.
  if (isBlank(after) || closesPhrase(after) || opensPhrase(before)) return false;
  return isBlank(before) || isWide(before) || isWide(after);
}

int widthOf(std::u32string_view text, const CharWidth& width) {
  int sum = 0;
  for (char32_t c : text) sum += width(c);
  return sum;
}

// The stored text keeps trailing blanks; only the width drops them.
BoxLine makeLine(std::u32string_view text, const CharWidth& width) {
  std::u32string_view shown = text;
  while (!shown.empty() && isBlank(shown.back())) shown.remove_suffix(1);
  return BoxLine{std::u32string(text), widthOf(shown, width)};
}

// One paragraph (no line feeds) into lines.
void wrapParagraph(std::u32string_view text, int maxWidth, const CharWidth& width,
                   std::vector<BoxLine>& lines) {
  size_t start = 0;
  size_t lastBreak = 0;  // 0: no break since `start`
  int used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The break point is found before the width test, so a break just before the overflowing
    // character can still be taken.
    if (i > start && mayBreakBetween(text[i - 1], text[i])) lastBreak = i;
    const int w = width(text[i]);
    // A line's first character is always taken, even when wider than maxWidth, and a blank never
    // forces a line end.
    if (used + w <= maxWidth || i == start || isBlank(text[i])) {
      used += w;
      continue;
    }
    // Without a break since start, the run is cut right before the overflowing character. Example,
    // maxWidth 40, each width 16, "あいう": あ and い use 32; う would make 48, so the line ends at
    // lastBreak 2, after い.
    const size_t end = lastBreak > start ? lastBreak : i;
    lines.push_back(makeLine(text.substr(start, end - start), width));
    start = end;
    lastBreak = 0;
    // Break points between the new start and i are found again, since lastBreak was cleared.
    for (size_t j = start + 1; j <= i; ++j) {
      if (mayBreakBetween(text[j - 1], text[j])) lastBreak = j;
    }
    // Counts the carried characters through i, so scanning goes on as if they had just been added;
    // in the example, 16 for う.
    used = widthOf(text.substr(start, i + 1 - start), width);
  }
  // The rest, even when empty, becomes the last line, so an empty paragraph still gives one blank
  // line.
  lines.push_back(makeLine(text.substr(start), width));
}

}  // namespace

std::vector<BoxLine> wrapBoxText(std::u32string_view text, int maxWidth, const CharWidth& width) {
  std::u32string plain;
  plain.reserve(text.size());
  for (char32_t c : text) {
    if (c != U'\r') plain += c;
  }
  std::vector<BoxLine> lines;
  std::u32string_view rest = plain;
  while (true) {
    // A trailing line feed leaves an empty rest, which is wrapped once more into an empty line.
    const size_t feed = rest.find(U'\n');
    wrapParagraph(rest.substr(0, feed), maxWidth, width, lines);
    if (feed == std::u32string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  return lines;
}

std::u32string codePoints(std::string_view utf8) {
  std::string wide;
  convertText(utf8, kUtf8, kUtf32Le, wide);
  std::u32string out;
  // The converted bytes are read 4 at a time, lowest byte first; bytes after the last whole 4 are
  // ignored.
  for (size_t i = 0; i + 4 <= wide.size(); i += 4) {
    out += static_cast<char32_t>(static_cast<unsigned char>(wide[i]) |
                                 static_cast<unsigned char>(wide[i + 1]) << 8 |
                                 static_cast<unsigned char>(wide[i + 2]) << 16 |
                                 static_cast<unsigned char>(wide[i + 3]) << 24);
  }
  return out;
}

BoxLayout layOutBox(std::u32string_view text, int lineHeight, const CharWidth& width) {
  using M = BoxMeasures;
  BoxLayout box;
  box.lines = wrapBoxText(text, M::kMaxTextWidth, width);
  box.lineHeight = lineHeight;
  int textWidth = 0;
  for (const BoxLine& line : box.lines) textWidth = std::max(textWidth, line.width);
  const int textHeight = lineHeight * static_cast<int>(box.lines.size());
  const int bodyHeight = std::max(M::kMarkSize, textHeight);

  box.mark = {M::kMargin, M::kMargin, M::kMarkSize, M::kMarkSize};
  box.textX = M::kMargin + M::kMarkSize + M::kMarkGap;
  // A short text sits level with the mark; a long one starts at its top.
  box.textY = M::kMargin + (bodyHeight - textHeight) / 2;
  // Text 100 wide: textX 72, and 72 + 100 + 24 = 196 is raised to kMinWidth 260.
  box.width = std::max(M::kMinWidth, box.textX + textWidth + M::kMargin);
  box.height = M::kMargin + bodyHeight + M::kMargin + M::kStripHeight;
  box.strip = {0, box.height - M::kStripHeight, box.width, M::kStripHeight};
  // The button ends kButtonRight short of the right edge and is centred in the strip, strip.y +
  // (48 - 28) / 2 = strip.y + 10.
  box.button = {box.width - M::kButtonRight - M::kButtonWidth,
                box.strip.y + (M::kStripHeight - M::kButtonHeight) / 2, M::kButtonWidth,
                M::kButtonHeight};
  return box;
}

}  // namespace orvo::platform
