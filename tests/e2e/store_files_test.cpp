// Store files that scripts save and load, read back after a headless run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/game_dir.h"

namespace orvo::test {
namespace {

// Path of the runner executable, taken from a compile-time define; every test launches it headless
// in its own directory.
const std::string kOrvorun = ORVORUN_PATH;

// A store file's fields, read from its raw image.
struct StoreImage {
  std::string bytes;

  // Doubles sit at 8000 bytes per variable, numbered from 1, so 1000 elements each; variable 2
  // element 3 is at 8000 + 24 = 8024. memcpy avoids an unaligned read.
  double number(int variable, int element = 0) const {
    double d;
    std::memcpy(&d, bytes.data() + 8000 * (variable - 1) + 8 * element, 8);
    return d;
  }
  std::string text(int variable, int element = 0) const {
    // Strings begin at 2,400,000, right after 300 double variables of 8000 bytes; each takes 4096
    // bytes in 64-byte elements and is read up to its first NUL.
    return std::string(bytes.data() + 2'400'000 + 4096 * (variable - 1) + 64 * element);
  }
  int32_t count(int which) const {
    int32_t c;
    // Counts are 4-byte slots from 2,662,144, indexed from 0. The tests expect slot 0 to follow
    // double declarations and slot 1 string ones.
    std::memcpy(&c, bytes.data() + 2'662'144 + 4 * which, 4);
    return c;
  }
};

// Runs `script` from source (mode 2) in a fresh game directory.
RunResult runSource(GameDir& dir, const std::string& script) {
  // The debug file's "2" selects source mode, file.f names the script, and the script is written
  // in Shift-JIS with CRLF lines.
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.writeSjis("game.txt", script);
  return dir.run(kOrvorun);
}

// Plain declarations reach the $28 file, SAVELOAD ones the $72 file; :2: is assigned but
// undeclared, so count 0 stays 1.
TEST(StoreFilesTest, HeaderLinesSaveBothStores) {
  GameDir dir;
  RunResult r = runSource(dir,
                          "double :1: = 5\r\n"
                          "double :1: = 2.5 (SAVELOAD )\r\n"
                          "string '1' = hello\r\n"
                          ":2: = :1: + 1\r\n"
                          "$28(main.dat );\r\n"
                          "$72(second.dat );\r\n");
  EXPECT_EQ(r.exitCode, 0);
  StoreImage main{dir.read("main.dat")};
  ASSERT_EQ(main.bytes.size(), kStoreSize);
  EXPECT_EQ(main.number(1), 5.0);
  EXPECT_EQ(main.number(2), 6.0);
  EXPECT_EQ(main.text(1), "hello");
  EXPECT_EQ(main.count(0), 1);
  EXPECT_EQ(main.count(1), 1);
  StoreImage second{dir.read("second.dat")};
  ASSERT_EQ(second.bytes.size(), kStoreSize);
  EXPECT_EQ(second.number(1), 2.5);
  EXPECT_EQ(second.count(0), 1);
}

// The prepared image holds 42.0 in :1: and a count of 4. After the load, the next declaration
// lands at 4 + 1 = 5 and raises the count to 5.
TEST(StoreFilesTest, ALoadInTheHeaderMovesTheDeclarationCounts) {
  GameDir dir;
  std::string image(kStoreSize, '\0');
  double value = 42.0;
  int32_t count = 4;
  std::memcpy(image.data(), &value, 8);
  std::memcpy(image.data() + 2'662'144, &count, 4);
  dir.write("s.dat", image);
  RunResult r = runSource(dir,
                          "double :1: = 5\r\n"
                          "$29(s.dat );\r\n"
                          "double :2: = 6\r\n"
                          "$28(out.dat );\r\n");
  EXPECT_EQ(r.exitCode, 0);
  StoreImage out{dir.read("out.dat")};
  ASSERT_EQ(out.bytes.size(), kStoreSize);
  EXPECT_EQ(out.number(1), 42.0);
  EXPECT_EQ(out.number(5), 6.0);
  EXPECT_EQ(out.count(0), 5);
}

// "saves\Slot.DAT" must match the existing Saves folder despite case and the backslash.
TEST(StoreFilesTest, NamesAreResolvedTheWayWindowsWould) {
  GameDir dir;
  dir.write("Saves/keep.txt", "");
  RunResult r = runSource(dir, "double :1: = 3\r\n$28(saves\\Slot.DAT );\r\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.read("Saves/Slot.DAT").size(), kStoreSize);
}

TEST(StoreFilesTest, DeclarationErrorsEndTheRunWithMinusOne) {
  GameDir dir;
  RunResult r = runSource(dir, "double :1: = 3\r\nint count = 2\r\n$28(never.dat );\r\n");
  // A -1 exit status reads as 255 in the low byte.
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("KELVAROの変数特殊記号「:」が付与されていません。\n行番号：2"),
            std::string::npos);
  EXPECT_FALSE(dir.exists("never.dat"));
}

TEST(StoreFilesTest, ReferencesOutsideTheStoresAreWarnedAboutByLine) {
  GameDir dir;
  // Variable 400 would start at 399 × 8000 = 3,192,000, past the 2,400,000 doubles area, and
  // element 5000 is past the 1000 a variable holds. The bad read leaves :1: at 0.
  RunResult r = runSource(dir, "double :1: = 3\r\n:400: = 1\r\n:1: = :1:[5000]\r\n$28(out.dat );\r\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.stderrText.find("line 2: a variable reference lies outside"), std::string::npos);
  EXPECT_NE(r.stderrText.find("line 3: a variable reference lies outside"), std::string::npos);
  EXPECT_EQ(StoreImage{dir.read("out.dat")}.number(1), 0.0);
}

TEST(StoreFilesTest, FrameBuiltinsSaveWhatTheFrameComputed) {
  GameDir dir;
  RunResult r = runSource(dir,
                          "Window{\r\n"
                          "}Window\r\n"
                          "double :1: = 0\r\n"
                          "double :2: = 10\r\n"
                          "double :3: = 0\r\n"
                          "double :1: = 7 (SAVELOAD )\r\n"
                          "OrvoStart{\r\n"
                          ":2: += 1;\r\n"
                          ":3: = $75(second.dat )\r\n"
                          "$28(frame.dat );\r\n"
                          "OrvoCLOSE\r\n");
  // Without a display the frame never runs, so no file proves anything.
  if (!dir.exists("frame.dat")) GTEST_SKIP() << "the kit opened no window here: " << r.stderrText;
  EXPECT_EQ(r.exitCode, 0);
  StoreImage frame{dir.read("frame.dat")};
  EXPECT_EQ(frame.number(2), 11.0);
  EXPECT_EQ(frame.number(3), 1.0);
  EXPECT_EQ(StoreImage{dir.read("second.dat")}.number(1), 7.0);
}

}  // namespace
}  // namespace orvo::test
