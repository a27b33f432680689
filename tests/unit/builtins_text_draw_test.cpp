// Text drawing built-ins: formats after their escapes and their check, the
// values passed, the font handle that only references set, the centring
// and measuring by the kit's width, and the frames-per-second box.
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "engine/builtins/text_draw.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

// Matches the colour value that getcolor(1 ,1 ,1 ) produces in the logged calls below, so
// expectations built from numbers can use it.
constexpr int kWhite = 16777215;

// Every test starts with font handle 3 known to the kit and variable 1 holding 3.0, so a ":1:"
// argument names that font.
class TextDrawBuiltins : public BuiltinsIoTest {
 protected:
  TextDrawBuiltins() {
    kit.addFont(3);
    num(1) = 3.0;
  }
  // Filters the kit's log to the three text calls, so boxes or other calls made on the same line
  // do not change the compared list.
  std::vector<std::string> texts() const {
    return kit.log({"drawText", "drawFontText", "getTextWidth"});
  }
  // Writes element 0 of the 1-based text variable; snprintf bounds the copy by kTextBytes and
  // always terminates it.
  void setText(int variable, const char* value) {
    std::snprintf(engine.store->texts[variable - 1][0], kTextBytes, "%s", value);
  }
};

// The x of 10.8 reaches the kit as 10, "--" becomes a blank, and the five values are 42 from ":3:"
// and then 1 to 4; the line ending ");" stays in the stored line.
TEST_F(TextDrawBuiltins, DefaultFontTextPassesFiveValuesAndKeepsTheLineEndings) {
  num(3) = 42.0;
  runLine("$4(10.8 ,10 ,getcolor(1 ,1 ,1 ) ,Score--%.0f ,:3: ,1 ,2 ,3 ,4 );");
  EXPECT_EQ(texts(), std::vector<std::string>{"drawText(10,10,16777215,42,1,2,3,4,\"Score %.0f\")"});
  EXPECT_STREQ(line(0), "$4(10.8 ,10 ,getcolor(1 ,1 ,1 ) ,Score--%.0f ,:3: ,1 ,2 ,3 ,4 );");
}

// The format is text 2 read up to its first blank, so " rest" is dropped; "--" becomes a blank,
// and "<<" and ">>" become parentheses. Unlike a literal format, this leaves the stored line
// without its closing ");".
TEST_F(TextDrawBuiltins, AnApostropheReadsTheFormatFromATextAndDeletesTheLineEndings) {
  setText(2, "Time--%05.1f<<s>> rest");
  num(3) = 3.14159;
  runLine("$4(10 ,10 ,getcolor(1 ,1 ,1 ) ,'2' ,:3: ,0 ,0 ,0 ,0 );");
  EXPECT_EQ(texts(),
            std::vector<std::string>{"drawText(10,10,16777215,3.14159,0,0,0,0,\"Time %05.1f(s)\")"});
  EXPECT_STREQ(line(0), "$4(10 ,10 ,getcolor(1 ,1 ,1 ) ,'2' ,:3: ,0 ,0 ,0 ,0 ");
}

// Text 5 holds only blanks, so the second call reuses "Hello" from the first line rather than
// drawing an empty format.
TEST_F(TextDrawBuiltins, AnEmptyTextKeepsTheLastFormat) {
  setScript({"$4(0 ,0 ,getcolor(1 ,1 ,1 ) ,Hello ,0 ,0 ,0 ,0 ,0 );",
             "$4(0 ,0 ,getcolor(1 ,1 ,1 ) ,'5' ,0 ,0 ,0 ,0 ,0 );"});
  setText(5, "   ");
  frameLines();
  EXPECT_EQ(kit.calls("drawText").at(1).texts.at(0), "Hello");
}

// word is the format as written in the script line; checked is the format the kit must receive
// from $4.
struct FormatCase {
  const char* word;
  const char* checked;
};

// Lets gtest print both fields when a case fails.
void PrintTo(const FormatCase& c, std::ostream* os) { printFields(os, c.word, c.checked); }

class UnsafeFormats : public TextDrawBuiltins, public ::testing::WithParamInterface<FormatCase> {};

// The kit gets no conversion that would read past the values or take
// anything but a double.
TEST_P(UnsafeFormats, AreNeutralisedBeforeTheKitSeesThem) {
  // The same word goes to $4 and to $5, whose fourth argument ":1:" is the font handle, so both
  // drawing paths must neutralise it.
  setScript({std::string("$4(0 ,0 ,getcolor(1 ,1 ,1 ) ,") + GetParam().word + " ,1 ,2 ,3 ,4 ,5 );",
             std::string("$5(0 ,0 ,getcolor(1 ,1 ,1 ) ,:1: ,") + GetParam().word + " ,1 ,2 ,3 ,4 );"});
  frameLines();
  ASSERT_EQ(kit.count("drawText"), 1);
  ASSERT_EQ(kit.count("drawFontText"), 1);
  EXPECT_EQ(kit.calls("drawText")[0].texts[0], GetParam().checked);
  // drawText carries x, y and colour plus five values; drawFontText carries x, y, colour and
  // handle plus four values.
  EXPECT_EQ(kit.calls("drawText")[0].nums.size(), 3u + 5u);
  EXPECT_EQ(kit.calls("drawFontText")[0].nums.size(), 4u + 4u);
}

// "%%" stays escaped and "--" still becomes a blank, while %s, %n, %d and the star width each get
// their "%" doubled so they print as text.
INSTANTIATE_TEST_SUITE_P(Table, UnsafeFormats,
                         ::testing::Values(FormatCase{"%s%n%d", "%%s%%n%%d"},
                                           FormatCase{"100%%--%5.1f", "100%% %5.1f"},
                                           FormatCase{"%*f", "%%*f"}),
                         numberedBy([](const FormatCase& c) { return c.word; }));

// Only five values follow, so the check keeps five conversions and doubles the "%" of the sixth.
TEST_F(TextDrawBuiltins, ASixthConversionGetsNoValue) {
  runLine("$4(0 ,0 ,getcolor(1 ,1 ,1 ) ,%f%f%f%f%f%f ,1 ,2 ,3 ,4 ,5 );");
  EXPECT_EQ(kit.calls("drawText").at(0).texts.at(0), "%f%f%f%f%f%%f");
}

// The first literal 9 draws with handle 0 because no reference has set one yet; once ":1:" sets 3,
// the later literal 9 still draws with 3. 16711680 is what getcolor(1 ,0 ,0 ) logs.
TEST_F(TextDrawBuiltins, FontTextTakesItsHandleOnlyFromAReference) {
  setScript({"$5(10 ,40 ,getcolor(1 ,0 ,0 ) ,9 ,A ,0 ,0 ,0 ,0 );",
             "$5(10 ,40 ,getcolor(1 ,0 ,0 ) ,:1: ,HP--%.0f/%.0f ,5 ,6 ,0 ,0 );",
             "$5(10 ,40 ,getcolor(1 ,0 ,0 ) ,9 ,B ,0 ,0 ,0 ,0 );"});
  frameLines();
  EXPECT_EQ(texts(), (std::vector<std::string>{"drawFontText(10,40,16711680,0,0,0,0,0,\"A\")",
                                               "drawFontText(10,40,16711680,3,5,6,0,0,\"HP %.0f/%.0f\")",
                                               "drawFontText(10,40,16711680,3,0,0,0,0,\"B\")"}));
  // The font word is also read as a number into the fifth value of "$4(".
  EXPECT_EQ(engine.ops.vall[4], 9.0);
}

// The drawn x is (2*x - width)/2 truncated toward zero: (640 - 31)/2 = 304.5 gives 304, and (20 -
// 31)/2 = -5.5 gives -5. Handle -1 from ":2:" measures -1, as the next test shows, so (640 + 1)/2
// = 320.5 keeps x at 320.
TEST_F(TextDrawBuiltins, CentredTextStartsHalfItsWidthLeftTruncatedTowardZero) {
  kit.textWidths["Hi"] = 31;
  num(2) = -1.0;
  setScript({"$58(320 ,10 ,getcolor(1 ,1 ,1 ) ,:1: ,Hi ,0 ,0 ,0 ,0 );",
             "$58(10 ,10 ,getcolor(1 ,1 ,1 ) ,:1: ,Hi ,0 ,0 ,0 ,0 );",
             "$58(320 ,10 ,getcolor(1 ,1 ,1 ) ,:2: ,Hi ,0 ,0 ,0 ,0 );"});
  frameLines();
  EXPECT_EQ(kit.log({"drawFontText"}),
            (std::vector<std::string>{"drawFontText(304,10,16777215,3,0,0,0,0,\"Hi\")",
                                      "drawFontText(-5,10,16777215,3,0,0,0,0,\"Hi\")",
                                      "drawFontText(320,10,16777215,-1,0,0,0,0,\"Hi\")"}));
  EXPECT_EQ(engine.ops.val, -1.0);
}

// The width goes into the target named before "=", element index included, so ":7:[2]" stores into
// element 2. Handle -1 from ":2:" yields -1, and the kit still records that call.
TEST_F(TextDrawBuiltins, WidthGoesToTheTargetAndIsMinusOneForARefusedFont) {
  kit.textWidths["ABC"] = 27;
  num(2) = -1.0;
  setScript({":6: = $37(:1: ,ABC ,0 ,0 ,0 ,0 );", ":7:[2] = $37(:2: ,ABC ,0 ,0 ,0 ,0 );"});
  frameLines();
  EXPECT_EQ(num(6), 27.0);
  EXPECT_EQ(num(7, 2), -1.0);
  EXPECT_EQ(kit.log({"getTextWidth"}),
            (std::vector<std::string>{"getTextWidth(3,0,0,0,0,\"ABC\")",
                                      "getTextWidth(-1,0,0,0,0,\"ABC\")"}));
}

// interval is the counter difference between two frames; rate is the number the box must show, one
// million over the interval, truncated.
struct RateCase {
  std::int64_t interval;
  int rate;
};

void PrintTo(const RateCase& c, std::ostream* os) { printFields(os, c.interval, c.rate); }

class FrameRate : public TextDrawBuiltins, public ::testing::WithParamInterface<RateCase> {};

// With a 640 by 480 window, the outer box reaches 51 pixels left of and 21 pixels above the
// corner. The inner box is inset by one pixel, and the text sits at width - 47, height - 17. The
// words after "$12();" do not change the drawing.
TEST_P(FrameRate, BoxSitsInTheBottomRightCornerWithTheRateInside) {
  engine.window.windowWidth = 640;
  engine.window.windowHeight = 480;
  engine.frame.prevCount = 5000000;
  engine.frame.nowCount = 5000000 + GetParam().interval;
  runLine("$12(); anything");
  EXPECT_EQ(kit.log({"drawBox", "drawText"}),
            (std::vector<std::string>{"drawBox(589,459,640,480,16777215,0)",
                                      "drawBox(590,460,639,479,0,1)",
                                      Call{"drawText", {593, 463, kWhite, double(GetParam().rate)},
                                           {"%.0fFPS"}}.text()}));
}

// 1000000/16667 = 59.998 shows as 59, and 1000000/16000 = 62.5 shows as 62. An interval of 2000000
// gives 0.5, shown as 0, and a zero interval gives 0.
INSTANTIATE_TEST_SUITE_P(Table, FrameRate,
                         ::testing::Values(RateCase{16667, 59}, RateCase{16000, 62},
                                           RateCase{2000000, 0}, RateCase{0, 0}),
                         numberedBy([](const RateCase& c) {
                           return "Interval " + testing::PrintToString(c.interval);
                         }));

// With no window size set, the corner is (0, 0), so both boxes and the text land at negative
// coordinates; a nowCount of 16667 again gives a rate of 59.
TEST_F(TextDrawBuiltins, FrameRateWithoutASizeDrawsAboveAndLeftOfTheScreen) {
  engine.frame.nowCount = 16667;
  runLine("$12();");
  EXPECT_EQ(kit.log({"drawBox", "drawText"}),
            (std::vector<std::string>{"drawBox(-51,-21,0,0,16777215,0)", "drawBox(-50,-20,-1,-1,0,1)",
                                      "drawText(-47,-17,16777215,59,\"%.0fFPS\")"}));
}

// Formats built into the engine pass the same check as script formats: the three %.2f conversions
// stay for the three values, and %d has its "%" doubled.
TEST(ScriptText, FixedFormatsOfTheEngineGoToTheKitChecked) {
  RecordingKit kit;
  kit.addFont(2);
  const double values[] = {1.5, 2.5, 3.5};
  drawScriptFontText(kit, 20, 0, 7, 2, "(%.2f,%.2f) %.2f %d", values, 3);
  EXPECT_EQ(kit.log(), std::vector<std::string>{
                           "drawFontText(20,0,7,2,1.5,2.5,3.5,\"(%.2f,%.2f) %.2f %%d\")"});
}

}  // namespace
}  // namespace orvo::test
