// 3D primitive and camera built-ins: the exact kit calls of each shape, the
// camera and the field of view, with coordinates as floats, colours packed
// from truncated components and the white specular colour of the solids.
#include <charconv>
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "engine/engine_pi.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

// A double as the recording kit prints it.
std::string shortest(double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// What a script coordinate becomes at the kit: the nearest float.
std::string asFloat(double v) { return shortest(static_cast<float>(v)); }

class Draw3dBuiltins : public BuiltinsIoTest {
 protected:
  std::vector<std::string> sceneCalls() const {
    return kit.log({"packColor", "setCamera", "setPerspective", "drawLine3D", "drawSphere",
                    "drawCapsule", "drawBox3D", "drawCone"});
  }
};

struct ShapeCase {
  const char* line;
  std::vector<std::string> expected;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { printFields(os, c.line, c.expected); }

class Shapes3d : public Draw3dBuiltins, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes3d, PassOperandsToTheKitInOrder) {
  num(2) = 4.0;
  num(2, 3) = 6.0;
  num(3) = 3.0;
  runLine(GetParam().line);
  EXPECT_EQ(sceneCalls(), GetParam().expected);
}

// 16711680 is red packed, 16777215 white. Variable 2 holds 4 in element 0
// and 6 in element 3; variable 3 holds 3.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes3d,
    ::testing::Values(
        // The closing ");" after a blank needs no deletion; without a blank
        // the last word "0));" still reads as 0.
        ShapeCase{"$50(3d(0 ,0 ,0 ) ,3d(10 ,0 ,0 ) ,getcolor(1 ,0 ,0 ) );",
                  {"packColor(255,0,0)", "drawLine3D(0,0,0,10,0,0,16711680)"}},
        ShapeCase{"$50(3d(0 ,0 ,0 ) ,3d(10 ,0 ,0 ) ,getcolor(1 ,0 ,0));",
                  {"packColor(255,0,0)", "drawLine3D(0,0,0,10,0,0,16711680)"}},
        // References: element 0, an element by number, an element by variable.
        ShapeCase{"$50(3d(:2: ,:2:[3] ,:2:[:3:] ) ,3d(1 ,2 ,3 ) ,getcolor(0 ,1 ,0 ) );",
                  {"packColor(0,255,0)", "drawLine3D(4,6,6,1,2,3,65280)"}},
        // Divisions 7.9 and fill 0.5 truncate; 0.999 gives 254, 1.5 wraps.
        ShapeCase{"$51(3d(1 ,2 ,3 ) ,5.5 ,7.9 ,getcolor(0.999 ,1.5 ,0 ) ,0.5 );",
                  {"packColor(254,382,0)", "packColor(255,255,255)",
                   "drawSphere(1,2,3,5.5,7,16678400,16777215,0)"}},
        ShapeCase{"$52(3d(1 ,2 ,3 ) ,3d(4 ,5 ,6 ) ,2 ,16 ,getcolor(1 ,0 ,0 ) ,1 );",
                  {"packColor(255,0,0)", "packColor(255,255,255)",
                   "drawCapsule(1,2,3,4,5,6,2,16,16711680,16777215,1)"}},
        ShapeCase{"$53(3d(-1 ,-2 ,-3 ) ,3d(1 ,2 ,3 ) ,getcolor(0 ,0 ,1 ) ,1 );",
                  {"packColor(0,0,255)", "packColor(255,255,255)",
                   "drawBox3D(-1,-2,-3,1,2,3,255,16777215,1)"}},
        ShapeCase{"$54(3d(0 ,10 ,0 ) ,3d(0 ,0 ,0 ) ,-3 ,0 ,getcolor(1 ,1 ,1 ) ,2 );",
                  {"packColor(255,255,255)", "packColor(255,255,255)",
                   "drawCone(0,10,0,0,0,0,-3,0,16777215,16777215,2)"}},
        // Coordinates and radii are rounded to floats.
        ShapeCase{"$51(3d(0.1 ,1e40 ,-0.3 ) ,0.7 ,3 ,getcolor(0 ,0 ,0 ) ,1 );",
                  {"packColor(0,0,0)", "packColor(255,255,255)",
                   "drawSphere(" + asFloat(0.1) + ",inf," + asFloat(-0.3) + "," + asFloat(0.7) +
                       ",3,0,16777215,1)"}}),
    numberedBy([](const ShapeCase& c) { return c.line; }));

TEST_F(Draw3dBuiltins, OperandsThatDoNotReadKeepTheirSlots) {
  // At the start of the run the colour components are 255 (65025 packs as
  // 1) and the other slots 0.
  runLine("$53(3d(a ,b ,c ) ,3d(1 ,1 ,1 ) ,getcolor(x ,y ,z ) ,w );");
  // A later line reuses what the slots got, and words the scan does not
  // reach keep their old text.
  runLine("$50(3d(5 ,5 ,5 ) ,3d(q ,2 ,r ) ,getcolor(0 ,w ,w ) );");
  runLine("$50(3d(7 ,7 ,7 ) )");
  EXPECT_EQ(sceneCalls(),
            (std::vector<std::string>{"packColor(65025,65025,65025)", "packColor(255,255,255)",
                                      "drawBox3D(0,0,0,1,1,1,65793,16777215,0)",
                                      "packColor(0,65025,65025)", "drawLine3D(5,5,5,1,2,1,257)",
                                      "packColor(0,65025,65025)", "drawLine3D(7,7,7,1,2,1,257)"}));
}

TEST_F(Draw3dBuiltins, CameraDeletesItsLineEndingsAndReadsSixWords) {
  num(2) = -50.0;
  setScript({"$20(3d(0 ,100 ,:2: ) ,3d(0 ,0 ,0 ) ,3d(9 ,9 ,9 ) ); a);"});
  frameLines();
  EXPECT_STREQ(line(0), "$20(3d(0 ,100 ,:2: ) ,3d(0 ,0 ,0 ) ,3d(9 ,9 ,9 )  a");
  frameLines();  // the stripped line gives the same camera
  EXPECT_EQ(sceneCalls(),
            (std::vector<std::string>{"setCamera(0,100,-50,0,0,0)", "setCamera(0,100,-50,0,0,0)"}));
}

TEST_F(Draw3dBuiltins, ShapesLeaveTheirLinesAsWritten) {
  const char* text = "$52(3d(1 ,2 ,3 ) ,3d(4 ,5 ,6 ) ,2 ,16 ,getcolor(1 ,0 ,0 ) ,1 );";
  runLine(text);
  EXPECT_STREQ(line(0), text);
}

TEST_F(Draw3dBuiltins, FieldOfViewIsDegreesInRadiansAsAFloat) {
  num(2) = 45.0;
  runLine("$68(60 )");
  runLine("$68(:2: )");
  runLine("$68(wide )");  // keeps the last angle
  const std::string sixty = "setPerspective(" + asFloat(60.0 * kPi / 180.0) + ")";
  const std::string fortyFive = "setPerspective(" + asFloat(45.0 * kPi / 180.0) + ")";
  EXPECT_EQ(sceneCalls(), (std::vector<std::string>{sixty, fortyFive, fortyFive}));
}

}  // namespace
}  // namespace orvo::test
