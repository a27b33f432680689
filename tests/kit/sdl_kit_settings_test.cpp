// The real kit's settings, window plan, frame pacing and random numbers:
// the parts that need no display.
#include <gtest/gtest.h>

#include <climits>

#include "kit/sdl/display/frame_pacer.h"
#include "kit/sdl/sdl_kit.h"
#include "kit/sdl/display/window_settings.h"
#include "platform/codepage.h"

namespace orvo::sdl {
namespace {

// Each refused call returns -1 and must leave the last accepted value in place, so the checks
// after each loop expect 800x600, icon 101 and style 11.
TEST(WindowSettings, RefusedValuesKeepTheEarlierSetting) {
  WindowSettings s;
  EXPECT_EQ(s.setGraphMode(800, 600, 32, 60), 0);
  // "Size(" that does not scan gives 0 x 0; absurd sizes make no window.
  for (auto [w, h, bits] : {std::tuple{0, 0, 32}, {-5, 600, 32}, {800, 100000, 32},
                            {800, 600, 12}}) {
    EXPECT_EQ(s.setGraphMode(w, h, bits, 60), -1) << w << "x" << h << "x" << bits;
  }
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);

  EXPECT_EQ(s.setIcon(101), 0);
  for (int id : {0, 99, 103, -1}) EXPECT_EQ(s.setIcon(id), -1) << id;
  EXPECT_EQ(s.iconId, 101);

  EXPECT_EQ(s.setStyle(11), 0);
  for (int style : {12, -1}) EXPECT_EQ(s.setStyle(style), -1) << style;
  EXPECT_EQ(s.style, 11);
}

TEST(WindowSettings, PlanFollowsTheSettings) {
  WindowSettings s;
  s.setGraphMode(320, 240, 16, 60);
  s.sjisCaption = platform::utf8ToSjis("Orvo 起動中...");
  s.windowed = false;
  s.setStyle(2);
  s.resizable = true;

  // With a display, windowed = false gives a full-screen plan, and 16 bits per pixel gives 6 green
  // bits, as in a 5-6-5 layout.
  const WindowPlan shown = planWindow(s, true);
  EXPECT_EQ(shown.utf8Caption, "Orvo 起動中...");
  EXPECT_EQ(shown.width, 320);
  EXPECT_EQ(shown.height, 240);
  EXPECT_TRUE(shown.fullScreen);
  EXPECT_TRUE(shown.borderless);
  EXPECT_TRUE(shown.resizable);
  EXPECT_EQ(shown.greenBits, 6);
  EXPECT_TRUE(shown.vsync);
  EXPECT_TRUE(shown.pace);

  // Headless: the picture keeps its size and frames are not held back.
  const WindowPlan headless = planWindow(s, false);
  EXPECT_FALSE(headless.fullScreen);
  EXPECT_EQ(headless.width, 320);
  EXPECT_FALSE(headless.vsync);
  EXPECT_FALSE(headless.pace);
}

TEST(WindowSettings, AntiAliasingBelowTwoSamplesIsOff) {
  WindowSettings s;
  // One sample counts as off (0), and a request of 64 is held to 16.
  s.setAntiAliasing(1, 2);
  EXPECT_EQ(s.antiAliasSamples, 0);
  s.setAntiAliasing(64, 2);
  EXPECT_EQ(s.antiAliasSamples, 16);
}

TEST(FramePacer, WaitsForTheNextTickAndNeverCatchesUp) {
  // A worked trace with ticks 100 apart: 1000 starts the count, 1030 waits 70 to reach 1100, and
  // 1100 waits 100 to reach 1200. After the stall to 1700, the next tick is counted from 1700, so
  // 1710 waits 90 and missed ticks are not replayed.
  FramePacer pacer(100);
  EXPECT_EQ(pacer.wait(1000), 0u);   // first frame: the count starts
  EXPECT_EQ(pacer.wait(1030), 70u);  // early: wait for the tick at 1100
  EXPECT_EQ(pacer.wait(1100), 100u);  // shown at 1100, next tick 1200
  EXPECT_EQ(pacer.wait(1700), 0u);   // a stall: no burst afterwards
  EXPECT_EQ(pacer.wait(1710), 90u);
}

TEST(SdlKitRandom, StaysInItsRangeForEverySign) {
  SdlKit kit;
  for (int max : {0, 1, 6, INT_MAX, -1, -2, -7, INT_MIN}) {
    for (int i = 0; i < 200; ++i) {
      // A maximum of zero or more gives 0..max; a negative one gives max+1..0, so -7 gives -6..0
      // and INT_MIN gives INT_MIN+1..0.
      const int v = kit.randomInt(max);
      if (max >= 0) {
        ASSERT_GE(v, 0) << max;
        ASSERT_LE(v, max) << max;
      } else {
        ASSERT_GE(v, max + 1) << max;
        ASSERT_LE(v, 0) << max;
      }
    }
  }
  bool sawSix = false, sawZero = false;
  // The range check alone would pass without ever reaching the ends; this loop shows that both 0
  // and the maximum 6 come up.
  for (int i = 0; i < 1000; ++i) {
    const int v = kit.randomInt(6);
    sawSix |= v == 6;
    sawZero |= v == 0;
  }
  EXPECT_TRUE(sawSix && sawZero);
}

TEST(SdlKitClock, DateTimeFieldsAreInTheirRanges) {
  SdlKit kit;
  int dt[6] = {};
  // The fields are year, month, day, hour, minute and second; 60 seconds allows a leap second.
  ASSERT_EQ(kit.getLocalDateTime(dt), 0);
  EXPECT_GE(dt[0], 1970);
  EXPECT_TRUE(dt[1] >= 1 && dt[1] <= 12);
  EXPECT_TRUE(dt[2] >= 1 && dt[2] <= 31);
  EXPECT_TRUE(dt[3] >= 0 && dt[3] <= 23);
  EXPECT_TRUE(dt[4] >= 0 && dt[4] <= 59);
  EXPECT_TRUE(dt[5] >= 0 && dt[5] <= 60);
  const auto a = kit.clockMicroseconds();
  EXPECT_GE(kit.clockMicroseconds(), a);
}

TEST(SdlKitColor, PackKeepsTheLowEightBits) {
  SdlKit kit;
  EXPECT_EQ(kit.packColor(255, 100, 0), 0xFF6400u);
  // Each channel keeps its low byte: 382 becomes 126, -127 becomes 129 (0x81), and 65025 (0xFE01)
  // becomes 1.
  EXPECT_EQ(kit.packColor(382, -127, 65025), kit.packColor(126, 129, 1));
}

}  // namespace
}  // namespace orvo::sdl
