// Mouse and calendar built-ins, and keeping the cursor off the window edges.
#include <string>

#include "builtins_io_fixture.h"
#include "engine/keep_mouse_inside.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

using InputBuiltins = BuiltinsIoTest;

struct CursorCase {
  const char* word;
  std::vector<std::string> calls;
};

void PrintTo(const CursorCase& c, std::ostream* os) { printFields(os, c.word, c.calls); }

class CursorWords : public BuiltinsIoTest, public ::testing::WithParamInterface<CursorCase> {};

// The word is searched as text: "1" shows the cursor and "0" hides it. "10" holds both, so both
// calls are made, "1" first. ":1:" counts as "1", and "yes" holds neither digit, so no call is
// made.
TEST_P(CursorWords, WordIsTestedAsTextForOneThenZero) {
  runLine(std::string("$9(") + GetParam().word);
  EXPECT_EQ(kit.log({"setCursorVisible"}), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CursorWords,
    ::testing::Values(CursorCase{"1 );", {"setCursorVisible(1)"}},
                      CursorCase{"1);", {"setCursorVisible(1)"}},
                      CursorCase{"0 );", {"setCursorVisible(0)"}},
                      CursorCase{"10 );", {"setCursorVisible(1)", "setCursorVisible(0)"}},
                      CursorCase{":1: );", {"setCursorVisible(1)"}}, CursorCase{"yes );", {}}),
    numberedBy([](const CursorCase& c) { return c.word; }));

// The mouse position goes to the two referenced elements and is also left in X and Y.
TEST_F(InputBuiltins, PositionGoesToTheTargetsElements) {
  kit.mouseX = 123;
  kit.mouseY = 45;
  runLine("$10(:2: ,:2:[1] );");
  EXPECT_EQ(num(2, 0), 123.0);
  EXPECT_EQ(num(2, 1), 45.0);
  EXPECT_EQ(engine.ops.X, 123);
  EXPECT_EQ(engine.ops.Y, 45);
}

TEST_F(InputBuiltins, TargetsWithoutASymbolUseTheRowsLeftBefore) {
  kit.mouseX = 7;
  kit.mouseY = 8;
  // The statement leaves dstRow 4 and src1Row 5; the built-in's words are
  // numbers, so it writes x into variable 5 and y into variable 6, element 0.
  setScript({":5: = :6: + 1", "$10(3 ,4 );"});
  frameLines();
  EXPECT_EQ(num(5), 7.0);
  EXPECT_EQ(num(6), 8.0);
}

// Bits 1, 2 and 4 give codes 1, 2 and 3, and the lowest set bit wins. The element is set to -9
// first so that a written 0 is seen.
TEST_F(InputBuiltins, ButtonCodePrefersLeftThenRightThenMiddle) {
  const std::pair<int, double> cases[] = {{0, 0.0}, {1 | 2, 1.0}, {2 | 4, 2.0}, {4, 3.0}};
  for (const auto& [buttons, code] : cases) {
    kit.buttons = buttons;
    num(3, 2) = -9.0;
    runLine(":3:[2] = $15();");
    EXPECT_EQ(num(3, 2), code) << "buttons " << buttons;
  }
}

// Each $66 calls readWheel, three calls in all. The second read in the same frame gets 0 after the
// first read took the 1.
TEST_F(InputBuiltins, WheelIsReadAndClearedByTheFirstReader) {
  kit.wheel = 1.0f;
  setScript({":4: = $66();", ":4:[1] = $66();"});
  frameLines();
  EXPECT_EQ(num(4, 0), 1.0);
  EXPECT_EQ(num(4, 1), 0.0);
  kit.wheel = -0.5f;
  runLine(":4:[2] = $66();");
  EXPECT_EQ(num(4, 2), -0.5);
  EXPECT_EQ(kit.count("readWheel"), 3);
  EXPECT_EQ(kit.calls("readWheel")[0].nums, std::vector<double>{1.0});
}

// $67 reports the mouse minus X and Y and then leaves the mouse position in X and Y. From (30,40)
// with (0,0) it gives 30,40; moving to 25 then gives -5,0. The two values are also kept in vall.
TEST_F(InputBuiltins, MovementIsMeasuredFromWhateverXAndYHold) {
  kit.mouseX = 30;
  kit.mouseY = 40;
  runLine("$67(:2: ,:2:[1] );");  // the first measures from (0, 0)
  EXPECT_EQ(num(2, 0), 30.0);
  EXPECT_EQ(num(2, 1), 40.0);
  kit.mouseX = 25;
  runLine("$67(:2: ,:2:[1] );");
  EXPECT_EQ(num(2, 0), -5.0);
  EXPECT_EQ(num(2, 1), 0.0);
  // An image size left in X and Y by "$65(" is the starting point too.
  engine.ops.X = 64;
  engine.ops.Y = 48;
  runLine("$67(:2: ,:2:[1] );");
  EXPECT_EQ(num(2, 0), 25.0 - 64.0);
  EXPECT_EQ(num(2, 1), 40.0 - 48.0);
  EXPECT_EQ(engine.ops.vall[0], 25.0 - 64.0);
  EXPECT_EQ(engine.ops.vall[1], 40.0 - 48.0);
}

// $11 leaves the position it read (5,200) in X and Y, not the position it moved to. $67 therefore
// sees 20 − 5 = 15.
TEST_F(InputBuiltins, MovementAfterAKeptCursorReportsTheJump) {
  engine.window.windowWidth = 640.0;
  engine.window.windowHeight = 480.0;
  kit.mouseX = 5;
  kit.mouseY = 200;
  setScript({"$11();", "$67(:2: ,:2:[1] );"});
  frameLines();
  EXPECT_EQ(kit.log({"setMousePosition"}), std::vector<std::string>{"setMousePosition(20,200)"});
  EXPECT_EQ(num(2, 0), 15.0);  // X still held 5 from before the move
  EXPECT_EQ(num(2, 1), 0.0);
}

// The first line moves to 100.7 and -4.2, truncated to 100 and -4. The second line's plain numbers
// keep rows 2 and 3 with element 0, giving 100 and 9.9 truncated to 9.
TEST_F(InputBuiltins, MoveReadsThroughTheRowsNotTheNumbers) {
  num(2, 0) = 100.7;
  num(3, 0) = 9.9;
  num(3, 1) = -4.2;
  // Words without ":" keep the rows, and their element is their own parse's:
  // element 0.
  setScript({"$74(:2: ,:3:[1] );", "$74(5 ,6 );"});
  frameLines();
  EXPECT_EQ(kit.log({"setMousePosition"}),
            (std::vector<std::string>{"setMousePosition(100,-4)", "setMousePosition(100,9)"}));
  EXPECT_EQ(engine.ops.X, 0);  // moving does not change X and Y
}

TEST_F(InputBuiltins, DateFillsSixElementsFromTheTarget) {
  kit.dateTime = {2025, 12, 31, 23, 59, 58};
  // The six values go to elements 3 to 8; elements 2 and 9 must stay 0.
  runLine(":2:[3] = $77();");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(num(2, 3 + i), kit.dateTime[i]) << i;
  EXPECT_EQ(num(2, 2), 0.0);
  EXPECT_EQ(num(2, 9), 0.0);
}

TEST_F(InputBuiltins, DatePastTheLastElementIsDroppedNotWrittenIntoTheNextVariable) {
  kit.dateTime = {2025, 1, 2, 3, 4, 5};
  // Only elements 997 to 999 exist, so year, month and day are written and the rest is dropped
  // with a warning. Variable 300 is left untouched.
  runLine(":299:[997] = $77();");
  EXPECT_EQ(num(299, 997), 2025.0);
  EXPECT_EQ(num(299, 999), 2.0);
  EXPECT_EQ(num(300, 0), 0.0);
  EXPECT_EQ(num(300, 1), 0.0);
  EXPECT_EQ(num(300, 2), 0.0);
  runLine(":300:[999] = $77();");  // the last element of the last variable
  EXPECT_EQ(num(300, 999), 2025.0);
  EXPECT_NE(warnings().find("outside the variable stores"), std::string::npos);
}

struct KeepCase {
  int x, y, w, h;
  const char* expected;  // "" when the cursor stays
};

void PrintTo(const KeepCase& c, std::ostream* os) {
  printFields(os, c.x, c.y, c.w, c.h, c.expected);
}

class KeepInside : public ::testing::TestWithParam<KeepCase> {};

// On each axis a position below 15 moves to 20; otherwise one above the size minus 15 moves to the
// size minus 20. Thus 15 and 625 of 640 stay, 630 becomes 620 and 466 of 480 becomes 460. With
// size 0, x = 5 takes the first rule (20) and y = 100 the second (-20).
TEST_P(KeepInside, PutsTheCursorTwentyPixelsInsideWhenWithinFifteen) {
  RecordingKit kit;
  const KeepCase& c = GetParam();
  keepMouseInside(kit, c.x, c.y, c.w, c.h);
  if (*c.expected) {
    EXPECT_EQ(kit.log({"setMousePosition"}), std::vector<std::string>{c.expected});
  } else {
    EXPECT_EQ(kit.count("setMousePosition"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeepInside,
    ::testing::Values(KeepCase{10, 200, 640, 480, "setMousePosition(20,200)"},
                      KeepCase{630, 200, 640, 480, "setMousePosition(620,200)"},
                      KeepCase{15, 200, 640, 480, ""}, KeepCase{625, 465, 640, 480, ""},
                      KeepCase{300, 466, 640, 480, "setMousePosition(300,460)"},
                      KeepCase{-3, 2, 640, 480, "setMousePosition(20,20)"},
                      KeepCase{700, 500, 640, 480, "setMousePosition(620,460)"},
                      // without a window size every position is moved
                      KeepCase{5, 100, 0, 0, "setMousePosition(20,-20)"},
                      KeepCase{15, 15, 0, 0, "setMousePosition(-20,-20)"},
                      // sizes at the int limits neither overflow nor wrap
                      KeepCase{0, 0, -2147483647 - 1, 2147483647, "setMousePosition(20,20)"},
                      KeepCase{100, 100, -2147483647 - 1, 2147483647,
                               "setMousePosition(-2147483648,100)"}),
    numberedBy([](const KeepCase& c) {
      return testing::PrintToString(c.x) + " " + testing::PrintToString(c.y);
    }));

TEST_F(InputBuiltins, KeepInsideUsesTheWindowSizeAndLeavesXAndY) {
  setScript({"Window{", "Size(640 ,480 );", "}Window", "OrvoStart{", "$11( ignored words"});
  headerPass();
  kit.mouseX = 630;
  kit.mouseY = 10;
  // headerPass read the Window block's Size. Index 4 is the "$11(" line, run directly, and its
  // remaining words are ignored.
  dispatchBuiltin(engine, 4);
  EXPECT_EQ(kit.log({"setMousePosition"}), std::vector<std::string>{"setMousePosition(620,20)"});
  // X and Y keep the position read (630,10), not the moved (620,20).
  EXPECT_EQ(engine.ops.X, 630);
  EXPECT_EQ(engine.ops.Y, 10);
}

}  // namespace
}  // namespace orvo::test
