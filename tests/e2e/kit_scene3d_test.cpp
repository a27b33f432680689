// A script draws 3D primitives after its window block chose the draw
// target; the window saves hold them where the default camera, the
// script's camera and field of view and its clip range put them.
#include <gtest/gtest.h>

#include <utility>
#include <string>

#include "support/bmp_picture.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

// Red and blue of pixel (x, y) of a saved picture.
std::pair<int, int> redBlue(const std::string& bmp, int x, int y) {
  const Rgb c = BmpPicture(bmp).at(x, y);
  return {c.r, c.b};
}

std::string runScript(GameDir& dir, const std::string& header, const std::string& frame) {
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt", "Window{\r\nSize(160 ,120 );\r\n}Window\r\n" + header +
                            "OrvoStart{\r\n" + frame + "$49(shot.bmp );\r\nOrvoCLOSE\r\n");
  const RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return dir.read("shot.bmp");
}

TEST(KitScene3dRun, TheDefaultCameraShowsThePlaneZeroAsPixels) {
  GameDir dir;
  // A red box in the plane z = 0 from (20, 10) to (60, 30): rows 90 to 109.
  const std::string shot =
      runScript(dir, "", "$53(3d(20 ,10 ,0 ) ,3d(60 ,30 ,5 ) ,getcolor(1 ,0 ,0 ) ,1 );\r\n");
  EXPECT_GT(redBlue(shot, 21, 108).first, 40);
  EXPECT_GT(redBlue(shot, 58, 91).first, 40);
  EXPECT_EQ(redBlue(shot, 21, 112).first, 0) << "below the box";
  EXPECT_EQ(redBlue(shot, 21, 85).first, 0) << "above the box";
}

TEST(KitScene3dRun, CameraFieldOfViewAndClipRangeComeFromTheScript) {
  const struct {
    const char* header;
    const char* fieldOfView;
    bool centreLit, edgeLit;
    const char* what;
  } cases[] = {
      {"", "60", true, true, "60 degrees: the sphere reaches 8 pixels out"},
      {"", "90", true, false, "90 degrees: it is smaller"},
      {"Setcameracapablearea3D(1 ,50 );\r\n", "60", false, false, "beyond the far clip"},
  };
  for (const auto& c : cases) {
    GameDir dir;
    const std::string shot = runScript(
        dir, c.header,
        std::string("$20(3d(0 ,0 ,-100 ) ,3d(0 ,0 ,0 ) );\r\n$68(") + c.fieldOfView +
            " );\r\n$51(3d(0 ,0 ,0 ) ,10 ,16 ,getcolor(0 ,0 ,1 ) ,1 );\r\n");
    EXPECT_EQ(redBlue(shot, 80, 60).second > 40, c.centreLit) << c.what;
    EXPECT_EQ(redBlue(shot, 88, 60).second > 20, c.edgeLit) << c.what;
  }
}

}  // namespace
}  // namespace orvo::test
