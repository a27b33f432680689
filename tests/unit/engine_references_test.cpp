// Operand words, references and the bounded scan that takes lines apart.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/references.h"
#include "engine/scan.h"
#include "engine_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

// --- The scan ----------------------------------------------------------------

TEST(Scan, BlanksInTheFormatMatchAnyRunOfWhiteSpaceOrNone) {
  char a[128] = "old", b[128] = "old", c[128] = "old";
  // The blanks around "+" in the format also match the missing blank in "+:3:", and the return
  // value counts the three filled fields.
  EXPECT_EQ(scanText(":1: = :2: +:3:", "%s = %s + %s", {a, b, c}), 3);
  EXPECT_STREQ(c, ":3:");
  EXPECT_EQ(scanText(":1:\t=\t\t5", "%s = %s", {a, b}), 2);
  EXPECT_STREQ(b, "5");
}

TEST(Scan, FieldsAfterAMismatchKeepTheirOldValue) {
  char a[128] = "old", b[128] = "old", c[128] = "old";
  // %s takes "+5" whole, so the format's "+" meets the end of the text and the scan stops after
  // two fields.
  EXPECT_EQ(scanText(":1: = +5", "%s = %s + %s", {a, b, c}), 2);
  EXPECT_STREQ(b, "+5");
  EXPECT_STREQ(c, "old");
  // The keyword must start the text.
  EXPECT_EQ(scanText(" double :1: = 3", "double %s = %lf", {a, b}), 0);
  EXPECT_STREQ(a, ":1:");
}

TEST(Scan, WordsAreCutToTheirBufferAndTheRestIsPassedOver) {
  std::string longWord(300, 'w');
  char word[128] = {};
  int number = 0;
  // The 300-letter word fills 127 bytes plus the terminator; the other 173 letters are skipped, so
  // %d still reads 7.
  EXPECT_EQ(scanText((longWord + " 7").c_str(), "%s %d", {word, number}), 2);
  EXPECT_EQ(std::strlen(word), 127u);
  EXPECT_EQ(number, 7);
}

struct NumberCase {
  const char* text;
  bool scans;
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { printFields(os, c.text, c.scans, c.value); }

class ScanNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScanNumber, ReadsDecimalNumbersOnly) {
  const NumberCase& c = GetParam();
  // -99 marks an untouched slot: a failed scan must leave it and a successful one must replace it.
  double slot = -99.0;
  EXPECT_EQ(scanNumber(c.text, slot), c.scans) << c.text;
  if (c.scans) {
    EXPECT_EQ(slot, c.value) << c.text;
  } else {
    EXPECT_EQ(slot, -99.0) << c.text;
  }
}

// Reading stops at the first byte that cannot continue the number: "1e3x" gives 1000, "1e" 1, "2;"
// 2 and "0x10" 0; overflow gives HUGE_VAL; inf, nan, a lone sign or point, and a reference are
// refused.
INSTANTIATE_TEST_SUITE_P(Forms, ScanNumber,
                         ::testing::Values(NumberCase{"5", true, 5.0}, NumberCase{"-5", true, -5.0},
                                           NumberCase{"+2.5", true, 2.5},
                                           NumberCase{".5", true, 0.5}, NumberCase{"5.", true, 5.0},
                                           NumberCase{"  1e3x", true, 1000.0},
                                           NumberCase{"1e", true, 1.0}, NumberCase{"2;", true, 2.0},
                                           NumberCase{"0x10", true, 0.0},
                                           NumberCase{"1e999", true, HUGE_VAL},
                                           NumberCase{"abc", false, 0}, NumberCase{".", false, 0},
                                           NumberCase{"-", false, 0}, NumberCase{"inf", false, 0},
                                           NumberCase{"nan", false, 0}, NumberCase{"", false, 0},
                                           NumberCase{":2:", false, 0}),
                         numberedBy([](const NumberCase& c) { return c.text; }));

TEST(Scan, IntegersClampAndTruncationFollowsTheProcessor) {
  int value = 0;
  // Values past the int range clamp to its limit and still count as read.
  EXPECT_TRUE(scanInt("99999999999", value));
  EXPECT_EQ(value, std::numeric_limits<int>::max());
  EXPECT_TRUE(scanInt("-2147483648", value));
  EXPECT_EQ(value, std::numeric_limits<int>::min());
  // Fractions are dropped toward zero; 3e10, past the int range, and NaN both give the int
  // minimum.
  EXPECT_EQ(truncToInt(2.9), 2);
  EXPECT_EQ(truncToInt(-0.5), 0);
  EXPECT_EQ(truncToInt(-2.7), -2);
  EXPECT_EQ(truncToInt(3e10), std::numeric_limits<int>::min());
  EXPECT_EQ(truncToInt(std::nan("")), std::numeric_limits<int>::min());
}

// --- The reference parse -----------------------------------------------------

struct ParseCase {
  // vn and din are the variable and element expected at position 1, and after is the word as the
  // parse rewrites it.
  const char* word;
  int vn;
  int din;
  const char* after;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  printFields(os, c.word, c.vn, c.din, c.after);
}

class NumberRefParse : public EngineTest, public ::testing::WithParamInterface<ParseCase> {};

// Position 1 holds variable 99, element 77 and index text "4" from an earlier
// parse; variable 2 holds 2.9 and variable 5 holds 7.9.
TEST_P(NumberRefParse, FillsPositionFromTheWord) {
  const ParseCase& c = GetParam();
  OperandState& o = engine.ops;
  o.vn[1] = 99;
  o.din[1] = 77;
  std::strcpy(o.dins[1], "4");
  num(2) = 2.9;
  num(5) = 7.9;
  std::strcpy(o.var[1], c.word);
  parseNumberRef(engine, 1);
  EXPECT_EQ(o.vn[1], c.vn) << c.word;
  EXPECT_EQ(o.din[1], c.din) << c.word;
  EXPECT_STREQ(o.var[1], c.after);
}

// ":3:[:5:[4]]" reads element 0 of variable 5, 7.9 cut to 7; a word without a leading ":" keeps vn
// 99; a non-numeric index keeps din 77; "x]" takes the stale index text "4"; each rewrite puts a
// blank before "]".
INSTANTIATE_TEST_SUITE_P(
    Words, NumberRefParse,
    ::testing::Values(ParseCase{":3:", 3, 0, ":3:"}, ParseCase{":3:[5]", 3, 5, ":3:[5 ]"},
                      ParseCase{":3:[:2:]", 3, 2, ":3:[:2: ]"},
                      ParseCase{":3:[:5:[4]]", 3, 7, ":3:[:5:[4 ]]"}, ParseCase{":3", 3, 0, ":3"},
                      ParseCase{"5", 99, 0, "5"}, ParseCase{"3:", 99, 0, "3:"},
                      ParseCase{":3:[abc]", 3, 77, ":3:[abc ]"}, ParseCase{"x]", 99, 4, "x ]"},
                      ParseCase{":3:[+5]", 3, 5, ":3:[+5 ]"},
                      ParseCase{":3:[05]", 3, 5, ":3:[05 ]"},
                      ParseCase{":3:[5x]", 3, 5, ":3:[5x ]"}),
    numberedBy([](const ParseCase& c) { return c.word; }));

// -0.5 truncates to element 0, and dimn records variable 2, the one that held the index.
TEST_F(EngineTest, IndexVariableIsTruncatedTowardZero) {
  num(2) = -0.5;
  std::strcpy(engine.ops.var[0], ":3:[:2:]");
  parseNumberRef(engine, 0);
  EXPECT_EQ(engine.ops.din[0], 0);
  EXPECT_EQ(engine.ops.dimn, 2);
}

// A text reference's index is numeric: "[:5:]" reads 3.0 from number variable 5.
TEST_F(EngineTest, TextReferencesTakeTheirIndexFromNumbers) {
  num(5) = 3.0;
  std::strcpy(engine.ops.var[2], "'1'[:5:]");
  parseTextRef(engine, 2);
  EXPECT_EQ(engine.ops.vn[2], 1);
  EXPECT_EQ(engine.ops.din[2], 3);
  std::strcpy(engine.ops.var[2], "'4'[2]");
  parseTextRef(engine, 2);
  EXPECT_EQ(engine.ops.vn[2], 4);
  EXPECT_EQ(engine.ops.din[2], 2);
}

TEST_F(EngineTest, AFullWordWithABracketStaysInsideItsBuffer) {
  // At 127 bytes the word has no room to grow, so the blank otherwise put before "]" is not added;
  // variable 3 is still read.
  std::string word = ":3:[" + std::string(122, '1') + "]";
  ASSERT_EQ(word.size(), 127u);
  std::strcpy(engine.ops.var[0], word.c_str());
  parseNumberRef(engine, 0);
  EXPECT_EQ(std::strlen(engine.ops.var[0]), 127u);
  EXPECT_EQ(engine.ops.vn[0], 3);
}

// --- Bounds --------------------------------------------------------------------

TEST_F(EngineTest, ReferencesOutsideTheStoresReadZeroDropWritesAndWarnOncePerLine) {
  setScript({":1: = :301:", ":2: = 4", ":0: = 9", ":3: = :1:[1000] :4: += :1:[-1]", ":5:[:6:] = 1"});
  num(1) = 8.0;
  num(6) = std::nan("");
  runLines();
  EXPECT_EQ(num(1), 0.0);  // read of variable 301 gives 0
  EXPECT_EQ(num(2), 4.0);
  EXPECT_EQ(num(3), 0.0);
  EXPECT_EQ(num(5), 0.0);  // a NaN index addresses nothing
  EXPECT_EQ(warnings(),
            "orvorun: line 1: a variable reference lies outside the variable stores (reads give 0, "
            "writes are dropped)\n"
            "orvorun: line 3: a variable reference lies outside the variable stores (reads give 0, "
            "writes are dropped)\n"
            "orvorun: line 4: a variable reference lies outside the variable stores (reads give 0, "
            "writes are dropped)\n"
            "orvorun: line 5: a variable reference lies outside the variable stores (reads give 0, "
            "writes are dropped)\n");
  // Another pass over the same lines adds no warning, so the total stays at four.
  runLines();  // the next frame warns about none of them again
  std::string all = warnings();
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4);
}

}  // namespace
}  // namespace orvo::test
