// Regular polygons: vertex placement with the engine's pi, truncation of
// every coordinate, the order of the kit calls, the side limits, and the
// three drawing forms (outline, fan, ring).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/builtins/polygon.h"
#include "engine/engine_pi.h"
#include "support/recording_kit.h"

namespace orvo::test {
namespace {

std::vector<std::string> drawn(int sides, double cx, double cy, double radius, double rotation,
                               int fill, int thickness) {
  RecordingKit kit;
  drawRegularPolygon(kit, sides, cx, cy, radius, rotation, 7, fill, thickness);
  return kit.log({"drawLine", "drawTriangle"});
}

TEST(RegularPolygon, TriangleStandsOnItsTopVertexWithTheEnginesPi) {
  // Vertex 1 lies at 249.99999... (truncated to 249); vertex 2 at
  // 250.0000000000002 with the engine's pi, which the true pi would put at 249.
  EXPECT_EQ(drawn(3, 200, 200, 100, 0, 0, 1),
            (std::vector<std::string>{"drawLine(200,100,286,249,7,1)",
                                      "drawLine(286,249,113,250,7,1)",
                                      "drawLine(200,100,113,250,7,1)"}));
}

TEST(RegularPolygon, SquareHasHorizontalAndVerticalEdges) {
  EXPECT_EQ(drawn(4, 200, 200, 100, 0, 0, 1),
            (std::vector<std::string>{"drawLine(270,129,270,270,7,1)",
                                      "drawLine(270,270,129,270,7,1)",
                                      "drawLine(129,270,129,129,7,1)",
                                      "drawLine(270,129,129,129,7,1)"}));
}

TEST(RegularPolygon, RotationTurnsClockwiseInRadians) {
  EXPECT_EQ(drawn(3, 200, 200, 100, kPi / 2, 0, 1),
            (std::vector<std::string>{"drawLine(300,200,150,286,7,1)",
                                      "drawLine(150,286,149,113,7,1)",
                                      "drawLine(300,200,149,113,7,1)"}));
}

TEST(RegularPolygon, FillFansFromVertexZeroThenClosesWithALine) {
  const std::vector<std::string> fan{"drawTriangle(200,100,295,169,258,280,7,1)",
                                     "drawTriangle(200,100,258,280,141,280,7,1)",
                                     "drawTriangle(200,100,141,280,104,169,7,1)",
                                     "drawLine(200,100,104,169,7,1)"};
  EXPECT_EQ(drawn(5, 200, 200, 100, 0, 1, 1), fan);
  EXPECT_EQ(drawn(5, 200, 200, 100, 0, 1, 5), fan);  // thickness does not matter when filled
}

TEST(RegularPolygon, ThickOutlineIsARingOfTwoTrianglesPerSide) {
  const std::vector<std::string> ring{
      "drawTriangle(267,132,267,267,274,125,7,1)", "drawTriangle(267,267,274,125,274,274,7,1)",
      "drawTriangle(267,267,132,267,274,274,7,1)", "drawTriangle(132,267,274,274,125,274,7,1)",
      "drawTriangle(132,267,132,132,125,274,7,1)", "drawTriangle(132,132,125,274,125,125,7,1)",
      "drawTriangle(267,132,132,132,274,125,7,1)", "drawTriangle(132,132,274,125,125,125,7,1)"};
  EXPECT_EQ(drawn(4, 200, 200, 100, 0, 0, 5), ring);
  // Any fill other than 1 is an outline: a fill of 2 draws the same ring,
  // with its outer corners where they belong, not at the origin.
  EXPECT_EQ(drawn(4, 200, 200, 100, 0, 2, 5), ring);
  EXPECT_EQ(drawn(4, 200, 200, 100, 0, 2, 1), drawn(4, 200, 200, 100, 0, 0, 1));
  EXPECT_EQ(drawn(4, 200, 200, 100, 0, -1, 0), drawn(4, 200, 200, 100, 0, 0, 1));
}

TEST(RegularPolygon, SideCountsOutsideOneToFiftyDrawNothing) {
  EXPECT_EQ(drawn(50, 0, 0, 10, 0, 0, 1).size(), 50u);
  EXPECT_EQ(drawn(50, 0, 0, 10, 0, 0, 3).size(), 100u);
  for (int sides : {51, 0, -1, 1000}) EXPECT_TRUE(drawn(sides, 0, 0, 10, 0, 0, 1).empty()) << sides;
}

TEST(RegularPolygon, OneSideDrawsTheClosingLineOnItsOnlyVertexTruncatedTowardZero) {
  EXPECT_EQ(drawn(1, 99.9, -0.5, 0, 0, 0, 1),
            std::vector<std::string>{"drawLine(99,0,99,0,7,1)"});
}

}  // namespace
}  // namespace orvo::test
