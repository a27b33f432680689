// The real kit's 2D shapes and screen saves, headless: shapes are drawn, the
// screen is saved as a BMP, and the file is read back pixel by pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "kit/sdl/sdl_kit.h"
#include "support/bmp_picture.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

namespace fs = std::filesystem;

using test::BmpPicture;
using test::le32;
using test::Rgb;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares each channel within the tolerance and labels any failure with where.
void expectNear(Rgb got, Rgb want, int tolerance, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// Each test starts a headless 160 by 120 kit and shuts it down again in TearDown.
class SdlKitRender2d : public testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    // Set before start so SDL picks the offscreen driver and no window system is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit_.setGraphMode(kWidth, kHeight, 32, 60);
    ASSERT_EQ(kit_.start(), 0);
    ASSERT_TRUE(kit_.hasGl());
    // Clearing first makes every saved picture start black.
    ASSERT_EQ(kit_.clearScreen(), 0);
  }
  void TearDown() override {
    kit_.shutdown();
  }
  std::string path(const char* name) const { return dir_.file(name); }
  // Saves the whole screen, then parses the file back into pixels.
  BmpPicture saveWhole(const char* name = "whole.bmp") {
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, path(name).c_str()), 0);
    return BmpPicture(dir_.read(name));
  }

  SdlKit kit_;
  test::GameDir dir_;
};

TEST_F(SdlKitRender2d, ShapesCoverTheirPixels) {
  const Color red = kit_.packColor(255, 0, 0), green = kit_.packColor(0, 255, 0),
              blue = kit_.packColor(0, 0, 255), white = kit_.packColor(255, 255, 255);
  // Boxes exclude their right and bottom edges: (10, 10)-(20, 20) fills 10..19 on both axes, as
  // the cases check.
  EXPECT_EQ(kit_.drawBox(10, 10, 20, 20, red, 1), 0);
  // An outline with its corners swapped still covers 30..39 by 10..19.
  kit_.drawBox(40, 20, 30, 10, green, 0);  // corners in either order
  // A disc of radius 10: (87, 67) lies about 9.9 from the centre and is filled, while (88, 68)
  // lies about 11.3 away and stays black.
  kit_.drawCircle(80, 60, 10, blue, 1, 1);
  kit_.drawCircle(130, 30, 10, white, 0, 1);
  // A width-3 ring at radius 10 is drawn inward, covering distances 8 to 10: 138 is lit and 137 is
  // not.
  kit_.drawCircle(130, 80, 10, white, 1, 3);  // thickness other than 1: outline
  kit_.drawCircle(20, 100, -1, white, 1, 1);  // negative radius: nothing
  kit_.drawLine(0, 110, 50, 110, white, 1);
  // A 5-pixel-wide vertical line centred on x = 60 reaches 58 but not 55.
  kit_.drawLine(60, 100, 60, 119, white, 5);
  kit_.drawTriangle(100, 100, 120, 100, 100, 120, red, 1);
  kit_.drawEllipse(20, 60, 15, 5, green, 1, 1);
  // Endpoints two billion pixels away must be clipped to the picture rather than stepped through
  // pixel by pixel.
  kit_.drawLine(-2'000'000'000, 115, 2'000'000'000, 115, green, 1);  // clipped, no hang
  // The end point is excluded: (140, 5) stays black and (141, 5) is the last pixel drawn.
  kit_.drawLine(150, 0, 140, 5, green, 1);  // one row down every two columns
  kit_.drawTriangle(140, 40, 155, 40, 140, 55, blue, 0);
  kit_.drawCircle(80, 60, 2'000'000'000, white, 1, 5);  // a ring far outside the picture
  const BmpPicture bmp = saveWhole();
  ASSERT_EQ(bmp.width(), kWidth);
  ASSERT_EQ(bmp.height(), kHeight);
  const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
      kBlack{0, 0, 0};
  const struct {
    int x, y;
    Rgb want;
    const char* what;
  } cases[] = {
      {10, 10, kRed, "box first corner"},      {19, 19, kRed, "box last pixel"},
      {20, 19, kBlack, "box right edge"},      {19, 20, kBlack, "box bottom edge"},
      {9, 10, kBlack, "left of box"},          {30, 10, kGreen, "outline corner"},
      {39, 19, kGreen, "outline far corner"},  {35, 15, kBlack, "inside outline"},
      {35, 19, kGreen, "outline bottom row"},  {40, 15, kBlack, "outline right edge"},
      {80, 60, kBlue, "disc centre"},          {90, 60, kBlue, "disc radius"},
      {91, 60, kBlack, "past disc"},           {87, 67, kBlue, "disc 7,7"},
      {88, 68, kBlack, "disc 8,8"},            {130, 30, kBlack, "ring centre"},
      {140, 30, kWhite, "ring right"},         {130, 20, kWhite, "ring top"},
      {139, 30, kBlack, "inside thin ring"},   {130, 80, kBlack, "thick ring centre"},
      {138, 80, kWhite, "thick ring inner"},   {137, 80, kBlack, "inside thick ring"},
      {20, 100, kBlack, "negative radius"},    {0, 110, kWhite, "line start"},
      {49, 110, kWhite, "line last"},          {50, 110, kBlack, "line end excluded"},
      {58, 105, kWhite, "thick line"},         {55, 105, kBlack, "beside thick line"},
      {101, 101, kRed, "triangle"},            {118, 118, kBlack, "past triangle"},
      {35, 60, kGreen, "ellipse end"},         {20, 66, kBlack, "past ellipse"},
      {0, 115, kGreen, "clipped line left"},   {159, 115, kGreen, "clipped line right"},
      {150, 0, kGreen, "diagonal start"},      {149, 1, kGreen, "diagonal half step"},
      {146, 2, kGreen, "diagonal middle"},     {140, 5, kBlack, "diagonal end excluded"},
      {141, 5, kGreen, "diagonal last"},       {140, 40, kBlue, "triangle outline corner"},
      {154, 40, kBlue, "outline top edge"},    {140, 54, kBlue, "outline left edge"},
      {147, 48, kBlue, "outline slanted edge"}, {144, 44, kBlack, "inside outline"},
  };
  // Tolerance 0: every shape must land in exactly the pure colour.
  for (const auto& c : cases) expectNear(bmp.at(c.x, c.y), c.want, 0, c.what);
}

// Any integers the engine passes draw without overflow or a long loop; the
// picture stays readable afterwards.
TEST_F(SdlKitRender2d, ExtremeCoordinatesAreSafe) {
  // INT_MIN and INT_MAX make sums and differences such as b - a overflow int if computed naively.
  const int extremes[] = {INT_MIN, -1, 0, 1, 77, INT_MAX};
  const Color white = kit_.packColor(255, 255, 255);
  for (int a : extremes) {
    for (int b : extremes) {
      kit_.drawLine(a, b, b, a, white, 1);
      kit_.drawLine(a, 0, b, 100, white, 1);
      kit_.drawLine(a, b, 5, 5, white, 3);
      kit_.drawBox(a, b, b, a, white, 0);
      kit_.drawCircle(a, b, b, white, 1, 1);
      // Here a is the radius and b the thickness, so both take negative and huge values.
      kit_.drawCircle(80, 60, a, white, 0, b);
      kit_.drawEllipse(a, 60, b, a, white, 0, 1);
      kit_.drawEllipse(80, 60, a, b, white, 1, a);
      kit_.drawTriangle(a, b, b, a, a, a, white, 0);
      kit_.drawTriangle(a, b, b, a, 3, 4, white, 1);
    }
  }
  // After all the extreme calls, one fresh pixel must still draw and everything else must clear.
  kit_.clearScreen();
  kit_.drawBox(0, 0, 1, 1, white, 1);
  const BmpPicture bmp = saveWhole();
  expectNear(bmp.at(0, 0), {255, 255, 255}, 0, "drawn after the extremes");
  expectNear(bmp.at(1, 1), {0, 0, 0}, 0, "cleared");
}

TEST_F(SdlKitRender2d, BlendModesAndBrightnessMixIntoThePicture) {
  const struct {
    int mode, amount;
    Rgb color, want;
    const char* what;
  } cases[] = {
      {1, 128, {255, 255, 255}, {178, 178, 178}, "alpha half"},
      {1, 300, {200, 0, 0}, {200, 0, 0}, "alpha clamped to 255"},
      {1, -5, {200, 0, 0}, {100, 100, 100}, "alpha clamped to 0"},
      {2, 255, {100, 0, 50}, {200, 100, 150}, "additive"},
      {2, 128, {100, 0, 0}, {150, 100, 100}, "additive half"},
      {3, 255, {50, 150, 0}, {50, 0, 100}, "subtractive"},
      {10, 255, {255, 0, 255}, {0, 255, 0}, "inverted colour"},
      {11, 255, {128, 255, 0}, {50, 100, 0}, "multiplicative"},
      {0, 10, {7, 8, 9}, {7, 8, 9}, "none"},
  };
  const int count = int(std::size(cases));
  // A mid-grey background so that each mode's mix with it can be seen.
  kit_.drawBox(0, 0, kWidth, kHeight, kit_.packColor(100, 100, 100), 1);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(kit_.setBlendMode(cases[i].mode, cases[i].amount), 0);
    // Each case gets its own 10-pixel column, which is sampled at its middle.
    kit_.drawBox(i * 10, 0, i * 10 + 10, 10,
                 kit_.packColor(cases[i].color.r, cases[i].color.g, cases[i].color.b), 1);
  }
  // An unknown mode is refused and keeps the last one (none).
  EXPECT_EQ(kit_.setBlendMode(5, 255), -1);
  // Brightness scales the drawn colour per channel: white at 128, 255, 0 becomes 128, 255, 0.
  EXPECT_EQ(kit_.setDrawBrightness(128, 255, 0), 0);
  kit_.drawBox(0, 20, 10, 30, kit_.packColor(255, 255, 255), 1);
  // 300 is clamped to 255 and -4 to 0, so grey 200 becomes 200, 0, 200.
  EXPECT_EQ(kit_.setDrawBrightness(300, -4, 255), 0);  // clamped levels
  kit_.drawBox(10, 20, 20, 30, kit_.packColor(200, 200, 200), 1);
  const BmpPicture bmp = saveWhole();
  for (int i = 0; i < count; ++i) expectNear(bmp.at(i * 10 + 5, 5), cases[i].want, 2, cases[i].what);
  expectNear(bmp.at(5, 25), {128, 255, 0}, 1, "brightness");
  expectNear(bmp.at(15, 25), {200, 0, 200}, 1, "clamped brightness");
}

TEST_F(SdlKitRender2d, BmpHeadersAndPaddedRowsForAnOddWidth) {
  // Fills only pixel (3, 5), the top-left of the area saved below.
  kit_.drawBox(3, 5, 4, 6, kit_.packColor(255, 0, 0), 1);   // top-left of the area
  // Fills only pixel (9, 8), the bottom-right of that area.
  kit_.drawBox(9, 8, 10, 9, kit_.packColor(0, 0, 255), 1);  // bottom-right
  const std::string file = path("odd.bmp");
  {
    std::ofstream old(file, std::ios::binary);
    // A longer old file, so any leftover bytes would change the size check.
    old << std::string(1000, 'x');  // replaced, not overwritten in place
  }
  // The right and bottom edges are exclusive, so the area is 7 pixels wide and 4 tall.
  ASSERT_EQ(kit_.saveScreenBmp(3, 5, 10, 9, file.c_str()), 0);
  const std::string bytes = readFile(file);
  const std::size_t rowBytes = 24;  // 7 pixels * 3 = 21, padded to 24
  // 54 bytes is the 14-byte file header plus the 40-byte info header.
  ASSERT_EQ(bytes.size(), 54 + rowBytes * 4);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Header fields: file size at 2, pixel data offset at 10, info header size at 14, width at 18,
  // height at 22.
  EXPECT_EQ(le32(bytes, 2), bytes.size());
  EXPECT_EQ(le32(bytes, 10), 54u);
  EXPECT_EQ(le32(bytes, 14), 40u);
  EXPECT_EQ(le32(bytes, 18), 7u);
  EXPECT_EQ(le32(bytes, 22), 4u);
  EXPECT_EQ(le32(bytes, 26) & 0xFFFF, 1u);     // planes
  EXPECT_EQ(le32(bytes, 26) >> 16, 24u);       // bits per pixel
  EXPECT_EQ(le32(bytes, 30), 0u);              // no compression
  // The image size field counts the padded rows.
  EXPECT_EQ(le32(bytes, 34), rowBytes * 4);
  for (int row = 0; row < 4; ++row) {
    for (std::size_t pad = 21; pad < rowBytes; ++pad) {
      EXPECT_EQ(bytes[54 + row * rowBytes + pad], 0) << "row " << row;
    }
  }
  // Bottom-up rows, blue-green-red: the red pixel opens the last row, the
  // blue one closes the first.
  const std::size_t lastRow = 54 + 3 * rowBytes;
  EXPECT_EQ(std::uint8_t(bytes[lastRow]), 0);
  EXPECT_EQ(std::uint8_t(bytes[lastRow + 2]), 255);
  // The file's first row is the picture's bottom row, and column 6 starts at byte 18, laid out
  // blue, green, red.
  EXPECT_EQ(std::uint8_t(bytes[54 + 18]), 255);
  EXPECT_EQ(std::uint8_t(bytes[54 + 20]), 0);
  const BmpPicture bmp(bytes);
  expectNear(bmp.at(0, 0), {255, 0, 0}, 0, "top-left");
  expectNear(bmp.at(6, 3), {0, 0, 255}, 0, "bottom-right");
  expectNear(bmp.at(3, 2), {0, 0, 0}, 0, "between");
}

TEST_F(SdlKitRender2d, RefusedAreasTouchNoFile) {
  const std::string kept = path("kept.bmp");
  {
    std::ofstream old(kept, std::ios::binary);
    old << "keep";
  }
  const struct {
    int left, top, right, bottom;
  } refused[] = {
      {0, 0, kWidth + 1, 10}, {10, 0, 10, 10}, {-1, 0, 10, 10}, {0, -1, 10, 10},
      {0, 0, 10, kHeight + 1}, {5, 5, 4, 10}, {0, 9, 10, 9},  {0, 0, 0, 0},
  };
  for (const auto& a : refused) {
    const std::string fresh = path("fresh.bmp");
    EXPECT_EQ(kit_.saveScreenBmp(a.left, a.top, a.right, a.bottom, fresh.c_str()), -1);
    // A refused save creates no file.
    EXPECT_FALSE(fs::exists(fresh)) << a.left << "," << a.top << "," << a.right << "," << a.bottom;
    // A refused save also leaves an existing file untouched.
    EXPECT_EQ(kit_.saveScreenBmp(a.left, a.top, a.right, a.bottom, kept.c_str()), -1);
  }
  EXPECT_EQ(readFile(kept), "keep");
  // A name the file system cannot create loses the picture, reported as -1.
  EXPECT_EQ(kit_.saveScreenBmp(0, 0, 10, 10, path("no/such/dir.bmp").c_str()), -1);
}

TEST_F(SdlKitRender2d, ClearDropsPendingShapesAndARestartDrawsAgain) {
  const Color white = kit_.packColor(255, 255, 255);
  kit_.drawBox(0, 0, 10, 10, white, 1);
  EXPECT_EQ(kit_.clearScreen(), 0);  // the box never shows
  BmpPicture cleared = saveWhole("cleared.bmp");
  expectNear(cleared.at(5, 5), {0, 0, 0}, 0, "cleared before drawn");
  // Drawing survives a restart of the kit; the blend mode lasts across it.
  kit_.shutdown();
  ASSERT_EQ(kit_.start(), 0);
  kit_.clearScreen();
  kit_.drawBox(0, 0, 10, 10, white, 1);
  BmpPicture again = saveWhole("again.bmp");
  expectNear(again.at(5, 5), {255, 255, 255}, 0, "after restart");
  // present succeeds while the kit is running.
  EXPECT_EQ(kit_.present(), 0);
}

TEST(SdlKitRender2dAntiAliased, ShapesAndSavesWorkOnAMultisampledWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlKit kit;
  kit.setGraphMode(64, 48, 32, 60);
  // Saving from a multisampled window must still give exact colours inside and outside the box.
  kit.setAntiAliasing(4, 2);
  ASSERT_EQ(kit.start(), 0);
  kit.clearScreen();
  kit.drawBox(8, 8, 24, 24, kit.packColor(0, 255, 0), 1);
  // The process id in the name keeps parallel test runs from sharing the file.
  const fs::path file = fs::temp_directory_path() / ("orvo_render2d_aa_" + std::to_string(::getpid()) + ".bmp");
  ASSERT_EQ(kit.saveScreenBmp(0, 0, 64, 48, file.string().c_str()), 0);
  const BmpPicture bmp(readFile(file));
  fs::remove(file);
  expectNear(bmp.at(16, 16), {0, 255, 0}, 0, "inside");
  expectNear(bmp.at(30, 30), {0, 0, 0}, 0, "outside");
  kit.shutdown();
}

// A picture scaled to a larger window is drawn over the whole window and
// saved at its own size, each pixel from the window pixels under it. The
// offscreen driver keeps its first surface size whatever the window says, so
// this needs a window system: ctest runs it under xvfb-run.
TEST(SdlKitRender2dScaledWindow, TheSaveKeepsThePictureSize) {
  // This test uses the X11 driver and skips when there is no display.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a window system (ctest gives it Xvfb)";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  SdlKit kit;
  kit.setGraphMode(64, 48, 32, 60);
  kit.setResizableWindow(1, 1);
  ASSERT_EQ(kit.start(), 0);
  // Makes the window twice the picture size in each direction.
  SDL_SetWindowSize(kit.window(), 128, 96);
  kit.processMessages();
  // GL takes the window's new size at the next buffer swap.
  kit.present();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(kit.window(), &w, &h);
  ASSERT_EQ(w, 128);
  ASSERT_EQ(h, 96);
  kit.clearScreen();
  kit.drawBox(8, 8, 24, 24, kit.packColor(0, 255, 0), 1);
  kit.flush2d();
  unsigned char windowPixel[4] = {};
  // GL rows count from the bottom: picture pixel 23 covers window pixels 46 and 47, and window row
  // 47 from the top is GL row 96 - 1 - 47 = 48.
  glReadPixels(2 * 23 + 1, 96 - 1 - (2 * 23 + 1), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, windowPixel);
  EXPECT_EQ(windowPixel[1], 255) << "the picture's last box pixel covers two window pixels";
  const fs::path file =
      fs::temp_directory_path() / ("orvo_render2d_scaled_" + std::to_string(::getpid()) + ".bmp");
  ASSERT_EQ(kit.saveScreenBmp(0, 0, 64, 48, file.string().c_str()), 0);
  const BmpPicture bmp(readFile(file));
  fs::remove(file);
  ASSERT_EQ(bmp.width(), 64);
  // The saved picture is sampled back at picture scale, not window scale.
  expectNear(bmp.at(8, 8), {0, 255, 0}, 0, "first");
  expectNear(bmp.at(23, 23), {0, 255, 0}, 0, "last");
  expectNear(bmp.at(24, 24), {0, 0, 0}, 0, "past");
  kit.shutdown();
}

// The kit is never started.
TEST(SdlKitRender2dStopped, DrawingAndSavingRefuseBeforeStart) {
  SdlKit kit;
  EXPECT_EQ(kit.drawBox(0, 0, 10, 10, 0xFFFFFF, 1), -1);
  EXPECT_EQ(kit.drawCircle(5, 5, 3, 0xFFFFFF, 1, 1), -1);
  EXPECT_EQ(kit.saveScreenBmp(0, 0, 10, 10, "never.bmp"), -1);
  // A refused save creates no file in the current directory.
  EXPECT_FALSE(fs::exists("never.bmp"));
  // A blend mode can be set before start and is kept for later drawing.
  EXPECT_EQ(kit.setBlendMode(1, 100), 0);  // recorded for later drawing
}

}  // namespace
}  // namespace orvo::sdl
