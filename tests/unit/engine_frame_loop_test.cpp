// The frame loop and the order of the steps of every walked line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

using Log = std::vector<std::string>;

TEST(FrameLoop, WithoutWindowBlockNoLineIsWalked) {
  ScriptRun run(":2: = 5\nOrvoStart{\n:3: = 7");
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(2), 5.0);  // the header pass ran it
  EXPECT_EQ(run.num(3), 0.0);
  EXPECT_EQ(run.kit.log({"start", "present", "processMessages", "shutdown"}),
            (Log{"present()", "shutdown()"}));
}

TEST(FrameLoop, EveryFrameCallsPresentMessagesClearClockAndBlendInOrder) {
  ScriptRun run(windowed(""), 2);
  run.run();
  EXPECT_EQ(run.kit.log({"present", "processMessages", "clearScreen", "clockMicroseconds",
                         "setBlendMode", "shutdown"}),
            (Log{"present()", "processMessages()", "clearScreen()", "clockMicroseconds()",
                 "setBlendMode(0,0)",  //
                 "present()", "processMessages()", "clearScreen()", "clockMicroseconds()",
                 "setBlendMode(0,0)",  //
                 "present()", "processMessages()", "shutdown()"}));
}

TEST(FrameLoop, ClockStampsOfTheLastTwoFrames) {
  ScriptRun run(windowed(""), 3);
  run.kit.clockValues = {100, 250, 250};
  run.run();
  EXPECT_EQ(run.engine->frame.prevCount, 250);
  EXPECT_EQ(run.engine->frame.nowCount, 250);  // the same stamp twice: no time passed
}

TEST(FrameLoop, WithoutStartMarkerEveryFrameWalksTheWholeScript) {
  ScriptRun run("Window{\n}Window\n:2: += 1", 3);
  run.run();
  EXPECT_EQ(run.num(2), 4.0);  // once in the header pass, then once per frame
}

TEST(FrameLoop, StartMarkerOnTheLastLineLeavesOnlyTheEmptySlotToWalk) {
  ScriptRun run("Window{\n}Window\n:2: += 1\n:1: = 9 OrvoStart{", 3);
  run.run();
  EXPECT_EQ(run.num(2), 1.0);
  EXPECT_EQ(run.num(1), 0.0);  // the empty slot's walk resets element 0 of variable 1
}

TEST(FrameLoop, ElementZeroOfVariableOneLastsOnlyForItsOwnLine) {
  ScriptRun run(
      "Window{\n}Window\n:1: = 7\n:4: = :1:\nOrvoStart{\n"
      ":2: = :1:\n"
      ":1: = 5\n:3: = :1:");
  run.run();
  EXPECT_EQ(run.num(4), 7.0);  // the header pass resets nothing
  EXPECT_EQ(run.num(2), 0.0);  // the header's value is gone from the first walked line on
  EXPECT_EQ(run.num(3), 0.0);
}

TEST(FrameLoop, DoubleSlashAnywhereMakesTheLineAComment) {
  ScriptRun run(windowed(":2: += 1 // count\n'1' = a//b\nOrvoCLOSE //\n:3: += 1"), 2);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(2), 0.0);
  EXPECT_EQ(run.text(1), "");
  EXPECT_EQ(run.num(3), 2.0);  // the commented close ended nothing
  EXPECT_EQ(run.kit.frames(), 3);
}

TEST(FrameLoop, LiveCloseStopsTheKitAndTheWalkGoesOn) {
  ScriptRun run(windowed(
                    "if(:2: == 1 ){\nOrvoCLOSE\n}#\n"  // dead: nothing happens
                    ":2: = 1\n:3: += 1\nOrvoCLOSE\n:4: += 1"),
                -1);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(3), 1.0);
  EXPECT_EQ(run.num(4), 1.0);  // walked after the close, in the same frame
  EXPECT_EQ(run.kit.log({"present", "processMessages", "shutdown"}),
            (Log{"present()", "processMessages()", "shutdown()", "present()", "shutdown()"}));
}

TEST(FrameLoop, CloseInADeadBlockDoesNothing) {
  ScriptRun run(windowed("if(:2: == 1 ){\nOrvoCLOSE\n}#\n:3: += 1"), 3);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(3), 3.0);
}

TEST(FrameLoop, ConcatenationEndsItsLineBeforeBuiltinAndClose) {
  ScriptRun run(windowed("'1' = a + b OrvoCLOSE\n:3: += 1"), 2);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.text(1), "ab");
  EXPECT_EQ(run.num(3), 2.0);
  EXPECT_EQ(run.kit.count("shutdown"), 1);  // only the final one
}

TEST(FrameLoop, DivisionByZeroStopsTheKitAndTheLoopEndsAtTheNextPresent) {
  ScriptRun run(windowed(":2: = 5 / 0\n:3: += 1"), -1);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.kit.count("showMessageBox"), 1);
  EXPECT_EQ(run.num(3), 1.0);  // the walk went on with the kit stopped
  EXPECT_EQ(run.kit.frames(), 1);
}

TEST(FrameLoop, SetUpResetsTheLoopsValuesButNotTheOperandWorkingState) {
  // The text statement of the header leaves its row in the shared state; the
  // first frame's numeric statement without ":" writes into it.
  ScriptRun run("Window{\n}Window\n'3' = x\nOrvoStart{\ny = 7");
  OperandState& o = run.engine->ops;
  o.X = 5;
  o.Y = 6;
  o.vv1 = 2;
  o.vv2 = 3.5;
  o.fontHandle = 4;
  run.engine->conditions.kc2 = 9;
  run.run();
  EXPECT_EQ(run.num(3), 7.0);
  EXPECT_EQ(o.X, 0);
  EXPECT_EQ(o.Y, 0);
  EXPECT_EQ(o.vv1, 0);
  EXPECT_EQ(o.vv2, 0.0);
  EXPECT_EQ(o.fontHandle, 0);
  EXPECT_EQ(run.engine->conditions.kc2, 0);
}

TEST(FrameLoop, AFullTableIsWalkedToItsLastLine) {
  std::string script = "Window{\n}Window\nOrvoStart{\n";
  for (int i = 3; i < kLineSlots - 1; ++i) script += "x\n";
  script += ":2: += 1";
  ScriptRun run(script, 2);
  ASSERT_EQ(run.engine->script->count, kLineSlots);
  run.run();
  EXPECT_EQ(run.num(2), 2.0);
  EXPECT_EQ(run.engine->frame.lastLine, kLineSlots);
}

}  // namespace
}  // namespace orvo::test
