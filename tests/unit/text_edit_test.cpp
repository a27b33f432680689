/*
 * Checks in-place edits of NUL-terminated text in fixed buffers: replacement and removal that go
 * left to right and never rescan their own output, growth that is cut at the buffer's size, escape
 * pairs turned into punctuation, and cuts that never split a Shift-JIS double-byte character.
 */
#include "engine/text_edit.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace orvo {
namespace {

struct ReplaceCase {
  const char* text;
  const char* search;
  const char* replacement;
  const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  // All four strings are printed, so a failing case shows its input and its expectation.
  test::printFields(os, c.text, c.search, c.replacement, c.expected);
}

class ReplaceAllTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesLeftToRightWithoutRescanning) {
  const ReplaceCase& c = GetParam();
  // The zeroed 64 bytes hold every case's text with room to grow.
  char buf[64] = {};
  std::strcpy(buf, c.text);
  replaceAll(buf, sizeof buf, c.search, c.replacement);
  EXPECT_STREQ(buf, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    testing::Values(ReplaceCase{"abc", "b", "bb", "abbc"},  // inserted text is not rescanned
                    ReplaceCase{"aaa", "aa", "b", "ba"},    // non-overlapping, leftmost first
                    ReplaceCase{"xyz", "q", "r", "xyz"},    // no occurrence
                    ReplaceCase{"abc", "", "Z", "abc"},     // empty search ends, changes nothing
                    ReplaceCase{"a-b-c", "-", "", "abc"},   // shrinking
                    ReplaceCase{"GRAPH x GRAPH ", "GRAPH ", "graph ", "graph x graph "}),
    test::numberedBy([](const ReplaceCase& c) { return std::string(c.search) + " in " + c.text; }));

TEST(ReplaceAllTest, GrowthIsCutInsideTheBuffer) {
  char buf[8] = "aaaa";
  // "aaaa" would grow to 8 characters, "xyxyxyxy", but the 8-byte buffer holds 7 plus the NUL, so
  // the last 'y' is lost.
  replaceAll(buf, sizeof buf, "a", "xy");
  EXPECT_STREQ(buf, "xyxyxyx");
}

TEST(ReplaceFirstTest, InsertsBeforeLastBracketOrReturnsNull) {
  char ref[32] = ":3:[:2:]";
  ASSERT_NE(replaceFirst(ref, sizeof ref, "]", " ]"), nullptr);
  EXPECT_STREQ(ref, ":3:[:2: ]");

  char plain[32] = ":3:";
  EXPECT_EQ(replaceFirst(plain, sizeof plain, "]", " ]"), nullptr);
  EXPECT_STREQ(plain, ":3:");

  char empty[32] = "abc";
  // An empty search matches at the start here, so X goes in front, unlike replaceAll, which
  // changes nothing.
  replaceFirst(empty, sizeof empty, "", "X");
  EXPECT_STREQ(empty, "Xabc");
}

TEST(RemoveAllTest, DeletesEveryOccurrenceInPlace) {
  char a[16] = "a;;b";
  removeAll(a, ";");
  EXPECT_STREQ(a, "ab");
  char b[16] = "f(x);";
  removeAll(b, ");");
  EXPECT_STREQ(b, "f(x");
  char c[16] = "##if(x)";
  removeAll(c, "#");
  EXPECT_STREQ(c, "if(x)");
  // What a deletion joins is not searched again.
  char d[16] = ")));;";
  // The first ");" is at offsets 2 and 3; removing it gives "));", whose new ");" at offsets 1 and
  // 2 is not searched again.
  removeAll(d, ");");
  EXPECT_STREQ(d, "));");
}

TEST(FormatEscapesTest, TurnsEscapesIntoBlankParenthesesAndComma) {
  char t[64] = "a--b>>c<<d\\\\e";
  formatEscapes(t);
  // "--" becomes a blank, ">>" becomes ")", "<<" becomes "(", and a doubled backslash becomes ",".
  EXPECT_STREQ(t, "a b)c(d,e");
  // A Shift-JIS character whose trail byte is 0x5C counts as a backslash.
  char sjis[8] = "\x95\x5c\x5c";
  formatEscapes(sjis);
  EXPECT_STREQ(sjis, "\x95,");
}

TEST(CutShiftJisTest, NeverSplitsADoubleByteCharacter) {
  char t[16] = "ab\x82\xa0" "c";
  cutShiftJis(t, 3);
  EXPECT_STREQ(t, "ab");
  char u[16] = "ab\x82\xa0" "c";
  // Four bytes end exactly after the character, so all of it is kept.
  cutShiftJis(u, 4);
  EXPECT_STREQ(u, "ab\x82\xa0");
}

}  // namespace
}  // namespace orvo
