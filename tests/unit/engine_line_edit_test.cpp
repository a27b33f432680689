// What the walk keeps of a line between frames must never show: every step
// and every frame sees the line as the walk's own deletions left it, and a
// statement scan that stops early leaves the later words to other lines.
#include <gtest/gtest.h>

#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

TEST(LineEdits, ASemicolonDeletionCanMakeALaterFamilysText) {
  // " += " with " + " deletes the ";" and so makes " *= ", whose family then
  // runs on the same line: its scan stops after the target, so it multiplies
  // by 2 + 1 again from the words the first scan left.
  ScriptRun run(windowed(":3: += 2 + 1 *;= 4"), 2);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.line(3), ":3: += 2 + 1 *= 4");
  // Frame 1: (0 + 3) * 3 = 9; frame 2: (9 + 3) * 3 = 36.
  EXPECT_EQ(run.num(3), 36.0);
}

TEST(LineEdits, ABuiltinsDeletionCanMakeTheCloseText) {
  ScriptRun run(windowed("$1(10 ,10 ,5 ,getcolor(1 ,1 ,1 ) ,1 ,1 );Orvo);CLOSE\n:3: += 1"), 3);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.line(3), "$1(10 ,10 ,5 ,getcolor(1 ,1 ,1 ) ,1 ,1 OrvoCLOSE");
  EXPECT_EQ(run.num(3), 1.0);                 // the close ended the run after one frame
  EXPECT_EQ(run.kit.count("shutdown"), 2);    // the line's, and the final one
}

TEST(LineWords, AScanThatStopsEarlyTakesTheLaterWordFromTheLineBefore) {
  // ":3: = +5" is an addition whose second word is whatever the last scan left
  // in word 2: the 7 of frame 1's live line, then the 9 of frame 2's.
  ScriptRun run(windowed(":9: += 1\n"
                         "if(:9: == 1 ){\n:4: = 1 + 7\n}#\n"
                         "if(:9: == 2 ){\n:4: = 1 + 9\n}#\n"
                         ":3: = +5\n"
                         ":5: += :3:"),
                2);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(3), 14.0);
  EXPECT_EQ(run.num(5), 12.0 + 14.0);
}

}  // namespace
}  // namespace orvo::test
