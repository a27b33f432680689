// Whole scripts run headless: the header pass, the frame loop and its
// conditions, read back from the store files the scripts save, the boxes on
// stderr and the exit codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/game_dir.h"

namespace orvo::test {
namespace {

// The orvorun binary under test, from the build's ORVORUN_PATH; every test here runs it headless
// in a fresh GameDir.
const std::string kOrvorun = ORVORUN_PATH;

// Lines joined with CR LF, as the editor writes them.
std::string crlf(std::initializer_list<const char*> lines) {
  // Every line gets its CR LF, the last one too: crlf({"a", "b"}) gives "a\r\nb\r\n", so a script
  // never ends on a bare line.
  std::string s;
  for (const char* line : lines) {
    s += line;
    s += "\r\n";
  }
  return s;
}

// Mode 2 in Debug.dbg runs the source named by file.f rather than packing or running a core; the
// script goes in through writeSjis, as the stored Shift-JIS bytes in PackedCoreRunsTheSameScript
// bear out.
RunResult runSource(GameDir& dir, const std::string& script) {
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.writeSjis("game.txt", script);
  return dir.run(kOrvorun);
}

// Counts frames in :2: and saves and closes on the fourth.
const char* const kCloseOnFrame4[] = {"if(:2: == 4 ){", "$28(out.dat );", "OrvoCLOSE", "}#"};

// The close lines come after the caller's lines, so in each frame the check on :2: == 4 is the
// last thing walked; a caller must bump :2: once per frame or the run never saves and closes.
std::string withClose(std::initializer_list<const char*> lines) {
  std::string s = crlf(lines);
  for (const char* line : kCloseOnFrame4) s += std::string(line) + "\r\n";
  return s;
}

// Trace of :2: per frame: frame 1 makes it 1, so the inner test fails and :3: counts; frame 2
// makes it 2 and :4: counts; frames 3 and 4 skip the block, and frame 4 saves and closes.
TEST(ScriptRunTest, ConditionsNestingAndTheWalkOverFrames) {
  GameDir dir;
  RunResult r = runSource(dir, withClose({
                                   "Window{",
                                   "Title(Conditions );",
                                   "Size(320 ,240 );",
                                   "}Window",
                                   "double :1: = 7",
                                   "double :2: = 0",
                                   "double :3: = 0",
                                   "double :4: = 0",
                                   "double :5: = 0",
                                   "double :6: = 0",
                                   "double :7: = 0",
                                   ":8: = :1: OrvoStart{",
                                   ":2: += 1",
                                   ":9: = :1:",
                                   "if(:2: <= 2 ){",
                                   "  if(:2: == 2 ){",
                                   "    :4: += 1",
                                   "  }else{",
                                   "    :3: += 1",
                                   "  }#",
                                   "}#",
                                   // one level per line: element 0 of :1: is 0.0 on each
                                   "if(:1: == 0 ){",
                                   "if(:1: == 0 ){",
                                   "if(:1: == 0 ){",
                                   "if(:1: == 0 ){",
                                   "if(:1: == 0 ){",
                                   ":6: += 1",
                                   "if(:1: == 0 ){",
                                   ":5: += 1",
                                   "}#",
                                   "}#",
                                   "}#",
                                   "}#",
                                   "}#",
                                   "}#",
                                   ":7: += 1 // OrvoCLOSE",
                               }));
  // No box on stderr: neither the nesting nor the comment line raises an error.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");
  const std::string out = dir.read("out.dat");
  // Checking the full store size first stops the test here on a short or missing file, before any
  // number is read from it.
  ASSERT_EQ(out.size(), kStoreSize);
  // The save runs on the frame where :2: reaches 4, after that frame's own increment.
  EXPECT_EQ(storedNumber(out, 2), 4.0);
  EXPECT_EQ(storedNumber(out, 3), 1.0);  // frame 1: the else branch
  EXPECT_EQ(storedNumber(out, 4), 1.0);  // frame 2
  EXPECT_EQ(storedNumber(out, 6), 4.0);  // five levels that hold
  EXPECT_EQ(storedNumber(out, 5), 0.0);  // the sixth level never runs
  EXPECT_EQ(storedNumber(out, 7), 0.0);  // a comment line
  EXPECT_EQ(storedNumber(out, 8), 7.0);  // the header's statement on the start line
  EXPECT_EQ(storedNumber(out, 9), 0.0);  // element 0 of variable 1 is 0.0 on every walked line
}

// The same kind of script is first packed, then run from the core, so the core must carry string
// lines and non-ASCII text unchanged.
TEST(ScriptRunTest, PackedCoreRunsTheSameScript) {
  GameDir dir;
  dir.write("Debug.dbg", "0\n");
  dir.write("file.f", "game.txt\n");
  dir.writeSjis("game.txt", withClose({
                                "Window{",
                                "}Window",
                                "double :1: = 0",
                                "double :2: = 0",
                                "string '1' = 日本",
                                "OrvoStart{",
                                ":2: += 1",
                                "'2' = '1' + 語;",
                                "'3' += ab",
                            }));
  // Pack mode ends with exit 1 once the core is written; without that core the second run would
  // have nothing to run.
  ASSERT_EQ(dir.run(kOrvorun).exitCode, 1);
  // Mode 1 runs OrvoCORE.ovpk, not game.txt.
  dir.write("Debug.dbg", "1\n");
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");
  const std::string out = dir.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  // Four frames, as in the source run.
  EXPECT_EQ(storedNumber(out, 2), 4.0);
  EXPECT_EQ(storedText(out, 2), "\x93\xfa\x96\x7b\x8c\xea;");  // 日本語; in Shift-JIS
  // '3' is never declared, yet four appends give exactly four copies of ab, so it starts empty.
  EXPECT_EQ(storedText(out, 3), "abababab");
}

TEST(ScriptRunTest, DivisionByZeroInAFrameShowsItsBoxAndTheWalkFinishesTheFrame) {
  GameDir dir;
  RunResult r = runSource(dir, crlf({
                                   "Window{",
                                   "}Window",
                                   "double :1: = 0",
                                   "double :2: = 1",
                                   "double :3: = 0",
                                   "OrvoStart{",
                                   ":2: = 5 / :3:",
                                   ":3: += 1",
                                   "$28(out.dat );",
                               }));
  EXPECT_EQ(r.exitCode, 0);
  // The box names the division's line; the run still exits 0 because the error is reported, not
  // fatal.
  EXPECT_EQ(r.stderrText, "エラー: 1.#IO\n0で割られました。\n行番号：7\n");
  const std::string out = dir.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  // The failed assignment leaves :2: at its header value of 1 instead of writing a result.
  EXPECT_EQ(storedNumber(out, 2), 1.0);  // the target keeps its value
  EXPECT_EQ(storedNumber(out, 3), 1.0);  // one frame: the next present fails
}

// With no Window block the header pass runs and the frame loop never starts, yet the run exits 0
// with no OrvoCLOSE.
TEST(ScriptRunTest, WithoutWindowBlockOnlyTheHeaderRuns) {
  GameDir dir;
  RunResult r = runSource(dir, crlf({
                                   "double :1: = 0",
                                   "double :2: = 3",
                                   "$28(header.dat );",
                                   "OrvoStart{",
                                   "$28(frame.dat );",
                               }));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");
  EXPECT_EQ(storedNumber(dir.read("header.dat"), 2), 3.0);
  EXPECT_FALSE(dir.exists("frame.dat"));
}

TEST(ScriptRunTest, WithoutStartMarkerTheHeaderLinesRunInEveryFrame) {
  GameDir dir;
  RunResult r = runSource(dir, withClose({
                                   "Window{",
                                   "}Window",
                                   ":2: += 1",
                                   ":3: += 10",
                               }));
  EXPECT_EQ(r.exitCode, 0);
  const std::string out = dir.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  // Once in the header pass (where the close lines are no condition and do
  // nothing), then once per frame: the third frame's walk reaches 4.
  EXPECT_EQ(storedNumber(out, 2), 4.0);
  // :3: steps by 10 on each of the same four walks: 10, 20, 30, 40.
  EXPECT_EQ(storedNumber(out, 3), 40.0);
}

// Soft(1) comes first in the block, and the window lines after it must still be taken without a
// box.
TEST(ScriptRunTest, SoftOneStartsTheWindowBeforeTheBlockEnds) {
  GameDir dir;
  RunResult r = runSource(dir, withClose({
                                   "Window{",
                                   "Soft(1);",
                                   "Mode(1);",
                                   "Style(3);",
                                   "Resize(1);",
                                   "Always(1);",
                                   "Icon(101 );",
                                   "}Window",
                                   "Getwindowsize(:5: ,:6: );",
                                   "OrvoStart{",
                                   ":2: += 1",
                               }));
  EXPECT_EQ(r.exitCode, 0);
  // None of Mode, Style, Resize, Always or Icon raises a box.
  EXPECT_EQ(r.stderrText, "");
  const std::string out = dir.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  // The frame loop still runs to the close on the fourth frame.
  EXPECT_EQ(storedNumber(out, 2), 4.0);
  EXPECT_EQ(storedNumber(out, 5), 0.0);  // no "Size(": 0 and 0
  EXPECT_EQ(storedNumber(out, 6), 0.0);
}

}  // namespace
}  // namespace orvo::test
