// Mathematics built-ins: exact results, the rows they write through, and
// random numbers on a grid from the kit's generator.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs one line as a live frame line runs it: statements, then the built-in.
class MathBuiltin : public EngineTest {
 protected:
  void frameLine(const std::string& line) {
    setScript({line});
    frameLines();
  }
};

struct ExactCase {
  const char* name;
  const char* line;
  double expected;  // compared bit for bit; NaN: any NaN
};

void PrintTo(const ExactCase& c, std::ostream* os) { printFields(os, c.name, c.line, c.expected); }

class ExactResult : public MathBuiltin, public ::testing::WithParamInterface<ExactCase> {};

// Variable 3 holds 60, variable 4 holds -90, variable 5 a NaN; results go
// to variable 2.
TEST_P(ExactResult, StoresTheDoubleOfItsExpression) {
  num(3) = 60.0;
  num(4) = -90.0;
  num(5) = kNaN;
  frameLine(GetParam().line);
  const double got = num(2);
  if (std::isnan(GetParam().expected)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    EXPECT_EQ(std::memcmp(&got, &GetParam().expected, sizeof got), 0)
        << std::hexfloat << got << " != " << GetParam().expected;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExactResult,
    ::testing::Values(
        // The 15-digit pi gives these, not the values of the true pi.
        ExactCase{"CosTimesFactor", ":2: = $13(:3: ) * 100 + 0", 0x1.900000000000cp+5},
        // Product rounded, then the sum: a fused multiply-add gives 0x1.9p-44.
        ExactCase{"CosProductThenSum", ":2: = $13(60 ) * 100 + -50", 0x1.8p-44},
        ExactCase{"CosAgain", ":2: = $62(60 ) * 100 + -50", 0x1.8p-44},
        ExactCase{"SinScaled", ":2: = $14(90 ) * 1 + 0;", 1.0},
        ExactCase{"SinOfNegatedAngle", ":2: = $63(90 ) * 1 + 0;", -1.0},
        ExactCase{"SinScaledAndShifted", ":2: = $14(30 ) * 3 + 0.1", 0x1.9999999999994p+0},
        ExactCase{"CosOfRightAngle", ":2: = $32(90", 0x1.d1a62633145cp-50},
        ExactCase{"SinOfStraightAngle", ":2: = $33(180", 0x1.d1a62633145cp-49},
        ExactCase{"SinOfVariable", ":2: = $33(:4:", -1.0},
        ExactCase{"AngleUp", ":2: = $31(1 ,0", 0x1.6800000000006p+6},
        ExactCase{"AngleLeft", ":2: = $31(0 ,-1", 0x1.6800000000006p+7},
        ExactCase{"AngleDownLeft", ":2: = $31(-1 ,-1", -0x1.0e00000000005p+7},
        ExactCase{"Absolute", ":2: = $30(-2.5 );", 2.5},
        ExactCase{"SquareRoot", ":2: = $40(2 );", 0x1.6a09e667f3bcdp+0},
        ExactCase{"SquareRootOfNegative", ":2: = $40(-4 );", kNaN},
        ExactCase{"Power", ":2: = $64(2 ,10", 1024.0},
        ExactCase{"Distance2d", ":2: = $17(0 ,0 ,3 ,4 );", 5.0},
        ExactCase{"Distance3d", ":2: = $69(3d(0 ,0 ,0 ) ,3d(0.1 ,0.3 ,0.7 ) );",
                  0x1.8946504494be3p-1},
        ExactCase{"Distance3dOfEqualPoints", ":2: = $69(3d(1 ,2 ,3 ) ,3d(1 ,2 ,3 ) );", 0.0},
        ExactCase{"CirclesTouching", ":2: = $70(0 ,0 ,4 ,6 ,8 ,6 );", 1.0},
        ExactCase{"CirclesApart", ":2: = $70(0 ,0 ,4 ,6 ,8 ,5.9 );", 0.0},
        ExactCase{"CirclesWithNaN", ":2: = $70(0 ,0 ,:5: ,6 ,8 ,6 );", 0.0},
        ExactCase{"PointOnRightEdge", ":2: = $71(164 ,60 ,100 ,50 ,64 ,32 );", 1.0},
        ExactCase{"PointOnTopLeftCorner", ":2: = $71(100 ,50 ,100 ,50 ,64 ,32 );", 1.0},
        ExactCase{"PointPastBottom", ":2: = $71(120 ,83 ,100 ,50 ,64 ,32 );", 0.0},
        ExactCase{"NegativeWidthHoldsNothing", ":2: = $71(100 ,50 ,100 ,50 ,-64 ,32 );", 0.0}),
    ByNameField());

TEST_F(MathBuiltin, NaNOperandFailsEveryCollisionComparison) {
  num(5) = kNaN;
  frameLine(":2: = $71(:5: ,60 ,100 ,50 ,64 ,32 );");
  EXPECT_EQ(num(2), 0.0);
}

TEST_F(MathBuiltin, StrippedLineKeepsItsOperandsInLaterFrames) {
  setScript({":2: = $17(0 ,0 ,3 ,4 );", ":3: = $14(90 ) * 2 + 1;"});
  frameLines();
  EXPECT_STREQ(line(0), ":2: = $17(0 ,0 ,3 ,4 ");
  EXPECT_STREQ(line(1), ":3: = $14(90 ) * 2 + 1");
  num(2) = num(3) = 0.0;
  frameLines();
  EXPECT_EQ(num(2), 5.0);
  EXPECT_EQ(num(3), 3.0);
}

TEST_F(MathBuiltin, ResultWithoutSymbolGoesToTheLastRow) {
  setScript({":6:[2] = 1", "x = $13(0 ) * 2 + 1"});
  frameLines();
  EXPECT_EQ(num(6, 0), 3.0);  // row of ":6:", element of "x": 0
  EXPECT_EQ(num(6, 2), 1.0);
}

TEST_F(MathBuiltin, SingleOperandVariableBecomesTheFirstSourceRow) {
  num(7) = -3.0;
  engine.ops.src1Row = 0;
  frameLine(":2: = $30(:7: );");
  EXPECT_EQ(num(2), 3.0);
  EXPECT_EQ(engine.ops.src1Row, 6);
  frameLine(":2: = $32(0");
  EXPECT_EQ(engine.ops.src1Row, 6);  // a literal leaves it
}

TEST_F(MathBuiltin, OperandThatDoesNotParseKeepsItsSlot) {
  frameLine(":2: = $64(3 ,2");
  EXPECT_EQ(num(2), 9.0);
  frameLine(":2: = $64(abc ,3");
  EXPECT_EQ(num(2), 27.0);  // base 3 from the last line
}

TEST_F(MathBuiltin, ResultWordIsTheFifthWordOfTheDistance) {
  frameLine(":4:[7] = $17(1 ,1 ,4 ,5 );");
  EXPECT_EQ(num(4, 7), 5.0);
}

// --- Random numbers on a grid ---------------------------------------------------

struct RandomCase {
  const char* name;
  const char* operands;  // low ,high ,divisions
  std::vector<int> kitAnswers;
  std::vector<double> expected;  // one per line run
  double expectedMax;            // the max the kit is asked for; NaN: not asked
};

void PrintTo(const RandomCase& c, std::ostream* os) {
  printFields(os, c.name, c.operands, c.kitAnswers, c.expected, c.expectedMax);
}

class RandomOnGrid : public MathBuiltin, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomOnGrid, MapsTheKitsNumberOntoTheGrid) {
  const RandomCase& c = GetParam();
  for (int k : c.kitAnswers) kit.randomValues.push_back(k);
  setScript({std::string(":2: = $16(") + c.operands + " );"});
  for (double expected : c.expected) {
    frameLines();
    EXPECT_EQ(num(2), expected);
  }
  std::vector<Call> asked = kit.calls("randomInt");
  if (std::isnan(c.expectedMax)) {
    EXPECT_TRUE(asked.empty());
  } else {
    ASSERT_EQ(asked.size(), c.expected.size());
    for (const Call& call : asked) EXPECT_EQ(call.nums[0], c.expectedMax);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, RandomOnGrid,
    ::testing::Values(RandomCase{"Die", "1 ,6 ,1", {0, 5, 2}, {1.0, 6.0, 3.0}, 5.0},
                      RandomCase{"Tenths", "0 ,1 ,10", {0, 3, 10}, {0.0, 0.3, 1.0}, 10.0},
                      RandomCase{"StepsOfTwo", "0 ,10 ,0.5", {0, 5}, {0.0, 10.0}, 5.0},
                      RandomCase{"NotWholeProductIsTruncated", "0 ,2.5 ,1", {2}, {2.0}, 2.0},
                      // n = -4: the kit answers -3 to 0.
                      RandomCase{"LowAboveHigh", "5 ,1 ,1", {-3, 0}, {2.0, 5.0}, -4.0},
                      RandomCase{"LowEqualsHigh", "4 ,4 ,1", {0}, {4.0}, 0.0},
                      // Beyond the 32-bit range the count is the farthest one it holds.
                      RandomCase{
                          "HugeRange", "0 ,1e10 ,1", {INT_MAX}, {2147483647.0}, 2147483647.0},
                      RandomCase{"HugeNegativeRange", "0 ,-1e10 ,1", {-7}, {-7.0}, -2147483648.0},
                      // No divisions per unit: the grid is the single point low.
                      RandomCase{"NoDivisions", "3 ,9 ,0", {}, {3.0}, kNaN}),
    ByNameField());

TEST_F(MathBuiltin, RandomOfANaNRangeIsNaN) {
  num(5) = kNaN;
  frameLine(":2: = $16(0 ,:5: ,1 );");
  EXPECT_TRUE(std::isnan(num(2)));
  EXPECT_EQ(kit.count("randomInt"), 0);
}

TEST_F(MathBuiltin, RandomResultGoesToThePositionWithoutSymbolTest) {
  engine.ops.vn[0] = 8;
  kit.randomValues.push_back(2);
  frameLine("x = $16(1 ,6 ,1 );");
  EXPECT_EQ(num(8), 3.0);
}

}  // namespace
}  // namespace orvo::test
