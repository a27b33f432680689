// Scripts draw models and billboards in the 3D scene; the window saves hold
// them where their position, rotation and the camera put them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/archive_writer.h"
#include "support/bmp_pixels.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;
const std::filesystem::path kDebianModels = "/usr/share/assimp/models";

// A 40 x 20 rectangle in the plane z = 0 from its origin, turned to the
// default camera, painted by the material "skin" of rect.mtl.
const char kRectObj[] =
    "mtllib rect.mtl\n"
    "v 0 0 0\nv 40 0 0\nv 40 20 0\nv 0 20 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 -1\n"
    "usemtl skin\n"
    "f 1/1/1 3/3/1 2/2/1\nf 1/1/1 4/4/1 3/3/1\n";

// Which of red, green and blue clearly leads at a pixel; "black" when none
// is lit, "none" outside the picture.
std::string leading(const Rgb& c) {
  if (c.r < 0) return "none";
  if (c.r > 60 && c.r > 2 * (c.g + c.b)) return "red";
  if (c.g > 60 && c.g > 2 * (c.r + c.b)) return "green";
  if (c.b > 60 && c.b > 2 * (c.r + c.g)) return "blue";
  if (c.r + c.g + c.b < 30) return "black";
  return "mixed";
}

// Runs a game whose frame saves the window and ends after `frame`, and
// closes with `after` (the end of a block that the save stands in).
std::string runGame(GameDir& dir, const std::string& header, const std::string& frame,
                    const std::string& after = "") {
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt", "Window{\r\nSize(160 ,120 );\r\n}Window\r\n" + header + "OrvoStart{\r\n" + frame +
                            "$49(shot.bmp );\r\nOrvoCLOSE\r\n" + after);
  const RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return dir.read("shot.bmp");
}

TEST(KitModelsRun, ModelsFromPlainFilesAndArchivesStandWhereTheyArePut) {
  const std::string blue = solidBmp(4, 4, {0, 0, 255});
  const struct {
    const char* what;
    std::string mtl;
    bool inArchive;
    const char* colour;
  } cases[] = {
      {"plain file, diffuse colour", "newmtl skin\nKd 1 0 0\n", false, "red"},
      {"archive, texture", "newmtl skin\nKd 1 1 1\nmap_Kd blue.bmp\n", true, "blue"},
      {"missing texture, diffuse colour", "newmtl skin\nKd 0 1 0\nmap_Kd gone.bmp\n", false, "green"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    if (c.inArchive) {
      dir.write("data.ovda", defaultKeyArchive({fileItem("rect.obj", kRectObj, true), fileItem("rect.mtl", c.mtl),
                                        fileItem("blue.bmp", blue, true)}));
    } else {
      dir.write("data/rect.obj", kRectObj);
      dir.write("data/rect.mtl", c.mtl);
    }
    // At (80, 60, 0) the rectangle covers window columns 80 to 119 and
    // rows 40 to 59.
    const std::string shot = runGame(dir, ":2: = Loadmodel3D(data\\rect.obj );\r\n",
                                     "$19(:2: ,3d(80 ,60 ,0 ) ,3d(0 ,0 ,0 ) );\r\n");
    EXPECT_EQ(leading(pixel(shot, 100, 50)), c.colour);
    EXPECT_EQ(leading(pixel(shot, 82, 58)), c.colour);
    EXPECT_EQ(leading(pixel(shot, 76, 50)), "black");
    EXPECT_EQ(leading(pixel(shot, 100, 36)), "black");
  }
}

TEST(KitModelsRun, PositionAndRotationHoldAcrossFrames) {
  GameDir dir;
  dir.write("rect.obj", kRectObj);
  dir.write("rect.mtl", "newmtl skin\nKd 1 0 0\n");
  // The first frame places the model and turns it a quarter about Z; the
  // third draws it. Turned, the rectangle stands 20 wide and 40 high to the
  // left of its origin at (100, 60): columns 80 to 99, rows 20 to 59.
  const std::string shot = runGame(dir,
                                   ":2: = Loadmodel3D(rect.obj );\r\n"
                                   "double :3: = 0\r\n",
                                   ":3: = :3: + 1\r\n"
                                   "if(:3: < 2 ){\r\n"
                                   "$26(:2: ,3d(100 ,60 ,0 ) );\r\n"
                                   "$27(:2: ,3d(0 ,0 ,90 ) );\r\n"
                                   "}#\r\n"
                                   "if(:3: < 3 ){\r\n"
                                   "$20(3d(80 ,60 ,-103.923 ) ,3d(80 ,60 ,0 ) );\r\n"
                                   "}#\r\n"
                                   "if(:3: > 2 ){\r\n"
                                   "$25(:2: );\r\n",
                                   "}#\r\n");
  EXPECT_EQ(leading(pixel(shot, 90, 25)), "red");
  EXPECT_EQ(leading(pixel(shot, 90, 55)), "red");
  EXPECT_EQ(leading(pixel(shot, 110, 55)), "black") << "where it would lie unturned";
  EXPECT_EQ(leading(pixel(shot, 104, 40)), "black");
}

TEST(KitModelsRun, DebianTestModelsShowInTheScene) {
  if (!std::filesystem::exists(kDebianModels)) GTEST_SKIP() << "assimp-testmodels is not installed";
  // Each seen from about five times its size, turned to show three faces.
  const struct {
    const char* file;
    const char* camera;
  } cases[] = {
      {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", "$20(3d(0 ,0 ,-6 ) ,3d(0 ,0 ,0 ) );\r\n"},
      {"PLY/cube.ply", "$20(3d(0.5 ,0.5 ,-5 ) ,3d(0.5 ,0.5 ,0 ) );\r\n"},
      {"X/test.x", "$20(3d(0 ,0 ,-6 ) ,3d(0 ,0 ,0 ) );\r\n"},
      {"3DS/cube_with_diffuse_texture.3DS", "$20(3d(-25 ,-5 ,-1000 ) ,3d(-25 ,-5 ,-57 ) );\r\n"},
  };
  for (const auto& [file, camera] : cases) {
    SCOPED_TRACE(file);
    GameDir dir;
    std::ifstream in(kDebianModels / file, std::ios::binary);
    const std::filesystem::path name = "model" + std::filesystem::path(file).extension().string();
    dir.write(name.string(), std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string shot = runGame(dir,
                                     "Setcameracapablearea3D(1 ,2000 );\r\n:2: = Loadmodel3D(" + name.string() +
                                         " );\r\n",
                                     std::string(camera) + "$19(:2: ,3d(0 ,0 ,0 ) ,3d(20 ,30 ,0 ) );\r\n");
    int lit = 0;
    for (int y = 40; y < 80; ++y) {
      for (int x = 60; x < 100; ++x) lit += leading(pixel(shot, x, y)) != "black";
    }
    EXPECT_GT(lit, 40) << "pixels lit around the centre";
    EXPECT_EQ(leading(pixel(shot, 2, 2)), "black");
  }
}

// A red picture twice as wide as high, 40 units wide, seen from the side:
// the camera stands on -X and looks along +X at the origin, where the
// picture's point at the given fractions lies. A unit there covers about
// one pixel, so the picture covers about 42 x 21 pixels.
TEST(KitModelsRun, BillboardsFaceASideCamera) {
  const struct {
    const char* what;
    const char* fractionsAndAngle;
    std::vector<std::pair<int, int>> red, black;
  } cases[] = {
      {"centred", "0.5 ,0.5 ,40 ,0", {{80, 60}, {96, 60}, {64, 60}, {80, 68}}, {{80, 76}, {106, 60}}},
      {"top-left corner on the point", "0 ,0 ,40 ,0", {{84, 64}, {115, 75}}, {{76, 56}, {84, 86}}},
      {"turned a quarter clockwise", "0.5 ,0.5 ,40 ,90", {{80, 76}, {80, 44}}, {{96, 60}, {64, 60}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir dir;
    dir.write("pic.bmp", solidBmp(20, 10, {255, 0, 0}));
    const std::string shot = runGame(dir, ":2: = Loadgraph(pic.bmp );\r\n",
                                     "$20(3d(-103.923 ,0 ,0 ) ,3d(0 ,0 ,0 ) );\r\n"
                                     "$55(3d(0 ,0 ,0 ) ," +
                                         std::string(c.fractionsAndAngle) + " ,:2: ,1 );\r\n");
    for (auto [x, y] : c.red) EXPECT_EQ(leading(pixel(shot, x, y)), "red") << x << "," << y;
    for (auto [x, y] : c.black) EXPECT_EQ(leading(pixel(shot, x, y)), "black") << x << "," << y;
  }
}

}  // namespace
}  // namespace orvo::test
