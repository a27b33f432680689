// Orbit cameras: the drag with inertia, the pitch clamp, the wheel zoom with
// its reset switch, the shared state of both built-ins and the overlay.
#include <cmath>
#include <string>
#include <vector>

#include "builtins_io_fixture.h"
#include "platform/codepage.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

constexpr const char* kOrbit = "$56(3d(1 ,2 ,3 ) ,100 )";
constexpr const char* kZoomAt50 = "$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,0 ,0 )";

struct Camera {
  double eye[3];
  double target[3];
};

class OrbitBuiltins : public BuiltinsIoTest {
 protected:
  Camera lastCamera() const {
    const std::vector<Call> calls = kit.calls("setCamera");
    EXPECT_FALSE(calls.empty());
    Camera c{};
    if (calls.empty()) return c;
    const std::vector<double>& n = calls.back().nums;
    for (int i = 0; i < 3; ++i) {
      c.eye[i] = n[i];
      c.target[i] = n[3 + i];
    }
    return c;
  }
  // The eye stands this far from the target along x, y and z (the kit gets
  // floats: good to a thousandth at these distances).
  static void expectEyeOffset(const Camera& c, double dx, double dy, double dz) {
    EXPECT_NEAR(c.eye[0] - c.target[0], dx, 1e-3);
    EXPECT_NEAR(c.eye[1] - c.target[1], dy, 1e-3);
    EXPECT_NEAR(c.eye[2] - c.target[2], dz, 1e-3);
  }
  const OrbitState& orbit() const { return engine.orbit; }
};

TEST_F(OrbitBuiltins, FirstDragTurnsAtOnce) {
  kit.buttons = 1;
  kit.mouseX = 300;
  kit.mouseY = 200;
  runLine(kOrbit);
  EXPECT_DOUBLE_EQ(orbit().yawSpeed, 30.0);
  EXPECT_DOUBLE_EQ(orbit().pitchSpeed, 20.0);
  const Camera c = lastCamera();
  EXPECT_EQ(std::vector<double>(c.target, c.target + 3), (std::vector<double>{1, 2, 3}));
  expectEyeOffset(c, 25.4887, 17.3648, 95.1251);  // yaw 15, pitch 10 degrees
  EXPECT_EQ(kit.log(), (std::vector<std::string>{"getMousePosition()", "mouseButtons()",
                                                 kit.calls("setCamera").back().text()}));
}

TEST_F(OrbitBuiltins, AtRestTheEyeStandsOnThePlusZSide) {
  runLine(kOrbit);
  expectEyeOffset(lastCamera(), 0.0, 0.0, 100.0);
  // A negative distance puts the eye on the far side; the drag camera has no
  // floor.
  runLine("$56(3d(1 ,2 ,3 ) ,-100 )");
  EXPECT_FLOAT_EQ(lastCamera().eye[2], 3.0 - 100.0);
}

TEST_F(OrbitBuiltins, ReleasedSpeedKeepsTurningNineTimesItsValue) {
  kit.buttons = 1;
  kit.mouseX = 300;
  kit.mouseY = 100;
  runLine(kOrbit);
  kit.buttons = 0;
  for (int call = 0; call < 400; ++call) runLine(kOrbit);
  EXPECT_NEAR(orbit().yawSum, 30.0 + 9 * 30.0, 1e-9);
  EXPECT_NEAR(orbit().pitchSum, 10.0 + 9 * 10.0, 1e-9);
  expectEyeOffset(lastCamera(), 32.1394, 76.6044, -55.6670);  // yaw 150, pitch 50
}

TEST_F(OrbitBuiltins, MovementWithTheButtonUpOnlyMovesTheStoredPosition) {
  kit.mouseX = 500;
  kit.mouseY = 400;
  runLine(kOrbit);
  EXPECT_EQ(orbit().yawSum, 0.0);
  // Pressed later: only the movement between two consecutive calls counts.
  kit.buttons = 1;
  kit.mouseX = 590;
  runLine(kOrbit);
  EXPECT_DOUBLE_EQ(orbit().yawSpeed, 9.0);
  EXPECT_DOUBLE_EQ(orbit().yawSum, 9.0);
  EXPECT_EQ(orbit().pitchSum, 0.0);
  EXPECT_EQ(orbit().mousePrevX, 500.0);
  EXPECT_EQ(orbit().dragX, 590.0);
}

class PitchClamp : public OrbitBuiltins, public ::testing::WithParamInterface<int> {};

TEST_P(PitchClamp, StopsAtAQuarterTurnAndHoldsTheSum) {
  const int sign = GetParam();
  kit.buttons = 1;
  kit.mouseY = sign * 2000;  // 200 half-degrees at once: past 90 degrees
  runLine(kOrbit);
  EXPECT_EQ(orbit().pitchSum, sign * 180.0);
  const Camera c = lastCamera();
  EXPECT_FLOAT_EQ(c.eye[1], 2.0 + sign * 100.0);
  EXPECT_NEAR(c.eye[2], 3.0, 1e-4);
  runLine(kOrbit);  // still pushing: held again
  EXPECT_EQ(orbit().pitchSum, sign * 180.0);
  EXPECT_GT(std::abs(orbit().pitchSpeed), 100.0);  // the clamp leaves the speed
  // A drag back that outweighs the speed turns at once from the limit.
  kit.mouseY = -sign * 600;
  runLine(kOrbit);
  EXPECT_DOUBLE_EQ(orbit().pitchSum, sign * 180.0 + orbit().pitchSpeed);
  EXPECT_LT(std::abs(orbit().pitchSum), 180.0);
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, PitchClamp, ::testing::Values(1, -1),
                         [](const auto& info) { return info.param > 0 ? "Up" : "Down"; });

TEST_F(OrbitBuiltins, TheYawHasNoLimit) {
  kit.buttons = 1;
  kit.mouseX = 8000;  // 800 half-degrees: more than a full turn
  runLine(kOrbit);
  EXPECT_DOUBLE_EQ(orbit().yawSum, 800.0);
  expectEyeOffset(lastCamera(), 64.2788, 0.0, 76.6044);  // yaw 400: 40 degrees
}

TEST_F(OrbitBuiltins, BothCamerasShareTheDragAndTheSecondCallDampsAgain) {
  kit.buttons = 1;
  kit.mouseX = 90;
  setScript({kOrbit, "$57(3d(1 ,2 ,3 ) ,100 ,0 ,10 ,0 ,0 )", kOrbit});
  frameLines();
  EXPECT_DOUBLE_EQ(orbit().yawSpeed, 10.0 * 0.9 * 0.9 * 0.9);
  EXPECT_DOUBLE_EQ(orbit().yawSum, 9.0 + 8.1 + 10.0 * 0.9 * 0.9 * 0.9);
  EXPECT_EQ(kit.count("setCamera"), 3);
  // The drag camera leaves the zoom alone.
  EXPECT_EQ(orbit().zoomDistance, 100.0);
  EXPECT_EQ(orbit().wheelSpeed, 0.0);
}

struct ZoomCase {
  const char* line;
  float notchesPerCall;
  std::vector<double> distances;  // after each call
};

void PrintTo(const ZoomCase& c, std::ostream* os) {
  printFields(os, c.line, c.notchesPerCall, c.distances);
}

class Zoom : public OrbitBuiltins, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, WheelMovesTheDistanceWithInertia) {
  std::vector<double> got;
  for (size_t call = 0; call < GetParam().distances.size(); ++call) {
    kit.wheel = GetParam().notchesPerCall;
    runLine(GetParam().line);
    got.push_back(orbit().zoomDistance);
    expectEyeOffset(lastCamera(), 0.0, 0.0, orbit().zoomDistance);
  }
  ASSERT_EQ(got.size(), GetParam().distances.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], GetParam().distances[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Zoom,
    ::testing::Values(
        // A notch every call: with the reset switch off the zoom adds up; on,
        // each call starts again from the start distance.
        ZoomCase{kZoomAt50, 1.0f, {49.0, 47.1, 44.39}},
        ZoomCase{"$57(3d(0 ,0 ,0 ) ,50 ,1 ,10 ,0 ,0 )", 1.0f, {49.0, 48.1, 47.29}},
        ZoomCase{"$57(3d(0 ,0 ,0 ) ,50 ,1.9 ,10 ,0 ,0 )", 1.0f, {49.0, 48.1, 47.29}},
        // Never below 0: a negative start distance gives 0 in the same call.
        ZoomCase{"$57(3d(0 ,0 ,0 ) ,-5 ,0 ,10 ,0 ,0 )", 0.0f, {0.0, 0.0}},
        ZoomCase{"$57(3d(0 ,0 ,0 ) ,3 ,0 ,10 ,0 ,0 )", 20.0f, {0.0, 0.0, 0.0}},
        // A negative gain or the wheel turned back zooms out.
        ZoomCase{"$57(3d(0 ,0 ,0 ) ,50 ,0 ,-10 ,0 ,0 )", 1.0f, {51.0, 52.9, 55.61}},
        ZoomCase{kZoomAt50, -1.0f, {51.0, 52.9, 55.61}}),
    numberedBy([](const ZoomCase& c) {
      return testing::PrintToString(c.notchesPerCall) + " notches " + c.line;
    }));

TEST_F(OrbitBuiltins, ADistanceThatIsNoNumberBecomesZero) {
  num(5) = std::nan("");
  runLine("$57(3d(0 ,0 ,0 ) ,:5: ,0 ,10 ,0 ,0 )");
  EXPECT_EQ(orbit().zoomDistance, 0.0);
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,1 ,:5: ,0 ,0 )");
  EXPECT_EQ(orbit().zoomDistance, 0.0);
  kit.wheel = 1.0f;
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,1 ,-10 ,0 ,0 )");  // zooms on from a number again
  EXPECT_NEAR(orbit().zoomDistance, 51.0, 1e-12);
  expectEyeOffset(lastCamera(), 0.0, 0.0, 51.0);
}

TEST_F(OrbitBuiltins, OneNotchThenRestShrinksByPowersOfNineTenths) {
  kit.wheel = 1.0f;
  runLine(kZoomAt50);
  double before = orbit().zoomDistance;
  EXPECT_NEAR(before, 49.0, 1e-12);
  for (double step : {0.9, 0.81, 0.729}) {
    runLine(kZoomAt50);
    EXPECT_NEAR(before - orbit().zoomDistance, step, 1e-12);
    before = orbit().zoomDistance;
  }
}

TEST_F(OrbitBuiltins, StartDistanceCountsOnlyOnceWithoutTheResetSwitch) {
  runLine(kZoomAt50);
  runLine("$57(3d(0 ,0 ,0 ) ,80 ,0 ,10 ,0 ,0 )");
  EXPECT_EQ(orbit().zoomDistance, 50.0);
  runLine("$57(3d(0 ,0 ,0 ) ,80 ,1 ,10 ,0 ,0 )");
  EXPECT_EQ(orbit().zoomDistance, 80.0);
  expectEyeOffset(lastCamera(), 0.0, 0.0, 80.0);
}

TEST_F(OrbitBuiltins, TheWheelBuiltinEarlierInTheFrameTakesTheNotches) {
  kit.wheel = 2.0f;
  setScript({":3: = $66(", kZoomAt50});
  frameLines();
  EXPECT_EQ(num(3), 2.0);
  EXPECT_EQ(orbit().zoomDistance, 50.0);
  EXPECT_EQ(kit.log({"readWheel"}), (std::vector<std::string>{"readWheel(1)", "readWheel(1)"}));
}

class Overlay : public OrbitBuiltins {
 protected:
  std::vector<Call> overlayCalls() const { return kit.calls("drawFontText"); }
};

TEST_F(Overlay, TwoLinesOfCameraValuesInTheFontOfTheVariable) {
  kit.addFont(6);
  num(4) = 6.0;
  kit.buttons = 1;
  kit.mouseX = 300;
  kit.mouseY = 200;
  runLine("$57(3d(0.1 ,2 ,3 ) ,50 ,0 ,10 ,1 ,:4: )");
  const std::vector<Call> calls = overlayCalls();
  ASSERT_EQ(calls.size(), 2u);
  const Camera c = lastCamera();

  EXPECT_EQ(calls[0].texts, std::vector<std::string>{platform::utf8ToSjis(
                                "カメラ座標：(%.2f,%.2f) ターゲットとカメラとの距離：%.2f")});
  ASSERT_EQ(calls[0].nums.size(), 7u);  // x, y, colour, font, three values
  EXPECT_EQ(calls[0].nums[0], 20.0);
  EXPECT_EQ(calls[0].nums[1], 0.0);
  EXPECT_EQ(calls[0].nums[2], 0xFFFFFF);
  EXPECT_EQ(calls[0].nums[3], 6.0);
  // The eye's doubles before rounding: near the floats the camera got, and
  // not rounded themselves.
  EXPECT_NEAR(calls[0].nums[4], c.eye[0], 1e-5);
  EXPECT_NE(calls[0].nums[4], static_cast<double>(static_cast<float>(calls[0].nums[4])));
  EXPECT_NEAR(calls[0].nums[5], c.eye[1], 1e-5);
  EXPECT_EQ(calls[0].nums[6], 50.0);

  EXPECT_EQ(calls[1].texts,
            std::vector<std::string>{platform::utf8ToSjis("角度1：%.2f° 角度2：%.2f°")});
  ASSERT_EQ(calls[1].nums.size(), 6u);
  EXPECT_EQ(calls[1].nums[0], 20.0);
  EXPECT_EQ(calls[1].nums[1], 30.0);
  EXPECT_EQ(calls[1].nums[2], 0xFFFFFF);
  EXPECT_EQ(calls[1].nums[3], 6.0);
  EXPECT_NEAR(calls[1].nums[4], 10.0, 1e-9);  // pitch, then yaw, in degrees
  EXPECT_NEAR(calls[1].nums[5], 15.0, 1e-9);
}

TEST_F(Overlay, ShowsTheClampedPitch) {
  kit.addFont(6);
  num(4) = 6.0;
  kit.buttons = 1;
  kit.mouseY = -3000;
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,1 ,:4: )");
  ASSERT_EQ(overlayCalls().size(), 2u);
  EXPECT_NEAR(overlayCalls()[1].nums[4], -90.0, 1e-9);
}

TEST_F(Overlay, ANumberForTheFontKeepsTheLastFontHandle) {
  kit.addFont(6);
  num(4) = 6.0;
  // Before any font: handle 0, which the kit refuses; the camera is set.
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,1 ,6 )");
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,1 ,:4: )");
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,1.7 ,9 )");
  EXPECT_EQ(kit.count("setCamera"), 3);
  std::vector<double> fonts;
  for (const Call& call : overlayCalls()) fonts.push_back(call.nums[3]);
  EXPECT_EQ(fonts, (std::vector<double>{0, 0, 6, 6, 6, 6}));
}

TEST_F(Overlay, OnlySwitchOneDraws) {
  kit.addFont(6);
  num(4) = 6.0;
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,0 ,:4: )");
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,2 ,:4: )");
  runLine("$57(3d(0 ,0 ,0 ) ,50 ,0 ,10 ,-1 ,:4: )");
  EXPECT_TRUE(overlayCalls().empty());
  EXPECT_EQ(kit.count("packColor"), 0);
}

}  // namespace
}  // namespace orvo::test
