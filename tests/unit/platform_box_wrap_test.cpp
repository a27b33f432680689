// Message box text broken into lines, with made-up character widths: Latin
// letters 8 pixels, blanks 4, Japanese characters 16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box_layout.h"

namespace orvo::platform {
namespace {

// Everything from U+1100 up counts as a wide character, so the Japanese text in the cases measures
// 16 per character.
int testWidth(char32_t c) {
  if (c == U' ') return 4;
  return c >= 0x1100 ? 16 : 8;
}

// Widths are dropped so that the cases compare only where lines break.
std::vector<std::u32string> texts(const std::vector<BoxLine>& lines) {
  std::vector<std::u32string> out;
  for (const BoxLine& line : lines) out.push_back(line.text);
  return out;
}

struct WrapCase {
  const char* name;
  std::u32string text;
  int maxWidth;
  std::vector<std::u32string> lines;
};

class BoxTextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(BoxTextWrap, BreaksWhereAReaderExpects) {
  EXPECT_EQ(texts(wrapBoxText(GetParam().text, GetParam().maxWidth, testWidth)), GetParam().lines);
}

// Worked case: "aaaa bbbb " is 8*8+2*4 = 72 pixels and one more letter would pass 80, so "cccc"
// starts the next line. A 40-pixel box holds five Latin letters, so a ten-letter word is cut after
// five.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoxTextWrap,
    testing::Values(
        WrapCase{"FitsOnOneLine", U"OK then", 200, {U"OK then"}},
        WrapCase{"LineFeedsEndLines", U"a\r\nb\n\nc\n", 200, {U"a", U"b", U"", U"c", U""}},
        WrapCase{"LatinBreaksAfterBlanks", U"aaaa bbbb cccc", 80, {U"aaaa bbbb ", U"cccc"}},
        WrapCase{"BlanksNeverStartALine", U"aaaa    bbbb", 40, {U"aaaa    ", U"bbbb"}},
        WrapCase{"JapaneseBreaksBetweenCharacters", U"あいうえお", 48, {U"あいう", U"えお"}},
        WrapCase{"ClosingMarkStaysWithItsCharacter", U"あいう。", 48, {U"あい", U"う。"}},
        WrapCase{"OpeningMarkStaysWithTheNext", U"あい「う」", 48, {U"あい", U"「う」"}},
        WrapCase{"WordWiderThanTheBoxIsCut", U"abcdefghij", 40, {U"abcde", U"fghij"}},
        WrapCase{"LatinWordBeforeJapanese", U"OrvoCORE.ovpkが見つかりません！", 160,
                 {U"OrvoCORE.ovpkが見つ", U"かりません！"}},
        WrapCase{"LaterBreaksAfterACarriedRun", U"あいうえおかきくけこさし", 64,
                 {U"あいうえ", U"おかきく", U"けこさし"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

// The first line holds 72 pixels with its trailing blank, yet its width is 68: the blank is kept
// in the text but not measured.
TEST(BoxTextLines, WidthsLeaveTrailingBlanksOut) {
  const std::vector<BoxLine> lines = wrapBoxText(U"aaaa bbbb cccc", 80, testWidth);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].width, 8 * 8 + 4);
  EXPECT_EQ(lines[1].width, 4 * 8);
}

TEST(BoxLayout, ShortTextsKeepTheSmallestBoxAndLongOnesWidenIt) {
  using M = BoxMeasures;
  const BoxLayout small = layOutBox(U"OK", 22, testWidth);
  EXPECT_EQ(small.width, M::kMinWidth);
  // 440 pixels hold 27 characters of 16 pixels, so 30 characters take two lines. Width adds the
  // 432 text pixels to textX and one margin; height is two margins, two 22-pixel lines and the
  // strip.
  const BoxLayout wide = layOutBox(std::u32string(30, U'あ'), 22, testWidth);
  ASSERT_EQ(wide.lines.size(), 2u);  // 27 characters fit in 440 pixels
  EXPECT_EQ(wide.width, wide.textX + 27 * 16 + M::kMargin);
  EXPECT_EQ(wide.height, M::kMargin + 2 * 22 + M::kMargin + M::kStripHeight);
}

TEST(BoxLayout, TheButtonSitsInTheStripAtTheRight) {
  using M = BoxMeasures;
  // The strip ends at the bottom edge and the button's right edge stops kButtonRight short of the
  // box's right edge.
  const BoxLayout box = layOutBox(U"パッキングが完了しました。", 22, testWidth);
  EXPECT_EQ(box.strip.y + box.strip.h, box.height);
  EXPECT_EQ(box.button.x + box.button.w, box.width - M::kButtonRight);
  EXPECT_GE(box.button.y, box.strip.y);
  EXPECT_LE(box.button.y + box.button.h, box.height);
  // One line sits level with the mark.
  EXPECT_EQ(box.textY + 22 / 2, box.mark.y + box.mark.h / 2);
}

}  // namespace
}  // namespace orvo::platform
