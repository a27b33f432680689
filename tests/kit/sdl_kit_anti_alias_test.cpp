// The real kit with full-scene anti-aliasing, headless: shapes, images and
// 3D drawn into the multisampled picture show partly covered edge pixels in
// a screen save, and the save shows what was drawn; without anti-aliasing
// every pixel is wholly inside or wholly outside.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/sdl/gl/multisample_target.h"
#include "kit/sdl/sdl_kit.h"
#include "support/bmp_picture.h"
#include "support/case_names.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

using test::BmpPicture;
using test::Rgb;

constexpr int kWidth = 64, kHeight = 48;
constexpr Color kWhite = 0xFFFFFF;

// A one-colour opaque PNG written into the folder; its path.
std::string whitePng(const test::GameDir& dir, int side) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
  const std::string path = dir.file("white.png");
  const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved ? path : std::string();
}

class AntiAliasKit : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void TearDown() override { kit_.shutdown(); }

  void start(bool antiAliased) {
    kit_.setGraphMode(kWidth, kHeight, 32, 60);
    if (antiAliased) kit_.setAntiAliasing(4, 2);
    ASSERT_EQ(kit_.start(), 0);
    ASSERT_TRUE(kit_.hasGl());
    kit_.setDrawTarget(kBackBuffer);
    kit_.setDepthTest(1);
    kit_.setDepthWrite(1);
    ASSERT_EQ(kit_.clearScreen(), 0);
  }
  BmpPicture save() {
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, dir_.file("shot.bmp").c_str()), 0);
    return BmpPicture(dir_.read("shot.bmp"));
  }

  SdlKit kit_;
  test::GameDir dir_;
};

// Each case draws white over black. Every pixel it covers wholly is at
// least `floor` bright (lit 3D faces get the ambient light at least); a
// partly covered edge pixel is dimmer but not black.
struct EdgeCase {
  const char* name;
  int floor;
  void (*draw)(SdlKit& kit, int image);
};

const EdgeCase kEdgeCases[] = {
    {"FilledTriangle", 255,
     [](SdlKit& kit, int) { kit.drawTriangle(4, 40, 30, 3, 60, 44, kWhite, 1); }},
    {"FilledCircle", 255, [](SdlKit& kit, int) { kit.drawCircle(32, 24, 18, kWhite, 1, 1); }},
    {"CircleOutline", 255, [](SdlKit& kit, int) { kit.drawCircle(32, 24, 18, kWhite, 0, 3); }},
    {"FilledEllipse", 255,
     [](SdlKit& kit, int) { kit.drawEllipse(32, 24, 26, 12, kWhite, 1, 1); }},
    {"ThickLine", 255, [](SdlKit& kit, int) { kit.drawLine(4, 44, 60, 6, kWhite, 5); }},
    {"RotatedImage", 255,
     [](SdlKit& kit, int image) { kit.drawRotatedImage(32, 24, 1.0, 0.5, image, 0); }},
    {"LitSphere", 80,
     [](SdlKit& kit, int) {
       kit.drawSphere({32, 24, 0}, 18, 32, kWhite, 0, 1);
     }},
};

class AntiAliasEdges : public AntiAliasKit, public testing::WithParamInterface<EdgeCase> {
 protected:
  // Pixels neither black nor as bright as a wholly covered one.
  int partlyCovered(bool antiAliased) {
    start(antiAliased);
    if (HasFatalFailure()) return -1;
    const int image = kit_.loadImage(whitePng(dir_, 24).c_str());
    GetParam().draw(kit_, image);
    const BmpPicture shot = save();
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb c = shot.at(x, y);
        const int brightest = std::max({c.r, c.g, c.b});
        if (brightest > 0 && brightest < GetParam().floor) ++count;
      }
    }
    kit_.shutdown();
    return count;
  }
};

TEST_P(AntiAliasEdges, EdgePixelsArePartlyCoveredOnlyWhenAntiAliased) {
  EXPECT_EQ(partlyCovered(false), 0) << "without anti-aliasing";
  EXPECT_GE(partlyCovered(true), 8) << "with anti-aliasing";
}

INSTANTIATE_TEST_SUITE_P(Shapes, AntiAliasEdges, testing::ValuesIn(kEdgeCases),
                         test::ByNameField());

TEST_F(AntiAliasKit, TheSaveShowsTheFrameAsDrawnAndDrawingGoesOnAfterIt) {
  start(true);
  ASSERT_EQ(kit_.multisamples(), 4);
  const Color red = kit_.packColor(255, 0, 0), green = kit_.packColor(0, 255, 0),
              blue = kit_.packColor(0, 0, 255);
  kit_.drawBox(4, 4, 20, 20, red, 1);
  ASSERT_EQ(kit_.present(), 0);
  kit_.processMessages();
  ASSERT_EQ(kit_.clearScreen(), 0);
  kit_.drawBox(30, 10, 50, 30, green, 1);
  const BmpPicture first = save();
  // Whole pixels keep their exact colour through the resolve.
  EXPECT_EQ(first.at(30, 10), (Rgb{0, 255, 0}));
  EXPECT_EQ(first.at(49, 29), (Rgb{0, 255, 0}));
  EXPECT_EQ(first.at(50, 30), (Rgb{0, 0, 0}));
  EXPECT_EQ(first.at(10, 10), (Rgb{0, 0, 0})) << "the last frame's box was cleared";
  kit_.drawBox(4, 4, 20, 20, blue, 1);
  const BmpPicture second = save();
  EXPECT_EQ(second.at(10, 10), (Rgb{0, 0, 255})) << "drawn after the first save";
  EXPECT_EQ(second.at(40, 20), (Rgb{0, 255, 0}));
}

TEST_F(AntiAliasKit, DepthHoldsInTheMultisampledPicture) {
  start(true);
  const Color red = kit_.packColor(255, 0, 0), green = kit_.packColor(0, 255, 0);
  // The near box first, then a far one behind the whole picture: the near
  // one stays in front.
  kit_.drawBox3D({10, 10, 0}, {40, 40, 5}, red, 0, 1);
  kit_.drawBox3D({-60, -60, 20}, {120, 110, 30}, green, 0, 1);
  const BmpPicture shot = save();
  const Rgb front = shot.at(25, kHeight - 25);
  EXPECT_GT(front.r, 40);
  EXPECT_EQ(front.g, 0);
  EXPECT_GT(shot.at(55, 5).g, 40);
}

TEST_F(AntiAliasKit, OnlyARequestBeforeTheStartCounts) {
  start(false);
  EXPECT_EQ(kit_.multisamples(), 0);
  EXPECT_EQ(kit_.setAntiAliasing(4, 2), -1);
  EXPECT_EQ(kit_.multisamples(), 0);
  kit_.shutdown();
  // More samples than the driver offers get as many as it does; a restart
  // makes the buffers again.
  kit_.setAntiAliasing(16, 2);
  ASSERT_EQ(kit_.start(), 0);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  EXPECT_GE(kit_.multisamples(), 2);
  EXPECT_LE(kit_.multisamples(), most);
  kit_.shutdown();
  ASSERT_EQ(kit_.start(), 0);
  EXPECT_GE(kit_.multisamples(), 2);
}

TEST_F(AntiAliasKit, BuffersThatCannotBeMadeAreRefused) {
  start(false);
  MultisampleTarget target;
  const char* why = "";
  EXPECT_FALSE(target.fit(kWidth, kHeight, 1, &why)) << "one sample is no multisampling";
  EXPECT_FALSE(target.active());
  EXPECT_STRNE(why, "");
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  EXPECT_FALSE(target.fit(largest + 1, kHeight, 4, &why));
  EXPECT_FALSE(target.active());
  ASSERT_TRUE(target.fit(kWidth, kHeight, 4, &why));
  target.release();
  EXPECT_FALSE(target.active());
}

// The buffers follow the window when it grows. The offscreen driver keeps
// its first surface size, so this needs a window system: ctest runs suites
// named "...Window" under xvfb-run.
class AntiAliasScaledWindow : public AntiAliasKit {};

TEST_F(AntiAliasScaledWindow, TheBuffersFollowTheWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a window system (ctest gives it Xvfb)";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  kit_.setResizableWindow(1, 1);
  start(true);
  SDL_SetWindowSize(kit_.window(), 128, 96);
  kit_.processMessages();
  kit_.present();  // GL takes the window's new size at the next buffer swap
  kit_.processMessages();
  ASSERT_EQ(kit_.clearScreen(), 0);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(kit_.window(), &w, &h);
  ASSERT_EQ(w, 128);
  // Far from the corner that buffers of the first size would cover.
  kit_.drawBox(40, 30, 60, 44, kit_.packColor(0, 255, 0), 1);
  const BmpPicture shot = save();
  ASSERT_EQ(shot.width(), kWidth);
  EXPECT_EQ(shot.at(40, 30), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot.at(59, 43), (Rgb{0, 255, 0}));
  EXPECT_EQ(shot.at(60, 44), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot.at(10, 10), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace orvo::sdl
