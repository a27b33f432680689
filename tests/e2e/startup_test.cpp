// Run modes, message boxes and exit codes of orvorun's start-up.
#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

// The orvorun binary; each test runs it in a folder holding only the files that test writes.
const std::string kOrvorun = ORVORUN_PATH;
// A packed core has this size however short the script: WritesAFullSizeCoreThatRunsBack packs a
// two-line script and expects exactly this.
constexpr size_t kCoreSize = 10'000'004;

// An empty folder has neither a mode file nor a core, which ends the run with the fatal box and
// exit 255.
TEST(StartupTest, NoModeFileAndNoCoreIsFatal) {
  GameDir dir;
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("Orvo致命的エラー"), std::string::npos);
  EXPECT_NE(r.stderrText.find("OrvoCORE.ovpkが見つかりません！\n強制終了します..."), std::string::npos);
}

// One Debug.dbg content and whether orvorun should take it as pack mode.
struct ModeCase {
  const char* modeFile;
  bool packs;  // else runs the source: no box, exit 0
};

void PrintTo(const ModeCase& c, std::ostream* os) { printFields(os, c.modeFile, c.packs); }

class ModeFileTest : public testing::TestWithParam<ModeCase> {};

// Only a leading integer of 0 packs: leading spaces, a sign and trailing text or CR are tolerated,
// while a word, an empty file, 3 or -1 fall through to a source run of game.txt.
TEST_P(ModeFileTest, LeadingIntegerChoosesTheMode) {
  GameDir dir;
  dir.write("Debug.dbg", GetParam().modeFile);
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt", "x\n");
  RunResult r = dir.run(kOrvorun);
  if (GetParam().packs) {
    // Packing ends with exit 1 even when it succeeds, and leaves the core behind.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("パッキングが完了しました。"), std::string::npos);
    EXPECT_TRUE(dir.exists("OrvoCORE.ovpk"));
  } else {
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.stderrText.find("パッキング"), std::string::npos);
    EXPECT_FALSE(dir.exists("OrvoCORE.ovpk"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeFileTest,
    testing::Values(ModeCase{"  0 pack\n", true}, ModeCase{"-0\n", true}, ModeCase{"0\r\n", true},
                    ModeCase{"word\n", false}, ModeCase{"", false}, ModeCase{"3\n", false},
                    ModeCase{"-1\n", false},
                    // only the first 63 bytes are read: the 0 after them is not seen
                    ModeCase{"                                                               0\n",
                             false}),
    numberedBy([](const ModeCase& c) { return c.modeFile; }));

// Two pack-mode failures with different boxes: no file.f at all, and a file.f with nothing in it;
// neither leaves a partial core.
TEST(PackModeTest, MissingSourcePointerOrSourceIsAnError) {
  GameDir noPointer;
  noPointer.write("Debug.dbg", "0\n");
  RunResult r = noPointer.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("エラー: file.fが見つかりません。"), std::string::npos);
  EXPECT_FALSE(noPointer.exists("OrvoCORE.ovpk"));

  GameDir emptyPointer;
  emptyPointer.write("Debug.dbg", "0\n");
  emptyPointer.write("file.f", "");
  r = emptyPointer.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("指定されたファイルが見つかりません。"), std::string::npos);
  EXPECT_FALSE(emptyPointer.exists("OrvoCORE.ovpk"));
}

TEST(PackModeTest, WritesAFullSizeCoreThatRunsBack) {
  GameDir dir;
  dir.write("Debug.dbg", "0\n");
  // The backslash in the pointer is taken as a folder separator, since packing finds src/Game.txt;
  // only the first line counts.
  dir.write("file.f", "src\\Game.txt\r\nsecond line is ignored\r\n");
  dir.writeSjis("src/Game.txt", "// 日本語のコメント\r\nGRAPH a\r\n");
  RunResult r = dir.run(kOrvorun);
  ASSERT_EQ(r.exitCode, 1);
  EXPECT_NE(r.stderrText.find("パッキング完了"), std::string::npos);
  EXPECT_EQ(dir.read("OrvoCORE.ovpk").size(), kCoreSize);

  // The core runs back with "GRAPH " restored: the header pass reads it as a
  // declaration whose name lacks its symbol.
  dir.write("Debug.dbg", "1\n");
  r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.stderrText, "エラー: KELVAROの変数特殊記号「:」が付与されていません。\n行番号：2\n");
}

TEST(PackModeTest, RefusesALineThatWouldNotFitOnceEncoded) {
  GameDir dir;
  dir.write("Debug.dbg", "0\n");
  dir.write("file.f", "game.txt");
  dir.write("game.txt", "ok\n" + std::string(300, 'a') + "\n");
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("行番号：2"), std::string::npos);
  EXPECT_FALSE(dir.exists("OrvoCORE.ovpk"));
}

// 10001 lines is one more than the 10000-line table; pack mode 0 and source mode 2 both refuse
// with exit 255.
TEST(ScriptLimitsTest, MoreLinesThanTheTableHoldsAreRefused) {
  std::string big;
  for (int i = 0; i < 10001; ++i) big += "x\n";
  for (const char* mode : {"0\n", "2\n"}) {
    GameDir dir;
    dir.write("Debug.dbg", mode);
    dir.write("file.f", "game.txt");
    dir.write("game.txt", big);
    RunResult r = dir.run(kOrvorun);
    EXPECT_EQ(r.exitCode, 255) << mode;
    EXPECT_NE(r.stderrText.find("10000行"), std::string::npos) << mode;
  }
}

// A zero-length core runs nothing and exits 0 with no box, while a core whose line count is over
// the table's limit gets the fatal box and exit 255.
TEST(CoreModeTest, ZeroLengthOrBadCountCore) {
  GameDir empty;
  empty.write("OrvoCORE.ovpk", "");
  RunResult r = empty.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");

  GameDir bad;
  bad.write("OrvoCORE.ovpk", std::string("\x11\x27\x00\x00", 4));  // 10001 lines
  r = bad.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_NE(r.stderrText.find("Orvo致命的エラー"), std::string::npos);
}

// A source run without its script runs nothing, as in the other modes
// without a box, but tells the game maker in one line what is not there.
struct MissingSourceCase {
  const char* name;
  const char* pointer;  // the first line of file.f (UTF-8), null for no file.f
  const char* line;     // what stderr holds
};

void PrintTo(const MissingSourceCase& c, std::ostream* os) { *os << c.name; }

class SourceModeMissingTest : public testing::TestWithParam<MissingSourceCase> {};

// game.txt is present in every case, so the refusal comes only from what file.f says or lacks;
// EmptyFirstLine shows the second line is never consulted.
TEST_P(SourceModeMissingTest, RunsNothingAndSaysWhatIsNotThere) {
  const MissingSourceCase& c = GetParam();
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("game.txt", "x\n");
  // The pointer goes in through writeSjis, yet the expected line names the script in the same
  // UTF-8 bytes the case gives.
  if (c.pointer) dir.writeSjis("file.f", c.pointer);
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceModeMissingTest,
    testing::Values(
        MissingSourceCase{"NoPointerFile", nullptr,
                          "orvorun: no file.f in this folder: it names the script to run\n"},
        MissingSourceCase{"EmptyFirstLine", "\r\ngame.txt\r\n",
                          "orvorun: file.f names no script: its first line is empty\n"},
        MissingSourceCase{"MisspeltScript", "gmae.txt\r\n", "orvorun: file.f names gmae.txt, which is not there\n"},
        MissingSourceCase{"JapaneseName", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.txt\r\n",  // ゲーム
                          "orvorun: file.f names \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.txt, which is not there\n"}),
    ByNameField());

}  // namespace
}  // namespace orvo::test
