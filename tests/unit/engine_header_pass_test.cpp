// The header pass: the window block's keys, the lines it handles itself, the
// start line it finds, and the one-time 3D set-up after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/header_pass.h"
#include "support/case_names.h"
#include "unit/engine_frame_harness.h"

namespace orvo::test {
namespace {

using Log = std::vector<std::string>;

// Runs only the header pass, so that the kit's log holds its calls alone.
struct HeaderRun : ScriptRun {
  // Only runHeaderPass runs, and its return value goes to exitCode; no set-up or frame follows.
  explicit HeaderRun(std::string_view script) : ScriptRun(script) {
    exitCode = runHeaderPass(*engine);
  }
};

struct TitleCase {
  const char* line;
  const char* caption;
};

void PrintTo(const TitleCase& c, std::ostream* os) { printFields(os, c.line, c.caption); }

class TitleKey : public testing::TestWithParam<TitleCase> {};

// The key sits alone in the window block and must give exactly one caption call.
TEST_P(TitleKey, CaptionIsTheEscapedFirstWord) {
  HeaderRun run(std::string("Window{\n") + GetParam().line + "\n}Window");
  ASSERT_EQ(run.kit.count("setWindowCaption"), 1);
  EXPECT_EQ(run.kit.calls("setWindowCaption")[0].texts[0], GetParam().caption);
}

// A doubled backslash becomes a comma; without a blank before ")" the ");" stays in the caption;
// the caption keeps at most 63 bytes and drops a double-byte character rather than split it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleKey,
    testing::Values(TitleCase{"Title(My--Game );", "My Game"}, TitleCase{"Title(a<<1>> );", "a(1)"},
                    TitleCase{"Title(Game);", "Game);"}, TitleCase{"Title(a\\\\b );", "a,b"},
                    TitleCase{"  Title(Game );", ""},  // not at the line start: the empty caption
                    // 62 ASCII bytes, then a double-byte character that would end past 63
                    TitleCase{"Title("
                              "12345678901234567890123456789012345678901234567890123456789012"
                              "\x93\xfa );",
                              "12345678901234567890123456789012345678901234567890123456789012"}),
    numberedBy([](const TitleCase& c) { return c.line; }));

TEST(WindowKeys, EachKeyCallsItsKitOperationInsideTheBlockOnly) {
  // A key not at its line start still calls its operation, but with the value held before: the
  // Window{ line sends icon 0 and the indented line sends the 102 set above; keys before the block
  // or after }Window call nothing.
  HeaderRun run(
      "Icon(101);\n"  // before the block: ignored
      "Window{ Icon(102 );\n"  // reads its own keys: not at the line start
      "Icon(102 );\n"
      "Size(800 ,600 );\n"
      "Style(3);\nMode(0);\nResize(1);\nAlways(1);\n"
      "  Icon(101);\n"  // indented: the icon number of before
      "}Window\n"
      "Mode(1);\n");
  EXPECT_EQ(run.kit.log({"setWindowIcon", "setGraphMode", "setWindowStyle", "setWindowed",
                         "setResizableWindow", "setRunWhileInactive", "start", "setDrawTarget"}),
            (Log{"setWindowIcon(0)", "setWindowIcon(102)", "setGraphMode(800,600,32,60)", "setWindowStyle(3)",
                 "setWindowed(0)", "setResizableWindow(1,1)", "setRunWhileInactive(1)",
                 "setWindowIcon(102)", "start()", "setDrawTarget(-2)"}));
  // The ");" deletions stay in the line table.
  EXPECT_EQ(run.line(4), "Style(3");
  // Mode(1); comes after }Window, so its ");" is not deleted.
  EXPECT_EQ(run.line(10), "Mode(1);");
}

TEST(WindowKeys, SizeAndGetWindowSize) {
  // Before the block the size is unset, so variables 1 and 2 get 0; after Size(640,480) variable
  // 3's 9 becomes 640 and element 2 of variable 4 gets 480.
  HeaderRun before("Getwindowsize(:1: ,:2: );\nWindow{\nSize(640,480);\n}Window\n"
                   ":3: = 9\nGetwindowsize(:3: ,:4:[2] );");
  EXPECT_EQ(before.num(1), 0.0);
  EXPECT_EQ(before.num(2), 0.0);
  EXPECT_EQ(before.num(3), 640.0);
  EXPECT_EQ(before.num(4, 2), 480.0);
  // Rows are one below the variable numbers: variable 3 gives row 2 and variable 4 row 3.
  EXPECT_EQ(before.engine->ops.dstRow, 2);
  EXPECT_EQ(before.engine->ops.src1Row, 3);

  // Size with one value sends a height of 0, and Getwindowsize still reports the width 1024.
  HeaderRun half("Window{\nSize(1024 );\n}Window\nGetwindowsize(:1: ,:2: );");
  EXPECT_EQ(half.kit.log({"setGraphMode"}), (Log{"setGraphMode(1024,0,32,60)"}));
  EXPECT_EQ(half.num(1), 1024.0);
}

TEST(WindowKeys, SoftWithOneStartsTheKitAtOnce) {
  HeaderRun one("Window{\nSoft(1);\nTitle(x );\n}Window");
  // Soft(1) starts the kit before the block ends; the Title after it still sends its caption, and
  // }Window starts the kit a second time.
  EXPECT_EQ(one.kit.log({"setAntiAliasing", "start", "setTextureSampling", "setWindowCaption"}),
            (Log{"setAntiAliasing(4,2)", "start()", "setTextureSampling(1)",
                 "setWindowCaption(\"x\")", "start()"}));
  // None of these values starts the kit, and with no }Window line nothing else does.
  for (const char* other : {"Soft(2);", "Soft(0);", "Soft(1.5);"}) {
    HeaderRun run(std::string("Window{\n") + other + "\nOrvoStart{");
    EXPECT_EQ(run.kit.count("start"), 0) << other;
  }
}

TEST(WindowKeys, OneLineWithBothBlockMarksStartsTheKitAndReadsNoKeys) {
  // With both marks on one line the kit starts at once, and the Size on that line sends no graph
  // mode.
  HeaderRun run("Window{ Size(320 ,200 ); }Window");
  EXPECT_EQ(run.kit.log({"setGraphMode", "start"}), (Log{"start()"}));
}

struct ClipCase {
  const char* line;
  Log calls;
};

void PrintTo(const ClipCase& c, std::ostream* os) { printFields(os, c.line, c.calls); }

class CameraClip : public testing::TestWithParam<ClipCase> {};

TEST_P(CameraClip, SetAfterThePassOnlyWithTwoNonZeroValues) {
  ScriptRun run(std::string(GetParam().line) + "\nOrvoStart{");
  run.run();
  EXPECT_EQ(run.kit.log({"setClipRange"}), GetParam().calls);
}

// setClipRange goes out only when both values are non-zero and the key starts its line; 0.5 sends
// nothing, just as 0 does.
INSTANTIATE_TEST_SUITE_P(Cases, CameraClip,
                         testing::Values(ClipCase{"Setcameracapablearea3D(1 ,1000 );",
                                                  {"setClipRange(1,1000)"}},
                                         ClipCase{"Setcameracapablearea3D(0 ,1000 );", {}},
                                         ClipCase{"Setcameracapablearea3D(0.5 ,1000 );", {}},
                                         ClipCase{"x Setcameracapablearea3D(5 ,10 );", {}}),
                         numberedBy([](const ClipCase& c) { return c.line; }));

TEST(OneTimeSetup, SphereDepthAndNothingElseBeforeTheFirstFrame) {
  ScriptRun run("Window{\n}Window\nOrvoStart{");
  run.run();
  Log log = run.kit.log();
  // The six calls right after setDrawTarget(-2) must be the two colours, the sphere, depth test
  // and depth write on, and then the first present.
  auto first = std::find(log.begin(), log.end(), "setDrawTarget(-2)");
  ASSERT_NE(first, log.end());
  EXPECT_EQ(Log(first + 1, first + 7),
            (Log{"packColor(255,100,0)", "packColor(255,255,255)",
                 "drawSphere(0,0,0,0,32,16737280,16777215,1)", "setDepthTest(1)",
                 "setDepthWrite(1)", "present()"}));
}

TEST(HeaderPass, StartLineAndTheLinesThatDoNotEndThePass) {
  HeaderRun run(
      "// OrvoStart{\n"
      ":2: = 5 OrvoStart{ // a comment too\n"
      "'1' = a + b OrvoStart{\n"  // a concatenation ends its line before the test
      "if(:2: == 1 ){\n:3: = 4\n}#\n"  // no condition in the header
      ":4: = 5 OrvoStart{\n"
      ":5: = 6");
  EXPECT_EQ(run.engine->window.startLine, 7);
  EXPECT_EQ(run.num(2), 0.0);
  EXPECT_EQ(run.text(1), "ab");
  EXPECT_EQ(run.num(3), 4.0);
  EXPECT_EQ(run.num(4), 5.0);
  EXPECT_EQ(run.num(5), 0.0);
  EXPECT_EQ(run.engine->conditions.ifDepth, 0);
}

TEST(HeaderPass, WithoutStartMarkerEveryLineIsHandledAndTheWalkBeginsAtZero) {
  HeaderRun run(":2: += 1\n:3: += 1");
  EXPECT_EQ(run.engine->window.startLine, 0);
  EXPECT_EQ(run.num(3), 1.0);
}

TEST(HeaderPass, DeclarationWithoutSymbolEndsTheRunAtItsLine) {
  ScriptRun run("Window{\n}Window\ndouble :1: = 2\ndouble x = 5\n:3: = 3\nOrvoStart{");
  EXPECT_EQ(run.run(), -1);
  ASSERT_EQ(run.kit.count("showMessageBox"), 1);
  EXPECT_NE(run.kit.calls("showMessageBox")[0].texts[0].find("4"), std::string::npos);
  EXPECT_EQ(run.num(2), 5.0);  // the row and value are taken before the symbol test
  EXPECT_EQ(run.num(3), 0.0);  // nothing later in the pass ran
  EXPECT_EQ(run.kit.count("present"), 0);
  EXPECT_FALSE(run.kit.running());
}

TEST(HeaderPass, DivisionByZeroStopsTheKitAndTheLoopEndsAtItsFirstPresent) {
  // 1 / 0 shows a message and stops the kit, yet the pass still runs ":3: = 4"; the loop then ends
  // at its first present, before any processMessages or any walked line.
  ScriptRun run("Window{\n}Window\n:2: = 1 / 0\n:3: = 4\nOrvoStart{\n:4: = 1", -1);
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.num(3), 4.0);  // the pass went on
  EXPECT_EQ(run.num(4), 0.0);
  EXPECT_EQ(run.kit.count("processMessages"), 0);
}

}  // namespace
}  // namespace orvo::test
