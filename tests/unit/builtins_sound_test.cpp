// Sound built-ins: play in the frame walk and in the header pass, frequency,
// frequency relative to the file's own, volume and stop.
#include <string>

#include "builtins_io_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

class SoundBuiltins : public BuiltinsIoTest {
 protected:
  SoundBuiltins() {
    kit.addSound(5);
    num(3) = 5.0;  // a loaded sound: handle in :3:, own frequency in :3:[1]
    num(3, 1) = 44100.0;
  }
  std::vector<std::string> soundCalls() const {
    return kit.log({"playSound", "setSoundFrequency", "setSoundVolume", "stopSound"});
  }
};

struct PlayCase {
  const char* line;
  const char* expected;  // "" when nothing plays
};

void PrintTo(const PlayCase& c, std::ostream* os) { printFields(os, c.line, c.expected); }

class PlayModes : public SoundBuiltins, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayModes, TruncatedModeChoosesOnceOrLoop) {
  num(4) = 2.0;
  runLine(GetParam().line);
  if (*GetParam().expected) {
    EXPECT_EQ(soundCalls(), std::vector<std::string>{GetParam().expected});
  } else {
    EXPECT_TRUE(soundCalls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlayModes,
                         ::testing::Values(PlayCase{"$18(:3: ,1 );", "playSound(5,1,1)"},
                                           PlayCase{"$18(:3: ,1.9 );", "playSound(5,1,1)"},
                                           PlayCase{"$18(:3: ,2 );", "playSound(5,3,1)"},
                                           PlayCase{"$18(:3: ,:4: );", "playSound(5,3,1)"},
                                           PlayCase{"$18(:3: ,-1.5 );", ""},
                                           PlayCase{"$18(:3: ,3 );", ""},
                                           PlayCase{"$18(:3: ,0 );", ""}),
                         numberedBy([](const PlayCase& c) { return c.line; }));

TEST_F(SoundBuiltins, PlayWithANumberForTheSoundPlaysThePreviousOne) {
  runLine("$18(5 ,1 );");  // no variable named yet: handle 0, which the kit refuses
  runLine("$18(:3: ,1 );");
  runLine("$18(7 ,2 );");
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playSound(0,1,1)", "playSound(5,1,1)",
                                                    "playSound(5,3,1)"}));
}

TEST_F(SoundBuiltins, PlayDeletesItsLineEndingsOnlyInTheFrameWalk) {
  setScript({"$18(:3: ,1 ); a);", "OrvoStart{", "$18(:3: ,2 ); x);"});
  ASSERT_EQ(headerPass(), 0);
  EXPECT_STREQ(line(0), "$18(:3: ,1 ); a);");
  EXPECT_EQ(soundCalls(), std::vector<std::string>{"playSound(5,1,1)"});
  kit.clearCalls();
  dispatchBuiltin(engine, 2);
  EXPECT_STREQ(line(2), "$18(:3: ,2  x");
  EXPECT_EQ(soundCalls(), std::vector<std::string>{"playSound(5,3,1)"});
}

TEST_F(SoundBuiltins, HeaderPlayModeCarriesIntoTheFrameWalk) {
  // The header line sets the mode; a frame line whose mode word is no number
  // plays with it.
  setScript({"$18(:3: ,2 );", "OrvoStart{", "$18(:3: ,loud );"});
  headerPass();
  dispatchBuiltin(engine, 2);
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playSound(5,3,1)", "playSound(5,3,1)"}));
}

TEST_F(SoundBuiltins, AnIndentedPlayLineReusesTheWordsLeftBefore) {
  // The header's substring test finds it, but its scan matches nothing; in the
  // frame walk the dispatch runs nothing for it.
  setScript({"$18(:3: ,2 );", " $18(:9: ,1 );", "OrvoStart{"});
  headerPass();
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playSound(5,3,1)", "playSound(5,3,1)"}));
  kit.clearCalls();
  dispatchBuiltin(engine, 1);
  EXPECT_TRUE(soundCalls().empty());
}

TEST_F(SoundBuiltins, FrequencyVolumeAndStopPassTheirTruncatedValues) {
  num(6) = 0.25;
  setScript({"$21(-1 ,:3: );", "$21(22050.9 ,:3: );", "$22(-1000 ,:3: );", "$22(-1000 ,:3: );",
             "$22(0.5 ,:3: );", "$23(1 ,:3: );", "$23(0.5 ,:3: );", "$23(0.999 ,:3: );",
             "$23(0 ,:3: );", "$23(:6: ,:3: );", "$24(:3: );"});
  frameLines();
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{"setSoundFrequency(-1,5)", "setSoundFrequency(22050,5)",
                                      "setSoundFrequency(43100,5)", "setSoundFrequency(43100,5)",
                                      "setSoundFrequency(44100,5)", "setSoundVolume(255,5)",
                                      "setSoundVolume(127,5)", "setSoundVolume(254,5)",
                                      "setSoundVolume(0,5)", "setSoundVolume(63,5)",
                                      "stopSound(5)"}));
  EXPECT_STREQ(line(0), "$21(-1 ,:3: ");
}

TEST_F(SoundBuiltins, OffsetCountsFromTheElementAfterTheHandle) {
  kit.addSound(8);
  num(7, 10) = 8.0;
  num(7, 11) = 22050.0;
  runLine("$22(+50 ,:7:[10] );");
  EXPECT_EQ(soundCalls(), std::vector<std::string>{"setSoundFrequency(22100,8)"});
}

TEST_F(SoundBuiltins, ASoundWordWithoutAReferenceReadsElementZeroOfThePreviousVariable) {
  num(3, 4) = 99.0;
  setScript({"$21(100 ,:3:[4] );", "$21(200 ,7 );", "$24(9 );"});
  frameLines();
  // "$24(" parses position 0, which the "$21(" lines filled with numbers, so it
  // keeps the variable number of the last reference parsed there: none, 0.
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{"setSoundFrequency(100,99)",
                                                    "setSoundFrequency(200,5)", "stopSound(0)"}));
}

TEST_F(SoundBuiltins, AValueWordThatIsNoNumberKeepsTheLastValue) {
  setScript({"$23(0.5 ,:3: );", "$23(half ,:3: );", "$21(abc ,:3: );"});
  frameLines();
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{"setSoundVolume(127,5)", "setSoundVolume(127,5)",
                                                    "setSoundFrequency(0,5)"}));
}

TEST_F(SoundBuiltins, OffsetAtTheLastElementReadsNoOwnFrequency) {
  kit.addSound(2);
  num(9, 999) = 2.0;
  num(10, 0) = 30000.0;  // the next variable is not the sound's
  runLine("$22(100 ,:9:[999] );");
  EXPECT_EQ(soundCalls(), std::vector<std::string>{"setSoundFrequency(100,2)"});
  EXPECT_NE(warnings().find("line 1:"), std::string::npos);
}

}  // namespace
}  // namespace orvo::test
