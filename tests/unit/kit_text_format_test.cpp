// The kit's text before it becomes glyphs: a Shift-JIS format printed with
// its values, cut to the kit's buffer, and converted to UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "kit/text/text_format.h"
#include "support/case_names.h"

namespace orvo::kit {
namespace {

struct FormatCase {
  const char* name;
  std::string sjisFormat;
  double values[kMaxTextValues];
  int count;
  std::string utf8;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  test::printFields(os, c.name, c.sjisFormat, c.utf8);
}

class TextFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(TextFormat, PrintsAndConvertsToUtf8) {
  const FormatCase& c = GetParam();
  TextFormatter formatter;
  EXPECT_EQ(formatter.format(c.sjisFormat.c_str(), c.values, c.count), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormat,
    testing::Values(
        FormatCase{"Score", "Score %.0f", {42}, 1, "Score 42"},
        FormatCase{"WidthAndPrecision", "Time %05.1f", {3.14159}, 1, "Time 003.1"},
        FormatCase{"FiveValues", "%g/%g/%g/%g/%g", {1, 2, 3, 4, 5}, 5, "1/2/3/4/5"},
        FormatCase{"PercentSign", "100%%", {}, 0, "100%"},
        // "得点" (score) in Shift-JIS.
        FormatCase{"Japanese", "\x93\xbe\x93\x5f%.0f", {7}, 1, "得点7"},
        FormatCase{"HalfWidthKana", "\xb1\xb2", {}, 0, "ｱｲ"},
        FormatCase{"StrayLeadByteAtTheEnd", "ab\x82", {}, 0, "ab\xEF\xBF\xBD"},
        FormatCase{"ByteThatStartsNothing", "a\xa0" "b", {}, 0, "a\xEF\xBF\xBD" "b"},
        FormatCase{"LeadByteWithABadTrail", "\x82\x20x", {}, 0, "\xEF\xBF\xBD x"},
        FormatCase{"Empty", "", {}, 0, ""}),
    test::ByNameField{});

TEST(TextFormatCut, ATextLongerThanTheBufferIsCutAtItsLastByte) {
  TextFormatter formatter;
  const double values[] = {1, 2, 3, 4};
  // Four conversions of 999 columns: 3,996 bytes asked for.
  const std::string& text = formatter.format("%999.0f%999.0f%999.0f%999.0f", values, 4);
  ASSERT_EQ(text.size(), kFormattedTextBytes - 1);
  EXPECT_EQ(text[998], '1');
  EXPECT_EQ(text[1997], '2');
  EXPECT_EQ(text.find_first_not_of(' ', 1998), std::string::npos);  // the third is cut
}

TEST(TextFormatCut, ACharacterCutInHalfIsLeftOut) {
  TextFormatter formatter;
  const double zero = 0;
  // 2,046 columns and then "あ" (2 bytes): only its lead byte would fit.
  const std::string& cut = formatter.format("%2046.0f\x82\xa0", &zero, 1);
  EXPECT_EQ(cut.size(), 2046u);
  EXPECT_EQ(cut.find("\xEF\xBF\xBD"), std::string::npos);
  // One column less and the whole character fits.
  const std::string& whole = formatter.format("%2045.0f\x82\xa0", &zero, 1);
  EXPECT_EQ(whole.substr(2045), "あ");
}

TEST(TextFormatValues, OnlyThePassedValuesAreReadTheRestPrintZero) {
  TextFormatter formatter;
  const double one = 1.5;
  // The engine passes no more conversions than values; the kit still reads
  // nothing past the values it was given.
  EXPECT_EQ(formatter.format("%.1f %.1f", &one, 1), "1.5 0.0");
  EXPECT_EQ(formatter.format("%.1f", nullptr, 3), "0.0");
  EXPECT_EQ(formatter.format(nullptr, &one, 1), "");
}

TEST(TextCodePoints, Utf8IsWalkedCharacterByCharacter) {
  const std::string text = "Aé日😀";
  std::size_t at = 0;
  std::u32string got;
  while (at < text.size()) got.push_back(nextCodePoint(text, at));
  EXPECT_EQ(got, U"Aé日😀");
  // A sequence cut at the end stops there.
  const std::string cut = "\xE6\x97";
  at = 0;
  nextCodePoint(cut, at);
  EXPECT_EQ(at, cut.size());
}

}  // namespace
}  // namespace orvo::kit
