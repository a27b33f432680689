// Text built-ins: editing text elements, printing and scanning numbers
// through script formats, and conversions between texts and numbers.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fixture adds a helper that installs lines and runs them as one frame, plus a conversion for
// comparing stored text.
class TextBuiltin : public EngineTest {
 protected:
  // Runs the lines as live frame lines run them: statements, then built-ins.
  void frame(const std::vector<std::string>& lines) {
    setScript(lines);
    frameLines();
  }
  // Stored texts are converted with platform::sjisToUtf8, so expectations that hold "あ" can be
  // written as UTF-8 literals.
  std::string utf8(const char* sjis) const { return platform::sjisToUtf8(sjis); }
};

// --- $41 replace, $43 remove ------------------------------------------------------

struct EditCase {
  const char* name;
  const char* target;   // text variable 1 before
  const char* source2;  // text variable 2 (a search or pattern given as '2')
  // line is the single script line run in one frame.
  const char* line;
  const char* expected;  // text variable 1 after
};

void PrintTo(const EditCase& c, std::ostream* os) {
  printFields(os, c.name, c.target, c.source2, c.line, c.expected);
}

class Edit : public TextBuiltin, public ::testing::WithParamInterface<EditCase> {};

// Runs the case line once and compares element 0 of text 1 afterwards.
TEST_P(Edit, ChangesTheTargetElement) {
  const EditCase& c = GetParam();
  setText(1, c.target);
  setText(2, c.source2);
  frame({c.line});
  EXPECT_STREQ(text(1), c.expected);
}

// Replacing "a" with "aa" gives "baanaanaa" because the search resumes after each inserted text.
// Removing "ab" from "aabb" leaves "ab" because the match formed by the join is not searched
// again. A reference to the target itself replaces or removes all of it, an empty pattern leaves
// the target unchanged, and growth past the element is cut.
INSTANTIATE_TEST_SUITE_P(
    Examples, Edit,
    ::testing::Values(
        EditCase{"ReplaceEvery", "banana", "", "'1' = $41(a ,b )", "bbnbnb"},
        EditCase{"InsertedTextIsNotSearchedAgain", "banana", "", "'1' = $41(a ,aa )", "baanaanaa"},
        EditCase{"VariableSearchIsTheWholeElement", "one two three", "two thr",
                 "'1' = $41('2' ,X )", "one Xee"},
        EditCase{"VariableReplacementIsTheWholeElement", "a-b", "x y", "'1' = $41(- ,'2' )",
                 "ax yb"},
        EditCase{"SearchIsTheTargetItself", "abc", "", "'1' = $41('1' ,z )", "z"},
        EditCase{"EmptySearchIsRefused", "keep", "", "'1' = $41('2' ,z )", "keep"},
        EditCase{"GrowthIsCutAtTheElement", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "",
                 "'1' = $41(a ,ab )",
                 "abababababababababababababababababababababababababababababababa"},
        EditCase{"RemoveEvery", "aaa", "", "'1' = $43(a )", ""},
        EditCase{"RemoveResumesAtTheCut", "aabb", "", "'1' = $43(ab )", "ab"},
        EditCase{"RemoveVariablePattern", "a b a b", " b", "'1' = $43('2' )", "a a"},
        EditCase{"RemoveTheTargetItself", "abc", "", "'1' = $43('1' )", ""},
        EditCase{"EmptyPatternIsRefused", "keep", "", "'1' = $43('2' )", "keep"},
        // Literal words are parsed as references too: the parse puts a blank
        // before a "]", and a literal search is then its first word while a
        // literal pattern is the whole word.
        EditCase{"LiteralSearchIsItsFirstWordAfterTheParse", "ax]x", "", "'1' = $41(x] ,y )",
                 "ay]y"},
        EditCase{"LiteralReplacementIsItsFirstWordAfterTheParse", "ab", "", "'1' = $41(b ,c]d )",
                 "ac"},
        EditCase{"LiteralPatternKeepsTheBlankOfTheParse", "ab ]c", "", "'1' = $43(b] )", "ac"}),
    ByNameField());

// Each "あ" takes two bytes of the element, so the 32nd would end past its room; the replacement
// stops at 31 characters rather than storing half of one.
TEST_F(TextBuiltin, ReplacementIsNeverCutInsideACharacter) {
  setText(1, std::string(32, 'x').c_str());
  frame({"'1' = $41(x ,あ )"});
  std::string expected;
  for (int i = 0; i < 31; ++i) expected += "あ";
  EXPECT_EQ(utf8(text(1)), expected);  // 62 bytes: the 32nd character would not fit
}

// Without an apostrophe, the target is the last text row seen, here row 4 from the first line.
TEST_F(TextBuiltin, TargetWithoutApostropheUsesTheLastTextRow) {
  frame({"'4' = abc", "x = $41(a ,b )"});
  EXPECT_STREQ(text(4), "bbc");
}

// The first line uses element 4 of text 2 and element 5 of text 3, which gives "bzb". The second
// line has a single literal, so din[2] still holds 5. A frame of literal words then resets both
// positions to 0, and a literal number in $45 resets din[1], which was set to 4 by hand.
TEST_F(TextBuiltin, LiteralWordsResetTheElementsOfTheirPositions) {
  setText(2, "a", 4);
  setText(3, "z", 5);
  setText(1, "bab");
  frame({"'1' = $41('2'[4] ,'3'[5] )", "'6' = $43(q )"});
  EXPECT_STREQ(text(1), "bzb");
  EXPECT_EQ(engine.ops.din[2], 5);
  frame({"'1' = $41(a ,b )", "'6' = $43(q )"});
  EXPECT_EQ(engine.ops.din[1], 0);
  EXPECT_EQ(engine.ops.din[2], 0);
  engine.ops.din[1] = 4;
  frame({":2: = $45(3.5 )"});
  EXPECT_EQ(engine.ops.din[1], 0);
}

// After $41, words 3 and 4 of var are empty, whatever they held before.
TEST_F(TextBuiltin, ReplaceEmptiesWordsThreeAndFour) {
  std::strcpy(engine.ops.var[3], "old");
  std::strcpy(engine.ops.var[4], "old");
  setText(1, "a");
  frame({"'1' = $41(a ,b )"});
  EXPECT_STREQ(engine.ops.var[3], "");
  EXPECT_STREQ(engine.ops.var[4], "");
}

// --- $42 formatted print -----------------------------------------------------------

struct PrintCase {
  const char* name;
  const char* format;
  // values holds the five script values, separated by " ,".
  const char* values;
  const char* expected;
};

void PrintTo(const PrintCase& c, std::ostream* os) {
  printFields(os, c.name, c.format, c.values, c.expected);
}

class Print : public TextBuiltin, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(Print, PrintsTheCheckedFormat) {
  const PrintCase& c = GetParam();
  // The case's format and values are joined into one "'1' = $42(" line.
  frame({std::string("'1' = $42(") + c.format + " ," + c.values + " )"});
  EXPECT_EQ(utf8(text(1)), c.expected);
}

// "--" prints as a blank and "<<" and ">>" as parentheses. The "\\\\" in this source, which is two
// backslashes in the script, prints as a comma. Neutralised conversions print as written, and
// "%y%g" shows that a refused conversion does not shift the values: %g still takes 7.
INSTANTIATE_TEST_SUITE_P(
    Formats, Print,
    ::testing::Values(PrintCase{"Escapes", "%.1f--%.1f", "1.5 ,2 ,0 ,0 ,0", "1.5 2.0"},
                      PrintCase{"Parentheses", "<<%g>>", "3 ,0 ,0 ,0 ,0", "(3)"},
                      PrintCase{"Comma", "%g\\\\%g", "1 ,2 ,0 ,0 ,0", "1,2"},
                      PrintCase{"FlagsWidthPrecision", "%+08.3e|%-6g|%#.0f|%lf", "1.5 ,2 ,3 ,4 ,0",
                                "+1.500e+00|2     |3.|4.000000"},
                      PrintCase{"Percent", "100%%", "0 ,0 ,0 ,0 ,0", "100%"},
                      PrintCase{"FiveValues", "%g%g%g%g%g", "1 ,2 ,3 ,4 ,5", "12345"},
                      // Conversions that take no double, or that would read past the five
                      // values, print as the text they are.
                      PrintCase{"SixthConversion", "%g%g%g%g%g%g", "1 ,2 ,3 ,4 ,5", "12345%g"},
                      PrintCase{"NoDoubleKinds", "%d%s%n%c%x%p", "1 ,0 ,0 ,0 ,0", "%d%s%n%c%x%p"},
                      PrintCase{"StarWidth", "%*f", "1 ,0 ,0 ,0 ,0", "%*f"},
                      PrintCase{"Positional", "%2$f", "1 ,0 ,0 ,0 ,0", "%2$f"},
                      PrintCase{"LongDouble", "%Lf", "1 ,0 ,0 ,0 ,0", "%Lf"},
                      PrintCase{"HugePrecision", "%.1000f", "1 ,0 ,0 ,0 ,0", "%.1000f"},
                      PrintCase{"TrailingPercent", "a%", "0 ,0 ,0 ,0 ,0", "a%"},
                      PrintCase{"NeutralisedThenValid", "%y%g", "7 ,0 ,0 ,0 ,0", "%y7"}),
    ByNameField());

// The element holds 63 bytes, so "%.70f" is cut to "1." and 61 zeros. With 62 digits, the two-byte
// "あ" would need bytes 63 and 64, so it is dropped whole; with 61 digits it fits exactly.
TEST_F(TextBuiltin, PrintIsCutAtTheElementWithoutSplittingACharacter) {
  frame({"'1' = $42(%.70f ,1 ,0 ,0 ,0 ,0 )", "'2' = $42(%062.0fあ ,1 ,0 ,0 ,0 ,0 )",
         "'3' = $42(%061.0fあ ,1 ,0 ,0 ,0 ,0 )"});
  EXPECT_EQ(std::string(text(1)), "1." + std::string(61, '0'));
  EXPECT_EQ(utf8(text(2)), std::string(61, '0') + "1");
  EXPECT_EQ(utf8(text(3)), std::string(60, '0') + "1あ");
}

// The format is text 3 up to its first blank, with "--" as a blank. The value comes from element 2
// of variable 4, so 2.5 prints as "2.50 apples".
TEST_F(TextBuiltin, PrintTakesItsFormatFromAVariableAndValuesFromReferences) {
  setText(3, "%.2f--apples rest");
  num(4, 2) = 2.5;
  frame({"'1' = $42('3' ,:4:[2] ,0 ,0 ,0 ,0 )"});
  EXPECT_STREQ(text(1), "2.50 apples");
}

// "x =" takes its row from ops.vn[0] as already resolved, so a 5 there sends the result to text 5.
TEST_F(TextBuiltin, PrintTargetIsUsedAsResolvedWithoutItsSymbol) {
  engine.ops.vn[0] = 5;
  frame({"x = $42(%g ,6 ,0 ,0 ,0 ,0 )"});
  EXPECT_STREQ(text(5), "6");
}

// --- $44 formatted scan --------------------------------------------------------------

struct ScanCase {
  const char* name;
  const char* source;
  const char* format;
  std::vector<double> expected;  // variables 5 to 9; each starts at -1
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  printFields(os, c.name, c.source, c.format, c.expected);
}

class Scan : public TextBuiltin, public ::testing::WithParamInterface<ScanCase> {};

// Targets :5: to :9: all start at -1, so any target still at -1 was not stored.
TEST_P(Scan, StoresOnlyWhatTheCheckedFormatConverts) {
  const ScanCase& c = GetParam();
  setText(1, c.source);
  for (int v = 5; v <= 9; ++v) num(v) = -1.0;
  frame({std::string("$44('1' ,") + c.format + " ,:5: ,:6: ,:7: ,:8: ,:9: )"});
  for (int v = 5; v <= 9; ++v) EXPECT_EQ(num(v), c.expected[v - 5]) << ":" << v << ":";
}

// "%3lf" reads 123 and then 45. Suppressed %*s, %*d and sets skip input without using a target. A
// sixth conversion, a %d, %n or unclosed set, or a float %f ends the scan, so later targets keep
// -1 even when the source has more numbers.
INSTANTIATE_TEST_SUITE_P(
    Formats, Scan,
    ::testing::Values(
        ScanCase{"TwoNumbers", "12 34", "%lf--%lf", {12, 34, -1, -1, -1}},
        ScanCase{"PlainTextBetween", "x1.5,y2", "x%lf\\\\y%lf", {1.5, 2, -1, -1, -1}},
        ScanCase{"Width", "12345", "%3lf%lf", {123, 45, -1, -1, -1}},
        ScanCase{"Suppressed", "abc 7.5 8 9", "%*s--%lf--%*d--%lf", {7.5, 9, -1, -1, -1}},
        ScanCase{"SuppressedSet", "abc42", "%*[a-z]%lf", {42, -1, -1, -1, -1}},
        ScanCase{"SixthConversionStops", "1 2 3 4 5 6", "%lf%lf%lf%lf%lf%lf", {1, 2, 3, 4, 5}},
        ScanCase{"IntConversionStops", "1 2", "%lf--%d--%lf", {1, -1, -1, -1, -1}},
        ScanCase{"StringConversionStops", "a 2", "%s--%lf", {-1, -1, -1, -1, -1}},
        ScanCase{"FloatTargetStops", "1 2", "%f--%lf", {-1, -1, -1, -1, -1}},
        ScanCase{"CountStops", "1 2", "%lf%n%lf", {1, -1, -1, -1, -1}},
        ScanCase{"UnclosedSetStops", "a1", "%*[a%lf", {-1, -1, -1, -1, -1}},
        ScanCase{"NoMatch", "abc", "%lf", {-1, -1, -1, -1, -1}},
        ScanCase{"EmptySource", "", "%lf", {-1, -1, -1, -1, -1}}),
    ByNameField());

// --- $45 $46 text to number, $47 number to text, $48 truncation ----------------------

struct NumberCase {
  const char* name;
  const char* line;
  double expected;  // variable 2 after; `val` starts at 7.6
};

void PrintTo(const NumberCase& c, std::ostream* os) { printFields(os, c.name, c.line, c.expected); }

class ToNumber : public TextBuiltin, public ::testing::WithParamInterface<NumberCase> {};

// Text 1 starts with blanks and ends in letters, so reading '1' shows that leading blanks are
// skipped and trailing text is ignored.
TEST_P(ToNumber, StoresTheNumber) {
  setText(1, "  3.9abc");
  engine.ops.val = 7.6;
  frame({GetParam().line});
  EXPECT_EQ(num(2), GetParam().expected);
}

// $45 and $48 truncate toward zero, so 3.9 gives 3 and -3.9 gives -3. With no number they keep val
// truncated, 7.6 giving 7, while $46 keeps 7.6. Values beyond the int range, such as 5e9 and 3e10,
// become -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Examples, ToNumber,
    ::testing::Values(NumberCase{"WholeOfLiteral", ":2: = $45(3.9abc )", 3.0},
                      NumberCase{"WholeOfNegative", ":2: = $45(-3.9 )", -3.0},
                      NumberCase{"WholeOfVariableSkipsBlanks", ":2: = $45('1' )", 3.0},
                      NumberCase{"WholeOfNoNumberKeepsVal", ":2: = $45(abc )", 7.0},
                      NumberCase{"DecimalOfLiteral", ":2: = $46(3.9abc )", 3.9},
                      NumberCase{"DecimalOfVariable", ":2: = $46('1' )", 3.9},
                      NumberCase{"DecimalOfNoNumberKeepsVal", ":2: = $46(abc )", 7.6},
                      NumberCase{"WholeOutOfRange", ":2: = $45(5e9 )", -2147483648.0},
                      NumberCase{"Truncate", ":2: = $48(2.7 )", 2.0},
                      NumberCase{"TruncateNegative", ":2: = $48(-2.7 )", -2.0},
                      NumberCase{"TruncateOutOfRange", ":2: = $48(3e10 )", -2147483648.0},
                      NumberCase{"TruncateNoNumberKeepsVal", ":2: = $48(x )", 7.0}),
    ByNameField());

// NaN truncates to the same lowest int as the out-of-range cases.
TEST_F(TextBuiltin, TruncationOfNaNIsTheLowestInteger) {
  num(3) = kNaN;
  frame({":2: = $48(:3: )"});
  EXPECT_EQ(num(2), -2147483648.0);
}

TEST_F(TextBuiltin, NumberToTextHasSixDecimals) {
  num(2) = -0.25;
  // "'3'[2]" writes element 2 of text 3, with six decimals, as for a literal.
  frame({"'1' = $47(3.5 )", "'3'[2] = $47(:2: )"});
  EXPECT_STREQ(text(1), "3.500000");
  EXPECT_STREQ(text(3, 2), "-0.250000");
}

// 1e300 with six decimals is over 300 characters long; only the element's length is kept, starting
// with the leading digits.
TEST_F(TextBuiltin, NumberToTextIsCutAtTheElement) {
  frame({"'1' = $47(1e300 )"});
  EXPECT_EQ(std::strlen(text(1)), kTextMax);
  EXPECT_EQ(std::string(text(1)).substr(0, 16), "1000000000000000");
}

// Without ":", the target is row 6, the last number row seen, and 4.5 truncates to 4.
TEST_F(TextBuiltin, ResultWithoutColonUsesTheLastRow) {
  frame({":6: = 1", "x = $48(4.5 )"});
  EXPECT_EQ(num(6), 4.0);
}

}  // namespace
}  // namespace orvo::test
