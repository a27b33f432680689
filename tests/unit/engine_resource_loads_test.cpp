// The header's resource loads: images, sounds (handle and own frequency),
// models and fonts, run by the header pass on the lines that hold them.
#include <string>

#include "builtins_io_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

using ResourceLoads = BuiltinsIoTest;

// The kit's next handles are set first so the stores can tell the image handle 7 from the model
// handle 3. The model lands in element 5 of row 2 because its target is indexed, and the log shows
// the backslash in the model path reaching the kit unchanged.
TEST_F(ResourceLoads, ImageAndModelHandlesLandInTheTarget) {
  kit.nextImage = 7;
  kit.nextModel = 3;
  setScript({":1: = Loadgraph(player.png );", ":2:[5] = Loadmodel3D(data\\ship.mv1 );"});
  ASSERT_EQ(headerPass(), 0);
  EXPECT_EQ(num(1), 7.0);
  EXPECT_EQ(num(2, 5), 3.0);
  EXPECT_EQ(kit.log({"loadImage", "loadModel"}),
            (std::vector<std::string>{"loadImage(\"player.png\")", "loadModel(\"data\\ship.mv1\")"}));
}

// With no blank before ")", the scanned name runs to the end of the line, so the kit is asked for
// "player.png);". failLoads makes exactly that name fail, and the 42 planted in the target is
// replaced by -1.
TEST_F(ResourceLoads, ANameWithoutABlankBeforeItsParenthesisKeepsIt) {
  kit.failLoads = {"player.png);"};
  num(1) = 42.0;
  setScript({":1: = Loadgraph(player.png);"});
  headerPass();
  EXPECT_EQ(kit.log({"loadImage"}), std::vector<std::string>{"loadImage(\"player.png);\")"});
  EXPECT_EQ(num(1), -1.0);
}

// The handle goes to the target element and the kit's frequency for that handle goes to the next
// one: handle 4 at :2:[4] and 22050 at :2:[5]. The load call carries 3 ahead of the name.
TEST_F(ResourceLoads, SoundKeepsItsOwnFrequencyInTheNextElement) {
  kit.nextSound = 4;
  kit.soundFrequencies[4] = 22050;
  setScript({":2:[4] = Loadsound(jump.wav );"});
  headerPass();
  EXPECT_EQ(num(2, 4), 4.0);
  EXPECT_EQ(num(2, 5), 22050.0);
  EXPECT_EQ(kit.log({"loadSound", "getSoundFrequency"}),
            (std::vector<std::string>{"loadSound(3,\"jump.wav\")", "getSoundFrequency(4)"}));
}

// The tab before ")" ends the name as a blank does, so failLoads matches "missing.ogg". Both the
// handle element and the following element then hold -1.
TEST_F(ResourceLoads, AFailedSoundStoresTheKitsAnswersForMinusOne) {
  kit.failLoads = {"missing.ogg"};
  setScript({":2: = Loadsound(missing.ogg\t);"});
  headerPass();
  EXPECT_EQ(num(2, 0), -1.0);
  EXPECT_EQ(num(2, 1), -1.0);
}

TEST_F(ResourceLoads, SoundAtTheLastElementDropsItsFrequency) {
  num(3, 0) = 12.5;  // the element that follows 2:[999] in memory
  setScript({":2:[999] = Loadsound(bgm.ogg );"});
  headerPass();
  EXPECT_EQ(num(2, 999), 1.0);
  EXPECT_EQ(num(3, 0), 12.5);
  EXPECT_NE(warnings().find("line 1:"), std::string::npos);
}

struct FontTypeCase {
  const char* type;
  int kitCode;  // 0: no font is created
};

void PrintTo(const FontTypeCase& c, std::ostream* os) { printFields(os, c.type, c.kitCode); }

class FontTypes : public BuiltinsIoTest, public ::testing::WithParamInterface<FontTypeCase> {};

// Row 3 starts at 5 so that a type with no kit code can be seen to leave the target untouched.
// Otherwise the 24 and 3 pass through in order, the dash in the face becomes a blank, and the
// target takes the kit's handle 9.
TEST_P(FontTypes, ScriptTypeChoosesTheKitCode) {
  kit.nextFont = 9;
  num(3) = 5.0;
  setScript({std::string(":3: = Loadfont(Sans-Serif ,24 ,3 ,") + GetParam().type + " );"});
  headerPass();
  if (GetParam().kitCode == 0) {
    EXPECT_EQ(kit.count("createFont"), 0);
    EXPECT_EQ(num(3), 5.0);
  } else {
    EXPECT_EQ(kit.log({"createFont"}),
              std::vector<std::string>{"createFont(24,3," + std::to_string(GetParam().kitCode) +
                                       ",\"Sans Serif\")"});
    EXPECT_EQ(num(3), 9.0);
  }
}

// Types 1 to 5 each map to their own kit code; 0, 6 and -1 fall outside that range and must create
// no font.
INSTANTIATE_TEST_SUITE_P(
    Table, FontTypes,
    ::testing::Values(FontTypeCase{"1", 0x02}, FontTypeCase{"2", 0x22}, FontTypeCase{"3", 0x01},
                      FontTypeCase{"4", 0x03}, FontTypeCase{"5", 0x23}, FontTypeCase{"0", 0},
                      FontTypeCase{"6", 0}, FontTypeCase{"-1", 0}),
    numberedBy([](const FontTypeCase& c) { return std::string("Type ") + c.type; }));

TEST_F(ResourceLoads, FontFaceOnlyItsFirstDashBecomesABlank) {
  setScript({":1: = Loadfont(A-B-C ,16 ,1 ,1 );"});
  headerPass();
  ASSERT_EQ(kit.count("createFont"), 1);
  EXPECT_EQ(kit.calls("createFont")[0].texts[0], "A B-C");
}

// The second line's size, thickness and type words do not scan as numbers, so each keeps what the
// first line scanned (24, 3 and the code 3 that type 4 gave). Its face name is still read afresh.
TEST_F(ResourceLoads, FontNumbersThatDoNotScanKeepTheLastFontLine) {
  setScript({":1: = Loadfont(Serif ,24 ,3 ,4 );", ":2: = Loadfont(Mono ,big ,:5: ,x );"});
  headerPass();
  EXPECT_EQ(kit.log({"createFont"}),
            (std::vector<std::string>{"createFont(24,3,3,\"Serif\")", "createFont(24,3,3,\"Mono\")"}));
  EXPECT_EQ(num(2), 2.0);
}

// Loading stops at the "OrvoStart{" marker, so only the line before it loads. The walk's start
// line becomes 2, the index just past the marker.
TEST_F(ResourceLoads, LoadsRunOnlyBeforeTheStartMarker) {
  setScript({":1: = Loadgraph(a.png );", "OrvoStart{", ":2: = Loadgraph(b.png );",
             ":3: = Loadsound(c.wav );"});
  headerPass();
  EXPECT_EQ(kit.log({"loadImage", "loadSound"}), std::vector<std::string>{"loadImage(\"a.png\")"});
  EXPECT_EQ(engine.window.startLine, 2);
}

TEST_F(ResourceLoads, AKeywordNotAtTheStartLoadsWithTheWordsLeftBefore) {
  // The second line's scan stops after its first word, the keyword: it loads
  // the name left in word 1 into the first line's target. That word is the
  // one the first line's plain " = " statement scanned last.
  setScript({":4: = Loadgraph(a.png );", "Loadgraph(b.png ) for :5:"});
  headerPass();
  // The second call's name is "Loadgraph(a.png", word 1 of the first line's scan. The result goes
  // into :4:, the first line's target, which ends at 2, while :5: is never written.
  EXPECT_EQ(kit.log({"loadImage"}),
            (std::vector<std::string>{"loadImage(\"a.png\")", "loadImage(\"Loadgraph(a.png\")"}));
  EXPECT_EQ(num(4), 2.0);
  EXPECT_EQ(num(5), 0.0);
}

}  // namespace
}  // namespace orvo::test
