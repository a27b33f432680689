// 2D drawing built-ins: the shapes' kit calls with truncated numbers and
// packed colours, the line deletions, the blend selector table and the
// brightness levels.
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

class Draw2dBuiltins : public BuiltinsIoTest {
 protected:
  // Filters the recording kit's log to the five shape calls, so packColor and other calls stay out
  // of the shape comparisons.
  std::vector<std::string> shapes() const {
    return kit.log({"drawCircle", "drawLine", "drawBox", "drawTriangle", "drawEllipse"});
  }
};

struct ShapeCase {
  const char* line;
  const char* packed;  // the packColor call
  const char* drawn;   // the shape call
};

// Gives gtest a readable dump of a failing row.
void PrintTo(const ShapeCase& c, std::ostream* os) { printFields(os, c.line, c.packed, c.drawn); }

class Shapes : public Draw2dBuiltins, public ::testing::WithParamInterface<ShapeCase> {};

// Variable 5 holds -7.8, so ":5:" checks truncation toward zero (-7). In the same way 10.9 and
// -20.9 become 10 and -20, and the fill 0.9 becomes 0. A component of 0.5 gives 127 because 0.5 ×
// 255 = 127.5 truncates. Each row makes exactly one packColor call and one shape call.
TEST_P(Shapes, PassTruncatedNumbersAndThePackedColour) {
  num(5) = -7.8;
  runLine(GetParam().line);
  EXPECT_EQ(kit.log({"packColor"}), std::vector<std::string>{GetParam().packed});
  EXPECT_EQ(shapes(), std::vector<std::string>{GetParam().drawn});
}

// Colours: 255,127,0 packs as 16744192; 382,-127,255 keeps the low 8 bits of
// each (126,129,255) as 8290815.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(ShapeCase{"$1(10.9 ,-20.9 ,5 ,getcolor(1 ,0.5 ,0 ) ,0.9 ,1 );",
                                "packColor(255,127,0)", "drawCircle(10,-20,5,16744192,0,1)"},
                      ShapeCase{"$1(:5: ,1 ,-3 ,getcolor(1.5 ,-0.5 ,1 ) ,1 ,4 );",
                                "packColor(382,-127,255)", "drawCircle(-7,1,-3,8290815,1,4)"},
                      ShapeCase{"$2(0 ,1.5 ,2 ,3 ,getcolor(0 ,0 ,1 ) ,4 );", "packColor(0,0,255)",
                                "drawLine(0,1,2,3,255,4)"},
                      ShapeCase{"$3(1 ,2 ,30 ,40 ,getcolor(0 ,1 ,0 ) ,1 );", "packColor(0,255,0)",
                                "drawBox(1,2,30,40,65280,1)"},
                      ShapeCase{"$34(1 ,2 ,3 ,4 ,5 ,:5: ,getcolor(0 ,0 ,0 ) ,0 );",
                                "packColor(0,0,0)", "drawTriangle(1,2,3,4,5,-7,0,0)"},
                      ShapeCase{"$35(100 ,50 ,20.7 ,10 ,getcolor(1 ,1 ,1 ) ,1 ,3 );",
                                "packColor(255,255,255)",
                                "drawEllipse(100,50,20,10,16777215,1,3)"}),
    numberedBy([](const ShapeCase& c) { return c.line; }));

// The first frame deletes every ");" in the stored line, the one after "note" included. The second
// frame draws from the stripped line and must give the same circle.
TEST_F(Draw2dBuiltins, DeletesTheLineEndingsOnceAndDrawsTheSameLater) {
  setScript({"$1(10 ,20 ,5 ,getcolor(1 ,1 ,1 ) ,1 ,1 ); note);"});
  frameLines();
  // The blank before each deleted ");" stays, which leaves two blanks before "note".
  EXPECT_STREQ(line(0), "$1(10 ,20 ,5 ,getcolor(1 ,1 ,1 ) ,1 ,1  note");
  frameLines();
  EXPECT_EQ(shapes(), (std::vector<std::string>{"drawCircle(10,20,5,16777215,1,1)",
                                                "drawCircle(10,20,5,16777215,1,1)"}));
}

// "red", "green", "blue" and "x" do not scan as numbers, so their slots keep what they held. On
// the second line green therefore keeps 65025 from the first line, while 0.5 and 1 give 127 and
// 255.
TEST_F(Draw2dBuiltins, ComponentsThatDoNotScanKeepTheirSlotsFromStartOrTheLastLine) {
  // 255 at start: 255 x 255 = 65025, packed as 1 in each channel.
  setScript({"$3(0 ,0 ,1 ,1 ,getcolor(red ,green ,blue ) ,1 );",
             "$3(0 ,0 ,1 ,1 ,getcolor(0.5 ,x ,1 ) ,1 );"});
  frameLines();
  EXPECT_EQ(kit.log({"packColor"}), (std::vector<std::string>{"packColor(65025,65025,65025)",
                                                              "packColor(127,65025,255)"}));
}

// The 3.9 sides truncate to 3, giving three vertices on a radius of 100 around (200,200). Vertex
// coordinates are truncated: 286 is 200 plus about 86.6. The lines run 0→1, 1→2 and then 0→2, and
// the thickness 1.5 becomes 1.
TEST_F(Draw2dBuiltins, PolygonTakesDegreesAndTruncatesSidesFillAndThickness) {
  num(2) = 90.0;
  runLine("$39(3.9 ,200 ,200 ,100 ,:2: ,getcolor(1 ,1 ,1 ) ,0.9 ,1.5 );");
  EXPECT_EQ(shapes(), (std::vector<std::string>{"drawLine(300,200,150,286,16777215,1)",
                                                "drawLine(150,286,149,113,16777215,1)",
                                                "drawLine(300,200,149,113,16777215,1)"}));
  // Only the trailing ");" is deleted; the numbers stay as written.
  EXPECT_STREQ(line(0), "$39(3.9 ,200 ,200 ,100 ,:2: ,getcolor(1 ,1 ,1 ) ,0.9 ,1.5 ");
}

struct BlendCase {
  const char* line;
  const char* expected;  // "" when the blend mode is left alone
};

void PrintTo(const BlendCase& c, std::ostream* os) { printFields(os, c.line, c.expected); }

class Blends : public Draw2dBuiltins, public ::testing::WithParamInterface<BlendCase> {};

// Variable 4 holds 4.7, so ":4:" picks selector 4, and 2.9 picks 2, both by truncation. Selectors
// 0 to 6 map to kit modes 0, 1, 2, 2, 3, 11 and 10. The amount is times 255 and truncated without
// a cap: 0.5 gives 127 and 2 gives 510. Selectors 7 and -1 make no call at all.
TEST_P(Blends, SelectorChoosesTheKitModeAndScalesTheAmount) {
  num(4) = 4.7;
  runLine(GetParam().line);
  // An empty expected string means setBlendMode must not be called.
  if (*GetParam().expected) {
    EXPECT_EQ(kit.log({"setBlendMode"}), std::vector<std::string>{GetParam().expected});
  } else {
    EXPECT_TRUE(kit.log({"setBlendMode"}).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Blends,
                         ::testing::Values(BlendCase{"$8(0 ,0.7 );", "setBlendMode(0,0)"},
                                           BlendCase{"$8(1 ,1 );", "setBlendMode(1,255)"},
                                           BlendCase{"$8(2 ,0.5 );", "setBlendMode(2,127)"},
                                           BlendCase{"$8(3 ,0.5 );", "setBlendMode(2,127)"},
                                           BlendCase{"$8(2.9 ,1 );", "setBlendMode(2,255)"},
                                           BlendCase{"$8(:4: ,1 );", "setBlendMode(3,255)"},
                                           BlendCase{"$8(5 ,0.5 );", "setBlendMode(11,127)"},
                                           BlendCase{"$8(6 ,1 );", "setBlendMode(10,225)"},
                                           BlendCase{"$8(1 ,2 );", "setBlendMode(1,510)"},
                                           BlendCase{"$8(7 ,1 );", ""},
                                           BlendCase{"$8(-1 ,1 );", ""}),
                         numberedBy([](const BlendCase& c) { return c.line; }));

// The log filter includes packColor so that its absence is checked. The components reach
// setDrawBrightness as 0–255 levels, with 0.5 giving 127.
TEST_F(Draw2dBuiltins, BrightnessPassesLevelsWithoutPacking) {
  runLine("$36(getcolor(0.5 ,0.5 ,1 );");
  EXPECT_EQ(kit.log({"setDrawBrightness", "packColor"}),
            std::vector<std::string>{"setDrawBrightness(127,127,255)"});
  // The ");" is deleted here as in the other drawing built-ins.
  EXPECT_STREQ(line(0), "$36(getcolor(0.5 ,0.5 ,1 ");
}

}  // namespace
}  // namespace orvo::test
