// The real kit's 3D scene, headless: primitives drawn with the default
// camera and with a script's camera and projection, saved and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = -1, g = -1, b = -1;
  bool dark() const { return r < 8 && g < 8 && b < 8; }
};

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
         std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

// A saved 24-bit BMP, pixels addressed top-down as on the screen.
struct Bmp {
  std::string bytes;
  int width = 0, height = 0;
  explicit Bmp(std::string b) : bytes(std::move(b)) {
    if (bytes.size() >= 54) {
      width = int(le32(bytes, 18));
      height = int(le32(bytes, 22));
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

class SdlKitScene3d : public testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    dir_ = fs::temp_directory_path() / ("orvo_scene3d_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    kit_.setGraphMode(kWidth, kHeight, 32, 60);
    ASSERT_EQ(kit_.start(), 0);
    ASSERT_TRUE(kit_.hasGl());
    kit_.setDrawTarget(kBackBuffer);
    kit_.setDepthTest(1);
    kit_.setDepthWrite(1);
    ASSERT_EQ(kit_.clearScreen(), 0);
  }
  void TearDown() override {
    kit_.shutdown();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  Bmp save() {
    const fs::path file = dir_ / "scene.bmp";
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, file.string().c_str()), 0);
    std::ifstream in(file, std::ios::binary);
    return Bmp({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  Color color(int r, int g, int b) { return kit_.packColor(r, g, b); }

  SdlKit kit_;
  fs::path dir_;
};

TEST_F(SdlKitScene3d, DefaultCameraShowsThePlaneZeroPixelForPixel) {
  const Color white = color(255, 255, 255), red = color(255, 0, 0);
  // A box from (20, 10) to (60, 30) in the plane z = 0 and just behind it.
  EXPECT_EQ(kit_.drawBox3D({20, 10, 0}, {60, 30, 1}, red, white, 1), 0);
  EXPECT_EQ(kit_.drawLine3D({100, 100, 0}, {140, 100, 0}, white), 0);
  const Bmp bmp = save();
  // World y up: world (x, y, 0) lands on picture (x, 120 - y).
  EXPECT_GT(bmp.at(21, kHeight - 11).r, 40) << "inside the box's near face";
  EXPECT_GT(bmp.at(58, kHeight - 28).r, 40);
  EXPECT_TRUE(bmp.at(18, kHeight - 20).dark()) << "left of the box";
  EXPECT_TRUE(bmp.at(40, kHeight - 33).dark()) << "above the box";
  EXPECT_TRUE(bmp.at(40, kHeight - 8).dark()) << "below the box";
  EXPECT_GT(bmp.at(120, kHeight - 100).r, 200) << "the line";
  EXPECT_TRUE(bmp.at(120, kHeight - 103).dark());
}

}  // namespace
}  // namespace orvo::sdl
