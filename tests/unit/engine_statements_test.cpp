// Numeric and text assignment statements, and the operand state they leave
// to each other across lines.
#include <cmath>
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

struct Value {
  int variable;
  int element;
  double value;
};

// Lets gtest print a failing case's fields rather than its raw bytes.
void PrintTo(const Value& c, std::ostream* os) { printFields(os, c.variable, c.element, c.value); }

// One or more script lines, the values planted before they run, and the values checked afterwards.
struct NumericCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<Value> before;
  std::vector<Value> after;
};

void PrintTo(const NumericCase& c, std::ostream* os) {
  printFields(os, c.name, c.lines, c.before, c.after);
}

class NumericStatement : public EngineTest, public ::testing::WithParamInterface<NumericCase> {};

TEST_P(NumericStatement, StoresItsResult) {
  const NumericCase& c = GetParam();
  setScript(c.lines);
  for (const Value& v : c.before) num(v.variable, v.element) = v.value;
  runLines();
  for (const Value& v : c.after) {
    // NaN never compares equal to itself, so EXPECT_EQ cannot check it.
    if (std::isnan(v.value)) {
      EXPECT_TRUE(std::isnan(num(v.variable, v.element))) << ":" << v.variable << ":";
    } else {
      EXPECT_EQ(num(v.variable, v.element), v.value) << ":" << v.variable << ":[" << v.element << "]";
    }
  }
  // Every form here must finish without a message box, so even the 1 / 0 case must not take the
  // refused-division path.
  EXPECT_TRUE(kit.calls("showMessageBox").empty());
}

// Expected results for a nonzero value divided by zero inside a compound form, and for a NaN
// divisor.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Words such as "abc" do not scan as numbers: a plain assignment then changes nothing, while a
// two-operand one counts the word as zero (1.5 + 0 = 1.5). For ":2:[:4:]" with :4: at 5, the
// source is :2:[5] = 9, which goes to :1:[3] and leaves :1:[0] at 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumericStatement,
    ::testing::Values(
        NumericCase{"Add", {":1: = :2: + :3:"}, {{2, 0, 2.5}, {3, 0, 4.0}}, {{1, 0, 6.5}}},
        NumericCase{"AddWithoutBlankAfterPlus",
                    {":1: = :2: +:3:"},
                    {{2, 0, 2.5}, {3, 0, 4.0}},
                    {{1, 0, 6.5}}},
        // "+5" is the first source; the second is the word the last scan left.
        NumericCase{"UnaryPlusIsAnAddition", {":9: = 1 + 10", ":1: = +5"}, {}, {{1, 0, 15.0}}},
        NumericCase{"NegativeLiteralIsNoSubtraction", {":1: = -5"}, {}, {{1, 0, -5.0}}},
        NumericCase{"SubtractNegative", {":1: = :2: - -5"}, {{2, 0, 1.0}}, {{1, 0, 6.0}}},
        NumericCase{"Divide", {":1: = 7 / :2:"}, {{2, 0, 2.0}}, {{1, 0, 3.5}}},
        NumericCase{"AddToProduct", {":1: += :2: * 3"}, {{1, 0, 1.0}, {2, 0, 2.0}}, {{1, 0, 7.0}}},
        NumericCase{"SubtractSum", {":1: -= 2 + 3"}, {{1, 0, 10.0}}, {{1, 0, 5.0}}},
        NumericCase{"MultiplyBySum", {":1: *= 2 + 3"}, {{1, 0, 2.0}}, {{1, 0, 10.0}}},
        NumericCase{
            "MultiplyByVariable", {":1: *= :2:"}, {{1, 0, 3.0}, {2, 0, 4.0}}, {{1, 0, 12.0}}},
        NumericCase{"SubtractSingle", {":1: -= 0.5"}, {{1, 0, 3.0}}, {{1, 0, 2.5}}},
        NumericCase{"CompoundDividesByZeroSilently", {":1: += 1 / 0"}, {}, {{1, 0, kInf}}},
        NumericCase{"NaNDivisorIsNoZero", {":1: = 0 / :3:"}, {{3, 0, kNaN}}, {{1, 0, kNaN}}},
        NumericCase{"PlainNonNumberChangesNothing", {":1: = abc"}, {{1, 0, 4.0}}, {{1, 0, 4.0}}},
        NumericCase{"TwoOperandNonNumberCountsZero",
                    {":1: = 3 + 4", ":1: = :2: + abc"},
                    {{2, 0, 1.5}},
                    {{1, 0, 1.5}}},
        NumericCase{"IndexedTargetAndIndexVariable",
                    {":1:[3] = :2:[:4:]"},
                    {{2, 5, 9.0}, {4, 0, 5.0}},
                    {{1, 3, 9.0}, {1, 0, 0.0}}},
        // A target without ":" writes into the row the last target left.
        NumericCase{"TargetWithoutSymbolUsesTheLastRow", {":2: = 5", "x = 7"}, {}, {{2, 0, 7.0}}},
        NumericCase{"ElementOfTargetWithoutSymbolIsZero",
                    {":2:[4] = 5", "x = 7"},
                    {},
                    {{2, 4, 5.0}, {2, 0, 7.0}}},
        // " += " also holds " +": the " = " family reads the addition first
        // (second word stale), then " += " runs on its own scan.
        NumericCase{"LineWithBothFamilies",
                    {":9: = 1 + 10", ":2: = 3 :1: += 4"},
                    {},
                    {{2, 0, 16.0}, {1, 0, 0.0}}}),
    ByNameField());

TEST_F(EngineTest, SaveAndLoadCopyBetweenTheStores) {
  setScript({":1: = :2: (SAVE )", ":3: = 7 (SAVE )", ":4: = :2: (LOAD )", ":5: = 8 (LOAD )",
             ":6: = :7: (SAVE ) (LOAD )", ":6: = :7: + 1 (SAVE )"});
  num(2) = 1.5;
  saved(2) = 2.5;
  num(7) = 3.0;
  runLines();
  EXPECT_EQ(saved(1), 1.5);
  EXPECT_EQ(num(1), 0.0);
  EXPECT_EQ(saved(3), 7.0);
  EXPECT_EQ(num(4), 2.5);
  EXPECT_EQ(num(5), 8.0);
  EXPECT_EQ(saved(6), 3.0);  // "(SAVE )" wins
  EXPECT_EQ(num(6), 4.0);    // with an operator, within the main store
}

// A trailing ";" is removed from the two-operand " = " and the one-operand " += ", and kept after
// a one-operand " -= ". A ";" followed by more text stays in both forms tried. Trace of :1:: 0 + 1
// = 1, minus 1 is 0, plus 1 is 1, times 2 times 1 is 2, and the last line leaves it at 2.
TEST_F(EngineTest, SemicolonsAreDeletedOnlyByTheFormsThatDeleteThem) {
  setScript({":1: = :2: + 1;", ":1: -= 1;", ":1: += 1;", ":1: *= 2 * 1; x", ":1: = 2; x"});
  runLines();
  EXPECT_STREQ(line(0), ":1: = :2: + 1");
  EXPECT_STREQ(line(1), ":1: -= 1;");
  EXPECT_STREQ(line(2), ":1: += 1");
  EXPECT_STREQ(line(3), ":1: *= 2 * 1; x");
  EXPECT_STREQ(line(4), ":1: = 2; x");
  EXPECT_EQ(num(1), 2.0);
}

// Both divisions, by a literal 0 and by :4:, which is never set, leave their targets as planted.
// Each raises a box naming its line counted from 1 and shuts the kit down once, and the third line
// still runs.
TEST_F(EngineTest, DivisionByZeroShowsItsBoxShutsTheKitDownAndTheLineGoesOn) {
  setScript({":1: = 5 / 0", ":2: = :3: / :4:", ":5: = 6"});
  num(1) = 9.0;
  num(2) = 8.0;
  kit.start();
  runLines();
  EXPECT_EQ(num(1), 9.0);
  EXPECT_EQ(num(2), 8.0);
  EXPECT_EQ(num(5), 6.0);  // the walk goes on
  EXPECT_EQ(boxes(), (std::vector<std::string>{"エラー|1.#IO\n0で割られました。\n行番号：1",
                                               "エラー|1.#IO\n0で割られました。\n行番号：2"}));
  EXPECT_EQ(kit.calls("showMessageBox")[0].nums[0], 0x10);
  EXPECT_EQ(kit.count("shutdown"), 2);
  EXPECT_FALSE(kit.running());
  // The refused divisions still clear the source flags and literal slots, as every statement does.
  EXPECT_EQ(engine.ops.src1IsVar + engine.ops.src2IsVar, 0);
  EXPECT_EQ(engine.ops.vd1 + engine.ops.vd2, 0.0);
}

TEST_F(EngineTest, AfterARefusedDivisionTheLinesLaterFamiliesRun) {
  // " -= " finds " / " too; its scan stops at once, so it divides the words
  // the refused division left, without a test.
  setScript({":1: = 5 / 0 :4: -= 2"});
  num(1) = 9.0;
  runLines();
  EXPECT_EQ(boxes().size(), 1u);
  // The words left are 5 and 0, so the untested division gives infinity. 9 minus that is
  // -infinity, written into :1:, the refused line's target, not into :4:.
  EXPECT_EQ(num(1), -std::numeric_limits<double>::infinity());
}

TEST_F(EngineTest, FlagsAndLiteralSlotsAreClearAfterEveryStatement) {
  setScript({":1: = 5 + :2:", ":3: += :1:", ":4: += 2"});
  num(2) = 1.0;
  runLines();
  EXPECT_EQ(num(4), 2.0);
  // Trace: :1: = 5 + 1 = 6, :3: += 6, :4: += 2. Each statement clears its flags and literal slots
  // on the way out, while the source rows stay as last set.
  const OperandState& o = engine.ops;
  EXPECT_EQ(o.srcIsVar + o.src1IsVar + o.src2IsVar, 0);
  EXPECT_EQ(o.vd + o.vd1 + o.vd2, 0.0);
  EXPECT_EQ(o.src1Row, 0);  // ":1:" of line 2; line 3's literal kept it
  EXPECT_EQ(o.src2Row, 1);  // never reset
}

// --- Text statements -----------------------------------------------------------

struct TextCase {
  const char* name;
  std::string line;
  std::string expected;  // text variable 1, element 0
};

void PrintTo(const TextCase& c, std::ostream* os) { printFields(os, c.name, c.line, c.expected); }

class TextStatement : public EngineTest, public ::testing::WithParamInterface<TextCase> {};

// Besides the texts, 4.9 is planted in :4:. Used as an element index it selects element 4, as
// CopyElementByVariable expects.
TEST_P(TextStatement, SetsTheTarget) {
  setText(1, "ab");
  setText(2, "hello world");
  setText(3, "cd x");
  setText(2, "elem3", 3);
  setText(2, "elem4", 4);
  num(4) = 4.9;
  setScript({GetParam().line});
  runLines();
  EXPECT_EQ(std::string(text(1)), GetParam().expected);
}

// A copy keeps the source's first word ("hello world" gives "hello") and a literal up to "]"
// ("a]b" gives "a"). Appending the same literal gives "a ]b". A concatenation reads only two
// sources, so "ghi" is dropped. An indexed target, or a "$" source, leaves text 1 at "ab".
INSTANTIATE_TEST_SUITE_P(
    Forms, TextStatement,
    ::testing::Values(TextCase{"ConcatVariables", "'1' = '2' + '3'", "hello worldcd x"},
                      TextCase{"ConcatLiteralAndVariable", "'1' = abc + '3'", "abccd x"},
                      TextCase{"ConcatLiterals", "'1' = abc + def", "abcdef"},
                      TextCase{"ConcatUsesTwoSources", "'1' = abc + def + ghi", "abcdef"},
                      TextCase{"ConcatOldTarget", "'1' = '3' + '1'", "cd xab"},
                      TextCase{"CopyTakesTheFirstWord", "'1' = '2'", "hello"},
                      TextCase{"CopyElement", "'1' = '2'[3]", "elem3"},
                      TextCase{"CopyElementByVariable", "'1' = '2'[:4:]", "elem4"},
                      TextCase{"CopyLiteral", "'1' = xyz", "xyz"},
                      TextCase{"CopyLiteralWithBracket", "'1' = a]b", "a"},
                      TextCase{"CopyWithDollarIsLeftToBuiltins", "'1' = $47(:2: )", "ab"},
                      TextCase{"AppendVariable", "'1' += '3'", "abcd x"},
                      TextCase{"AppendLiteral", "'1' += xyz", "abxyz"},
                      TextCase{"AppendLiteralWithBracket", "'1' += a]b", "aba ]b"},
                      TextCase{"AppendItself", "'1' += '1'", "abab"},
                      TextCase{"IndexedTargetIsNoTextStatement", "'1'[0] = xyz", "ab"}),
    ByNameField());

// A source of only blanks has no first word, so the copy keeps the target. Text 3, never set in
// this test, keeps it as well.
TEST_F(EngineTest, CopyOfAnEmptyTextKeepsTheTarget) {
  setText(1, "keep");
  setText(2, "   ");
  setScript({"'1' = '2'", "'1' = '3'"});
  runLines();
  EXPECT_STREQ(text(1), "keep");
}

// runStatements returns true when the line ends after its text statement. Concatenating 5 and 6
// gives "56" and returns true, so no numeric " = " runs. The copy and the append return false,
// then the numeric form runs on the same line: 5 into row 2, and 1 + 4 = 5 into :3:.
TEST_F(EngineTest, ConcatenationEndsTheLineButCopyAndAppendRunTheNumericStatements) {
  setScript({"'1' = 5 + 6", "'2' = 5", "'3' += 4"});
  num(3) = 1.0;
  EXPECT_TRUE(runStatements(engine, 0));
  EXPECT_STREQ(text(1), "56");
  EXPECT_EQ(num(1), 0.0);  // no numeric " = " after a concatenation
  EXPECT_FALSE(runStatements(engine, 1));
  EXPECT_STREQ(text(2), "5");
  EXPECT_EQ(num(2), 5.0);  // the text copy set the row; " = " wrote into it
  EXPECT_FALSE(runStatements(engine, 2));
  EXPECT_EQ(num(3), 5.0);
  EXPECT_TRUE(engine.ops.var[3][0] == '\0' && engine.ops.var[4][0] == '\0');
}

// The text target '3' sets the row, so the following target without ":" writes 5 into :3:.
TEST_F(EngineTest, RowsAreSharedBetweenTextAndNumericStatements) {
  setScript({"'3' = abc", "x = 5"});
  runLines();
  EXPECT_EQ(num(3), 5.0);
}

TEST_F(EngineTest, LongTextsAreCutWithoutSplittingACharacter) {
  std::string sixtyTwo(62, 'a');
  setText(1, sixtyTwo.c_str());
  setScript({"'1' += あ", "'2' = " + std::string(100, 'b'), "'3' = " + std::string(40, 'c') + " + " +
                                                                   std::string(40, 'd')});
  runLines();
  // Texts hold at most 63 bytes. A 100-byte copy keeps 63, and a 40 + 40 concatenation keeps 40 of
  // the first word and 23 of the second.
  EXPECT_EQ(std::string(text(1)), sixtyTwo);  // the two-byte character does not fit
  EXPECT_EQ(std::string(text(2)), std::string(63, 'b'));
  EXPECT_EQ(std::string(text(3)), std::string(40, 'c') + std::string(23, 'd'));
}

}  // namespace
}  // namespace orvo::test
