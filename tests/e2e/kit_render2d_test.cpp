// A script draws with the box built-ins and saves the window area and a part
// of it with the screenshot built-ins; the BMP files hold what it drew.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/bmp_pixels.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

TEST(KitRender2dRun, ScreenshotsHoldTheBoxesDrawnBeforeThem) {
  GameDir dir;
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt",
            "Window{\r\n"
            "Size(160 ,120 );\r\n"
            "}Window\r\n"
            "OrvoStart{\r\n"
            "$3(10 ,10 ,50 ,40 ,getcolor(1 ,0 ,0 ) ,1 );\r\n"
            "$8(2 ,1 );\r\n"
            "$3(30 ,20 ,70 ,60 ,getcolor(0 ,0 ,1 ) ,1 );\r\n"
            "$49(shot.bmp );\r\n"
            "$38(20 ,15 ,41 ,25 ,part.bmp );\r\n"
            "$38(0 ,0 ,161 ,120 ,refused.bmp );\r\n"
            "OrvoCLOSE\r\n");
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(dir.exists("shot.bmp"));
  const std::string shot = dir.read("shot.bmp");
  ASSERT_GE(shot.size(), 54u);
  EXPECT_EQ(le32(shot, 18), 160u);
  EXPECT_EQ(le32(shot, 22), 120u);
  EXPECT_EQ(shot.size(), 54u + 160 * 3 * 120);
  EXPECT_EQ(pixel(shot, 10, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel(shot, 49, 39), (Rgb{255, 0, 255}));  // blue added over red
  EXPECT_EQ(pixel(shot, 50, 40), (Rgb{0, 0, 255}));
  EXPECT_EQ(pixel(shot, 70, 60), (Rgb{0, 0, 0}));      // right and bottom edges excluded
  EXPECT_EQ(pixel(shot, 9, 10), (Rgb{0, 0, 0}));

  ASSERT_TRUE(dir.exists("part.bmp"));
  const std::string part = dir.read("part.bmp");
  ASSERT_GE(part.size(), 54u);
  EXPECT_EQ(le32(part, 18), 21u);
  EXPECT_EQ(le32(part, 22), 10u);
  EXPECT_EQ(part.size(), 54u + 64 * 10);  // 63 bytes a row, padded to 64
  EXPECT_EQ(pixel(part, 0, 0), (Rgb{255, 0, 0}));     // screen (20, 15)
  EXPECT_EQ(pixel(part, 20, 9), (Rgb{255, 0, 255}));  // screen (40, 24)
  EXPECT_FALSE(dir.exists("refused.bmp"));
}

}  // namespace
}  // namespace orvo::test
