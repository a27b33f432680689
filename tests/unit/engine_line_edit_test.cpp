// Lines that the walk's own deletions edit: every later step of the line,
// and every later frame, sees the line as the deletion left it.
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

}  // namespace
}  // namespace orvo::test
