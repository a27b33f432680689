// The real kit's 3D scene, headless: primitives drawn with the default
// camera and with a script's camera and projection, saved and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "kit/sdl/gl/renderer.h"
#include "kit/sdl/sdl_kit.h"
#include "support/bmp_picture.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

using test::BmpPicture;

// Darker than any lit face: nothing drawn there.
bool dark(test::Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }

class SdlKitScene3d : public testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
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
  }
  BmpPicture save() {
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, dir_.file("scene.bmp").c_str()), 0);
    return BmpPicture(dir_.read("scene.bmp"));
  }
  Color color(int r, int g, int b) { return kit_.packColor(r, g, b); }

  SdlKit kit_;
  test::GameDir dir_;
};

TEST_F(SdlKitScene3d, DefaultCameraShowsThePlaneZeroPixelForPixel) {
  const Color white = color(255, 255, 255), red = color(255, 0, 0);
  // A box from (20, 10) to (60, 30) in the plane z = 0 and just behind it.
  EXPECT_EQ(kit_.drawBox3D({20, 10, 0}, {60, 30, 1}, red, white, 1), 0);
  EXPECT_EQ(kit_.drawLine3D({100, 100, 0}, {140, 100, 0}, white), 0);
  const BmpPicture bmp = save();
  // World y up: world (x, y, 0) lands on picture (x, 120 - y).
  EXPECT_GT(bmp.at(21, kHeight - 11).r, 40) << "inside the box's near face";
  EXPECT_GT(bmp.at(58, kHeight - 28).r, 40);
  EXPECT_TRUE(dark(bmp.at(18, kHeight - 20))) << "left of the box";
  EXPECT_TRUE(dark(bmp.at(40, kHeight - 33))) << "above the box";
  EXPECT_TRUE(dark(bmp.at(40, kHeight - 8))) << "below the box";
  EXPECT_GT(bmp.at(120, kHeight - 100).r, 200) << "the line";
  EXPECT_TRUE(dark(bmp.at(120, kHeight - 103)));
}

// A sphere of radius 10 at the origin seen from 100 units away: its picture
// radius follows the field of view, and +X lies to the right when the camera
// looks along +Z, to the left when it looks back along -Z.
TEST_F(SdlKitScene3d, CameraAndFieldOfViewPlaceTheScene) {
  const struct {
    float eyeZ, fieldOfViewDegrees;
    bool litAt8Pixels, markerOnTheRight;
    const char* what;
  } cases[] = {
      {-100, 60, true, true, "from -Z, 60 degrees"},
      {-100, 90, false, true, "from -Z, 90 degrees"},
      {100, 60, true, false, "from +Z: mirrored"},
  };
  const Color white = color(255, 255, 255);
  for (const auto& c : cases) {
    kit_.clearScreen();
    EXPECT_EQ(kit_.setCamera({0, 0, c.eyeZ}, {0, 0, 0}), 0);
    EXPECT_EQ(kit_.setPerspective(c.fieldOfViewDegrees * 3.14159265f / 180.0f), 0);
    kit_.drawSphere({0, 0, 0}, 10, 16, white, white, 1);
    kit_.drawSphere({30, 0, 0}, 3, 8, color(255, 0, 0), white, 1);
    const BmpPicture bmp = save();
    EXPECT_FALSE(dark(bmp.at(80, 60))) << c.what;
    EXPECT_EQ(!dark(bmp.at(88, 60)), c.litAt8Pixels) << c.what;
    const float tanHalf = std::tan(c.fieldOfViewDegrees * 3.14159265f / 360.0f);
    const int expected = int(30.0f / (100.0f * tanHalf) * 60.0f);
    const int x = c.markerOnTheRight ? 80 + expected : 80 - expected;
    EXPECT_GT(bmp.at(x, 60).r, 40) << c.what << " marker at " << x;
    EXPECT_TRUE(dark(bmp.at(c.markerOnTheRight ? 80 - expected : 80 + expected, 60))) << c.what;
  }
}

TEST_F(SdlKitScene3d, NearerSolidsHideFartherOnesWhateverTheOrder) {
  const Color red = color(255, 0, 0), blue = color(0, 0, 255), white = color(255, 255, 255);
  for (bool nearFirst : {true, false}) {
    kit_.clearScreen();
    for (int i = 0; i < 2; ++i) {
      if ((i == 0) == nearFirst) {
        kit_.drawBox3D({60, 40, 0}, {100, 80, 10}, red, white, 1);
      } else {
        kit_.drawSphere({80, 60, 40}, 30, 16, blue, white, 1);
      }
    }
    const BmpPicture bmp = save();
    const test::Rgb centre = bmp.at(80, 60);
    EXPECT_GT(centre.r, centre.b + 40) << "near first: " << nearFirst;
  }
}

// With the depth switches off, draw order decides.
TEST_F(SdlKitScene3d, DepthSwitchesOffLetTheLaterSolidWin) {
  kit_.setDepthTest(0);
  const Color white = color(255, 255, 255);
  kit_.drawBox3D({60, 40, 0}, {100, 80, 10}, color(255, 0, 0), white, 1);
  kit_.drawSphere({80, 60, 40}, 30, 16, color(0, 0, 255), white, 1);
  const test::Rgb centre = save().at(80, 60);
  EXPECT_GT(centre.b, 40);
  EXPECT_LT(centre.r, 8);
}

TEST_F(SdlKitScene3d, TheClipRangeCutsTheScene) {
  const Color white = color(255, 255, 255);
  kit_.setCamera({0, 0, -100}, {0, 0, 0});
  const struct {
    float nearClip, farClip;
    bool visible;
  } cases[] = {{1, 50, false}, {1, 1000, true}, {115, 1000, false}};
  for (const auto& c : cases) {
    kit_.clearScreen();
    EXPECT_EQ(kit_.setClipRange(c.nearClip, c.farClip), 0);
    kit_.drawSphere({0, 0, 0}, 10, 16, white, white, 1);
    EXPECT_EQ(!dark(save().at(80, 60)), c.visible) << c.nearClip << ".." << c.farClip;
  }
  // A range that gives no picture is refused and the last one stays.
  EXPECT_EQ(kit_.setClipRange(0, 100), -1);
  EXPECT_EQ(kit_.setClipRange(50, 10), -1);
  kit_.clearScreen();
  kit_.drawSphere({0, 0, 0}, 10, 16, white, white, 1);
  EXPECT_TRUE(dark(save().at(80, 60))) << "still 115..1000";
}

// Fill 0 draws the edges of the same tessellation: a box's outline shows,
// its middle does not.
TEST_F(SdlKitScene3d, WireFramesDrawTheEdges) {
  const Color green = color(0, 255, 0), white = color(255, 255, 255);
  kit_.drawBox3D({20, 20, 0}, {140, 100, 1}, green, white, 0);
  const BmpPicture bmp = save();
  EXPECT_GT(bmp.at(80, kHeight - 20).g, 200) << "bottom edge";
  EXPECT_GT(bmp.at(20, 60).g, 200) << "left edge";
  EXPECT_TRUE(dark(bmp.at(80, 60))) << "middle";
}

// Every face turned to the camera shows its colour, lit or not.
TEST_F(SdlKitScene3d, FacesTurnedToTheCameraAreNeverBlack) {
  const Color blue = color(0, 0, 255), white = color(255, 255, 255);
  kit_.setCamera({0, 0, -200}, {0, 0, 0});
  const Vec3 eyes[] = {{0, 0, -200}, {200, 0, 0}, {0, -200, 1}, {-150, 150, 150}};
  for (const Vec3& eye : eyes) {
    kit_.clearScreen();
    kit_.setCamera(eye, {0, 0, 0});
    kit_.drawBox3D({-30, -30, -30}, {30, 30, 30}, blue, white, 1);
    kit_.drawSphere({0, 0, 0}, 40, 16, blue, white, 0);  // wire over it: still fine
    EXPECT_GT(save().at(80, 60).b, 60) << eye.x << "," << eye.y << "," << eye.z;
  }
}

// 2D drawn after 3D lies on top; 3D drawn after 2D is tested against the
// depth of earlier 3D only.
TEST_F(SdlKitScene3d, TwoDimensionalAndSceneDrawingKeepScriptOrder) {
  const Color red = color(255, 0, 0), blue = color(0, 0, 255), white = color(255, 255, 255);
  kit_.drawBox(0, 0, kWidth, kHeight, color(0, 255, 0), 1);
  kit_.drawBox3D({40, 40, 0}, {110, 80, 10}, red, white, 1);
  kit_.drawBox(70, 50, 90, 70, white, 1);
  kit_.drawBox3D({100, 50, 20}, {140, 70, 30}, blue, white, 1);  // behind the red box
  const BmpPicture bmp = save();
  EXPECT_EQ(bmp.at(5, 5).g, 255) << "2D background";
  EXPECT_GT(bmp.at(50, 60).r, 40) << "3D over the 2D background";
  EXPECT_EQ(bmp.at(80, 60).r, 255) << "2D over 3D";
  EXPECT_EQ(bmp.at(80, 60).b, 255);
  EXPECT_GT(bmp.at(100, 60).r, bmp.at(100, 60).b + 40)
      << "the far box stays hidden behind the near one";
  EXPECT_GT(bmp.at(122, 60).b, 40) << "the far box where nothing is in front";
}

// Odd values from a script draw something sensible or nothing, never crash
// or build a huge mesh.
TEST_F(SdlKitScene3d, OddValuesAreSafe) {
  const Color white = color(255, 255, 255);
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  for (int divisions : {-2147483647 - 1, -1, 0, 1, 2, 1'000'000}) {
    EXPECT_EQ(kit_.drawSphere({80, 60, 0}, 20, divisions, white, white, 1), 0);
    EXPECT_EQ(kit_.drawCapsule({60, 60, 0}, {100, 60, 0}, 10, divisions, white, white, 0), 0);
    EXPECT_EQ(kit_.drawCone({80, 90, 0}, {80, 30, 0}, 10, divisions, white, white, 1), 0);
  }
  kit_.drawSphere({nan, 0, 0}, 5, 8, white, white, 1);
  kit_.drawSphere({0, 0, 0}, inf, 8, white, white, 1);
  kit_.drawSphere({0, 0, 0}, -5, 8, white, white, 7);
  kit_.drawCapsule({1, 1, 1}, {1, 1, 1}, 5, 8, white, white, 1);
  kit_.drawCone({1, 1, 1}, {1, 1, 1}, 0, 8, white, white, 1);
  kit_.drawBox3D({1, 1, 1}, {1, 1, 1}, white, white, 1);
  kit_.drawLine3D({0, 0, 0}, {inf, 0, 0}, white);
  kit_.setCamera({5, 5, 5}, {5, 5, 5});
  kit_.drawSphere({5, 5, 10}, 1, 8, white, white, 1);
  kit_.setCamera({0, 100, 0}, {0, 0, 0});  // straight down
  kit_.drawSphere({0, 0, 0}, 1, 8, white, white, 1);
  EXPECT_EQ(kit_.setPerspective(0.0f), -1);
  EXPECT_EQ(kit_.setPerspective(nan), -1);
  const BmpPicture bmp = save();
  EXPECT_EQ(bmp.width(), kWidth);
}

// A deleted mesh's slot serves a later mesh, and the old handle stays dead
// rather than naming the mesh that took its place.
TEST_F(SdlKitScene3d, AFreedMeshSlotServesALaterMeshAndTheOldHandleStaysDead) {
  Renderer* r = kit_.renderer();
  ASSERT_NE(r, nullptr);
  const std::vector<MeshVertex> vertices(3);
  const std::vector<std::uint32_t> triangle = {0, 1, 2};
  const MeshHandle a = r->createMesh(vertices, triangle);
  const MeshHandle b = r->createMesh(vertices, triangle);
  const MeshHandle c = r->createMesh(vertices, triangle);
  r->deleteMesh(b);
  const MeshHandle d = r->createMesh(vertices, triangle);
  EXPECT_EQ(d.index, b.index);
  EXPECT_FALSE(r->live(b));
  r->deleteMesh(a);
  r->deleteMesh(c);
  const MeshHandle e = r->createMesh(vertices, triangle);
  const MeshHandle f = r->createMesh(vertices, triangle);
  const MeshHandle g = r->createMesh(vertices, triangle);
  EXPECT_EQ(std::set<int>({e.index, f.index}), std::set<int>({a.index, c.index}));
  EXPECT_EQ(std::set<int>({a.index, b.index, c.index, g.index}).size(), 4u);
  for (MeshHandle dead : {a, b, c}) EXPECT_FALSE(r->live(dead)) << dead.index;
  for (MeshHandle live : {d, e, f, g}) EXPECT_TRUE(r->live(live)) << live.index;
}

}  // namespace
}  // namespace orvo::sdl
