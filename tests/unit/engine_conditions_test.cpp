// The condition stack: captures, liveness, nesting and the key tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/conditions.h"
#include "engine/key_table.h"
#include "support/case_names.h"
#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kSpace = 57;  // scan code of key number 9

struct ComparisonCase {
  double left;
  const char* op;
  double right;
  bool ifBranch;    // the block after the "if(" line runs
  bool elseBranch;  // the block after its "}else{" runs
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
  printFields(os, c.left, c.op, c.right, c.ifBranch, c.elseBranch);
}

std::string operatorWord(std::string_view op) {
  if (op == "==") return "Equal";
  if (op == "!=") return "NotEqual";
  if (op == ">=") return "AtLeast";
  if (op == "<=") return "AtMost";
  return op == ">" ? "Above" : "Below";
}

class Comparison : public testing::TestWithParam<ComparisonCase> {};

TEST_P(Comparison, IfAndElseBranchesFollowTheCapturedValues) {
  const ComparisonCase& c = GetParam();
  ScriptRun run(windowed(std::string("if(:2: ") + c.op + " :3: ){\n:4: = 1\n}else{\n:5: = 1\n}#"));
  run.engine->store->numbers[1][0] = c.left;
  run.engine->store->numbers[2][0] = c.right;
  run.run();
  EXPECT_EQ(run.num(4), c.ifBranch ? 1.0 : 0.0);
  EXPECT_EQ(run.num(5), c.elseBranch ? 1.0 : 0.0);
  EXPECT_EQ(run.engine->conditions.ifDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, Comparison,
    testing::Values(
        ComparisonCase{1, "==", 1, true, false}, ComparisonCase{1, "==", 2, false, true},
        ComparisonCase{2, ">=", 2, true, false}, ComparisonCase{1, ">=", 2, false, true},
        ComparisonCase{2, "<=", 2, true, false}, ComparisonCase{3, "<=", 2, false, true},
        ComparisonCase{3, ">", 2, true, false}, ComparisonCase{2, ">", 2, false, true},
        ComparisonCase{1, "<", 2, true, false}, ComparisonCase{2, "<", 2, false, true},
        ComparisonCase{1, "!=", 2, true, false}, ComparisonCase{2, "!=", 2, false, true},
        // NaN: "==" false and "!=" true; ">=" dead in both branches
        ComparisonCase{kNaN, "==", kNaN, false, true}, ComparisonCase{kNaN, "!=", 1, true, false},
        ComparisonCase{kNaN, ">=", 1, false, false}, ComparisonCase{1, "<", kNaN, false, false}),
    numberedBy([](const ComparisonCase& c) {
      return testing::PrintToString(c.left) + " " + operatorWord(c.op) + " " +
             testing::PrintToString(c.right);
    }));

TEST(Conditions, LiteralsOnEitherSideAndTheRowsTheCaptureLeaves) {
  // The left side's row becomes the target row of a statement without ":".
  ScriptRun run(windowed("if(:4: >= 0 ){\nx += 1\n}#\nif(3 > :6: ){\n:7: = 1\n}#"), 3);
  run.run();
  EXPECT_EQ(run.num(4), 3.0);
  EXPECT_EQ(run.num(7), 1.0);
  EXPECT_EQ(run.engine->ops.src1Row, 5);
  EXPECT_EQ(run.engine->ops.src1IsVar, 0);
  EXPECT_EQ(run.engine->ops.src2IsVar, 0);
}

TEST(Conditions, ValuesAreCapturedWhenTheIfLineIsWalked) {
  ScriptRun run(windowed("if(:2: == 0 ){\n:2: = 1\n:3: += 1\n}#"), 2);
  run.run();
  EXPECT_EQ(run.num(3), 1.0);  // the first frame's block ran to its end
}

TEST(Conditions, LinesInsideADeadBlockKeepTheNestingBalanced) {
  ScriptRun run(windowed(
      "if(:2: == 1 ){\n"
      "if(:2: == 0 ){\n:3: += 1\n}#\n"
      "}#\n"
      ":4: += 1"));
  run.run();
  EXPECT_EQ(run.num(3), 0.0);
  EXPECT_EQ(run.num(4), 1.0);
  EXPECT_EQ(run.engine->conditions.ifDepth, 0);
}

TEST(Conditions, ConditionLinesRunUnderTheLivenessOfTheBlockAroundThem) {
  // ":2:" is 0: the if branch is dead and the else branch live.
  ScriptRun run(windowed(
      "if(:2: == 1 ){\n"
      ":3: += 1 }else{\n"  // closes the dead branch: dead
      ":4: += 1 }#\n"      // closes the live branch: live
      "if(:2: == 1 ){\n"
      ":5: += 1 if(:2: == 1 ){\n"  // runs under the dead block around it
      "}#\n}#\n"
      ":6: += 1 if(:2: == 1 ){\n"  // at the top level: live
      "}#"));
  run.run();
  EXPECT_EQ(run.num(3), 0.0);
  EXPECT_EQ(run.num(4), 1.0);
  EXPECT_EQ(run.num(5), 0.0);
  EXPECT_EQ(run.num(6), 1.0);
}

TEST(Conditions, OperatorWithoutBlanksOpensNoLevelAndItsCloseUnbalancesTheRest) {
  ScriptRun run(windowed("if(:2:==5){\n:3: += 1\n}#\n:4: += 1"), 2);
  run.run();
  EXPECT_EQ(run.num(3), 1.0);  // live in the first frame only
  EXPECT_EQ(run.num(4), 0.0);  // a negative depth leaves every line dead
  EXPECT_EQ(run.engine->conditions.ifDepth, -2);
}

TEST(Conditions, AnIfLineThatDoesNotStartWithIfCapturesTheLastScannedWords) {
  // "}else if(" scans nothing: the level compares the words of ":5: = 7".
  ScriptRun run(windowed(":5: = 7\n}else if(:9: == 3 ){\n:3: += 1\n}#"));
  run.run();
  EXPECT_EQ(run.num(3), 1.0);
}

std::string nested(int levels, std::string_view inside) {
  std::string s;
  // Element 0 of variable 1 is 0.0 on every walked line: these all hold.
  for (int i = 0; i < levels; ++i) s += "if(:1: == 0 ){\n";
  s += inside;
  for (int i = 0; i < levels; ++i) s += "\n}#";
  return s;
}

TEST(Conditions, FiveLevelsCanHoldAndTheSixthNeverDoes) {
  ScriptRun run(windowed(nested(5, ":3: += 1\n'1' = a + b\n" + nested(1, ":4: += 1"))), 2);
  run.run();
  EXPECT_EQ(run.num(3), 2.0);
  EXPECT_EQ(run.text(1), "ab");
  EXPECT_EQ(run.num(4), 0.0);
  EXPECT_EQ(run.engine->conditions.ifDepth, 0);
}

TEST(Conditions, OneFalseLevelOfFiveKillsTheLine) {
  ScriptRun run(windowed("if(:1: == 0 ){\nif(:1: == 0 ){\nif(:1: == 1 ){\n" +
                         nested(2, ":3: += 1") + "\n}#\n}#\n}#\n:4: += 1"));
  run.run();
  EXPECT_EQ(run.num(3), 0.0);
  EXPECT_EQ(run.num(4), 1.0);
}

TEST(Conditions, MoreLevelsThanSlotsAndStrayClosesStaySafe) {
  ScriptRun deep(windowed(nested(12, ":3: += 1") + "\n:4: += 1"), 2);
  deep.run();
  EXPECT_EQ(deep.num(3), 0.0);
  EXPECT_EQ(deep.num(4), 2.0);  // balanced again after the twelve closes

  ScriptRun stray(windowed("}else{\n}#\n:3: += 1\n}else{\n:4: += 1"), 2);
  stray.run();
  EXPECT_EQ(stray.num(3), 0.0);
  EXPECT_EQ(stray.num(4), 0.0);
  EXPECT_EQ(stray.engine->conditions.ifDepth, -2);
}

// --- Key tests ---------------------------------------------------------------

TEST(KeyTests, HeldKeyAndItsNegation) {
  ScriptRun run(windowed("if(Checkhitkey(9 )){\n:3: += 1\n}#\n"
                         "if(Checkhitkey(9 ) != 1 ){\n:4: += 1\n}#"),
                3);
  run.kit.beforeFrame = [](RecordingKit& k, int frame) { k.keys[kSpace] = frame < 2; };
  run.run();
  EXPECT_EQ(run.num(3), 2.0);
  EXPECT_EQ(run.num(4), 1.0);
}

TEST(KeyTests, MomentaryKeyHoldsOncePerPressEvenInADeadBlock) {
  ScriptRun run(windowed(
                    "if(Checkmomenthitkey(9 )){\n:3: += 1\n}#\n"
                    "if(Checkmomenthitkey(9 )){\n:4: += 1\n}#"),
                5);
  // Held in frames 0-2, up in frame 3, pressed again in frame 4.
  run.kit.beforeFrame = [](RecordingKit& k, int frame) { k.keys[kSpace] = frame != 3; };
  run.run();
  EXPECT_EQ(run.num(3), 2.0);
  EXPECT_EQ(run.num(4), 0.0);  // the first test of the frame took the press

  ScriptRun dead(windowed("if(:1: == 1 ){\nif(Checkmomenthitkey(9 )){\n}#\n}#\n"
                          "if(Checkmomenthitkey(9 )){\n:3: += 1\n}#"));
  dead.kit.keys[kSpace] = 1;
  dead.run();
  EXPECT_EQ(dead.num(3), 0.0);
}

TEST(KeyTests, MouseButtonsByKeyNumbers101To103) {
  ScriptRun run(windowed(
                    "if(Checkhitkey(101 )){\n:3: += 1\n}#\n"
                    "if(Checkmomenthitkey(101 )){\n:4: += 1\n}#\n"
                    "if(Checkhitkey(103 )){\n:5: += 1\n}#\n"
                    "if(Checkhitkey(102 )){\n:6: += 1\n}#"),
                4);
  run.kit.beforeFrame = [](RecordingKit& k, int frame) { k.buttons = frame == 2 ? 4 : 1; };
  run.run();
  EXPECT_EQ(run.num(3), 3.0);
  EXPECT_EQ(run.num(4), 2.0);  // two clicks: frames 0 and 3
  EXPECT_EQ(run.num(5), 1.0);
  EXPECT_EQ(run.num(6), 0.0);
}

TEST(KeyTests, KeyNumbersAreLiteralsAndBadOnesKeepTheLastCode) {
  ScriptRun run(windowed(
      "if(Checkhitkey(:1: )){\n}#\n"   // before any valid key: scan code 0
      "if(Checkhitkey(65 )){\n}#\n"    // A: 30
      "if(Checkhitkey(:1: )){\n}#\n"   // the key of the last test again
      "if(Checkhitkey(0 )){\n}#\n"     // out of the table: still 30
      "if(Checkhitkey(19 )){\n}#\n"    // Delete: 211
      "if(Checkmomenthitkey(104 )){\n}#"));  // above 100: 211 as a mouse mask
  run.kit.buttons = 1;
  run.run();
  std::vector<double> codes;
  for (const Call& c : run.kit.calls("keyState")) codes.push_back(c.nums[0]);
  EXPECT_EQ(codes, (std::vector<double>{0, 30, 30, 30, 211}));
  EXPECT_EQ(run.kit.count("mouseButtons"), 1);
  EXPECT_EQ(run.engine->conditions.kc2, 104);
}

TEST(KeyTable, CodesOfSomeKeyNumbers) {
  EXPECT_EQ(keyTable(1), 14);     // Backspace
  EXPECT_EQ(keyTable(7), 157);    // right Ctrl
  EXPECT_EQ(keyTable(21), 125);   // yen
  EXPECT_EQ(keyTable(36), 197);   // Pause
  EXPECT_EQ(keyTable(46), 73);    // keypad 9
  EXPECT_EQ(keyTable(64), 88);    // F12
  EXPECT_EQ(keyTable(65), 30);    // A
  EXPECT_EQ(keyTable(90), 44);    // Z
  EXPECT_EQ(keyTable(91), 11);    // 0
  EXPECT_EQ(keyTable(100), 10);   // 9
  EXPECT_EQ(keyTable(103), 4);    // middle button
}

TEST(KeyTable, MouseButtonCodePrefersLeftThenRightThenMiddle) {
  RecordingKit kit;
  const int expected[8] = {0, 1, 2, 1, 3, 1, 2, 1};
  for (int bits = 0; bits < 8; ++bits) {
    kit.buttons = bits;
    EXPECT_EQ(mouseButtonCode(kit), expected[bits]) << bits;
  }
}

}  // namespace
}  // namespace orvo::test
