// The real kit's image drawing, headless: a small image is drawn rotated,
// scaled and onto corners, the screen is saved as a BMP and read back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "kit/file_access.h"
#include "kit/sdl/sdl_kit.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

struct Rgb {
  int r = -1, g = -1, b = -1;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A saved 24-bit BMP, pixels addressed top-down as on the screen.
struct Bmp {
  std::string bytes;
  int width = 0, height = 0;
  explicit Bmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() >= 54) {
      width = std::uint8_t(bytes[18]) | std::uint8_t(bytes[19]) << 8;
      height = std::uint8_t(bytes[22]) | std::uint8_t(bytes[23]) << 8;
    }
  }
  Rgb at(int x, int y) const {
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t offset = 54 + std::size_t(height - 1 - y) * rowBytes + std::size_t(x) * 3;
    if (x < 0 || y < 0 || x >= width || y >= height || offset + 3 > bytes.size()) return {};
    return {std::uint8_t(bytes[offset + 2]), std::uint8_t(bytes[offset + 1]),
            std::uint8_t(bytes[offset])};
  }
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kGrey{80, 80, 80};

// 4 x 4: the left column red, the rest blue, except the bottom-right pixel,
// which is green with alpha 0.
bool writeTestImage(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < 4; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = row + x * 4;
      const bool hole = x == 3 && y == 3;
      p[0] = x == 0 ? 255 : 0;
      p[1] = hole ? 255 : 0;
      p[2] = x == 0 || hole ? 0 : 255;
      p[3] = hole ? 0 : 255;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

class SdlKitImageDraw : public testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    restoreDefaultFileAccessTable();
    ASSERT_TRUE(writeTestImage(dir_.file("pic.png"))) << IMG_GetError();
    image_ = kit_.loadImage("pic.png");
    ASSERT_GT(image_, 0);
    kit_.setGraphMode(kWidth, kHeight, 32, 60);
    startWithBackground();
  }
  void TearDown() override {
    kit_.shutdown();
    std::filesystem::current_path(oldDirectory_);
  }
  void startWithBackground() {
    ASSERT_EQ(kit_.start(), 0);
    ASSERT_TRUE(kit_.hasGl());
    kit_.clearScreen();
    kit_.drawBox(0, 0, kWidth, kHeight, kit_.packColor(kGrey.r, kGrey.g, kGrey.b), 1);
  }
  Bmp save() {
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, "shot.bmp"), 0);
    return Bmp(dir_.file("shot.bmp"));
  }

  test::GameDir dir_;
  std::filesystem::path oldDirectory_;
  SdlKit kit_;
  int image_ = -1;
};

TEST_F(SdlKitImageDraw, ImagesLandOnTheirPixels) {
  const double quarter = std::numbers::pi / 2;
  // Centred on (10, 10): pixels 8..11.
  EXPECT_EQ(kit_.drawRotatedImage(10, 10, 1.0, 0.0, image_, 1), 0);
  // Scale 2, opaque: pixels 36..43 across, 6..13 down.
  EXPECT_EQ(kit_.drawRotatedImage(40, 10, 2.0, 0.0, image_, 0), 0);
  // A quarter turn clockwise: the left column becomes the top row.
  EXPECT_EQ(kit_.drawRotatedImage(70, 10, 1.0, quarter, image_, 1), 0);
  // Mirrored across onto the square 100..107 x 8..15.
  EXPECT_EQ(kit_.drawImageCorners(108, 8, 100, 8, 100, 16, 108, 16, image_, 1), 0);
  // Top-left pixel corner on (130, 10), twice as wide: 130..137 x 10..13.
  EXPECT_EQ(kit_.drawRotatedImagePivot(130, 10, 0, 0, 2.0, 1.0, 0.0, image_, 1), 0);
  // About the image's centre a quarter turn, then stretched: the same pixels
  // as the plain quarter turn, at (70, 40).
  EXPECT_EQ(kit_.drawRotatedImagePivot(70, 40, 2, 2, 1.0, 1.0, quarter, image_, 1), 0);
  const Bmp bmp = save();
  ASSERT_EQ(bmp.width, kWidth);
  const struct {
    int x, y;
    Rgb want;
    const char* what;
  } cases[] = {
      {8, 8, kRed, "plain top-left"},         {8, 11, kRed, "plain left column"},
      {9, 8, kBlue, "plain second column"},   {10, 11, kBlue, "plain bottom row"},
      {11, 11, kGrey, "plain hole"},          {7, 8, kGrey, "left of plain"},
      {12, 8, kGrey, "right of plain"},       {8, 12, kGrey, "below plain"},
      {36, 6, kRed, "scaled top-left"},       {37, 13, kRed, "scaled left column"},
      {38, 6, kBlue, "scaled blue"},          {42, 12, kGreen, "opaque hole"},
      {43, 13, kGreen, "opaque hole corner"}, {35, 6, kGrey, "left of scaled"},
      {44, 13, kGrey, "right of scaled"},     {36, 14, kGrey, "below scaled"},
      {68, 8, kRed, "turned top row"},        {71, 8, kRed, "turned top row end"},
      {68, 9, kBlue, "turned second row"},    {68, 11, kGrey, "turned hole"},
      {71, 11, kBlue, "turned bottom-right"}, {72, 8, kGrey, "right of turned"},
      {107, 8, kRed, "mirrored left column"}, {106, 15, kRed, "mirrored left column"},
      {105, 8, kBlue, "mirrored blue"},       {100, 14, kGrey, "mirrored hole"},
      {108, 8, kGrey, "right of corners"},    {130, 10, kRed, "pivot left column"},
      {131, 13, kRed, "pivot left column"},   {132, 10, kBlue, "pivot blue"},
      {137, 13, kGrey, "pivot hole"},         {129, 10, kGrey, "left of pivot"},
      {130, 14, kGrey, "below pivot"},        {138, 10, kGrey, "right of pivot"},
      {68, 38, kRed, "turned pivot top row"}, {68, 41, kGrey, "turned pivot hole"},
      {71, 41, kBlue, "turned pivot corner"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bmp.at(c.x, c.y), c.want) << c.what << " at " << c.x << "," << c.y;
  }
}

TEST_F(SdlKitImageDraw, RefusedHandlesDrawNothing) {
  for (int handle : {0, -1, image_ + 1, 1'000'000}) {
    EXPECT_EQ(kit_.drawRotatedImage(10, 10, 1.0, 0.0, handle, 1), -1) << handle;
    EXPECT_EQ(kit_.drawRotatedImagePivot(10, 10, 0, 0, 1.0, 1.0, 0.0, handle, 1), -1) << handle;
    EXPECT_EQ(kit_.drawImageCorners(0, 0, 20, 0, 20, 20, 0, 20, handle, 0), -1) << handle;
  }
  // Points beyond what a float holds draw nothing.
  EXPECT_EQ(kit_.drawRotatedImage(10, 10, 1e300, 0.0, image_, 1), 0);
  const Bmp bmp = save();
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(bmp.at(x, y), kGrey) << x << "," << y;
}

// Brightness and the blend amount apply as for shapes, the image joins the
// shapes in draw order, its texture comes back after a restart and follows
// a change of sampling.
TEST_F(SdlKitImageDraw, DrawsFollowStateOrderAndRestarts) {
  kit_.shutdown();
  startWithBackground();
  kit_.setDrawBrightness(128, 255, 255);
  kit_.drawRotatedImage(10, 10, 1.0, 0.0, image_, 1);
  kit_.setDrawBrightness(255, 255, 255);
  kit_.drawBox(9, 9, 10, 10, kit_.packColor(255, 255, 255), 1);  // over the image
  kit_.setTextureSampling(1);
  kit_.setBlendMode(1, 128);
  kit_.drawRotatedImage(40, 10, 2.0, 0.0, image_, 1);
  const Bmp bmp = save();
  EXPECT_EQ(bmp.at(8, 8), (Rgb{128, 0, 0}));
  EXPECT_EQ(bmp.at(9, 9), (Rgb{255, 255, 255}));
  EXPECT_EQ(bmp.at(10, 10), kBlue);
  const Rgb mixed = bmp.at(42, 8);  // blue at half amount over grey
  EXPECT_NEAR(mixed.r, 40, 2);
  EXPECT_NEAR(mixed.b, 168, 2);
  // Bilinear though the texture was made nearest: 3/4 red and 1/4 blue (the
  // pixel centre is a quarter texel past the red texel's), at half amount.
  const Rgb edge = bmp.at(37, 8);
  EXPECT_NEAR(edge.r, 136, 3);
  EXPECT_NEAR(edge.b, 72, 3);
}

// Many textures in one frame, between shapes: one batch samples up to eight
// of them, and every image still shows its own pixels.
TEST_F(SdlKitImageDraw, ImagesOfManyTexturesKeepTheirOwnPixels) {
  constexpr int kImages = 11;
  int images[kImages];
  for (int i = 0; i < kImages; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, std::uint8_t(20 * i), 200, std::uint8_t(255 - 20 * i), 255));
    const std::string name = "solid" + std::to_string(i) + ".png";
    ASSERT_EQ(IMG_SavePNG(s, dir_.file(name).c_str()), 0);
    SDL_FreeSurface(s);
    images[i] = kit_.loadImage(name.c_str());
    ASSERT_GT(images[i], 0);
  }
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kImages; ++i) {
      kit_.drawRotatedImage(10 + 14 * i, 20 + 40 * round, 4.0, 0.0, images[i], 0);
      if (i % 4 == 3) kit_.drawBox(10 + 14 * i, 35 + 40 * round, 14 + 14 * i, 39 + 40 * round, kit_.packColor(255, 0, 0), 1);
    }
  }
  const Bmp bmp = save();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kImages; ++i) {
      const Rgb want{20 * i, 200, 255 - 20 * i};
      const Rgb got = bmp.at(10 + 14 * i, 20 + 40 * round);
      EXPECT_EQ(got.r, want.r) << "image " << i << " round " << round;
      EXPECT_EQ(got.b, want.b) << "image " << i << " round " << round;
    }
  }
  EXPECT_EQ(bmp.at(12 + 14 * 3, 37).r, 255) << "a box between them";
}

// A batch is drawn by a program that fits what it holds (transparent or
// opaque pictures only, shapes, inverted colours); whatever shares a batch,
// every pixel comes out as when each drawing goes alone.
TEST_F(SdlKitImageDraw, PixelsDoNotDependOnWhatSharesTheirBatch) {
  for (int mode : {0, 1, 2, 3, 10, 11}) {
    std::string shots[2];
    for (int alone = 0; alone < 2; ++alone) {
      kit_.clearScreen();
      kit_.setBlendMode(0, 255);
      kit_.drawBox(0, 0, kWidth, kHeight, kit_.packColor(kGrey.r, kGrey.g, kGrey.b), 1);
      kit_.setBlendMode(mode, 200);
      kit_.setDrawBrightness(200, 128, 255);
      for (int i = 0; i < 6; ++i) {
        if (i == 2) {
          kit_.drawBox(60, 40, 90, 60, kit_.packColor(30, 160, 220), 1);
        } else {
          kit_.drawRotatedImage(20 + 25 * i, 20 + 10 * (i % 3), 3.5, 0.4 * i, image_, i % 2);
        }
        if (alone) kit_.flush2d();
      }
      kit_.setDrawBrightness(255, 255, 255);
      save();
      std::ifstream in(dir_.file("shot.bmp"), std::ios::binary);
      shots[alone].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(shots[0].size(), 54u);
    EXPECT_TRUE(shots[0] == shots[1]) << "blend mode " << mode;
  }
}

}  // namespace
}  // namespace orvo::sdl
