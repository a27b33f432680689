// Resource loads of the real kit in a headless run: images, a font and a
// model from plain files and archives, their handles read back from a store
// file that the script saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/archive_writer.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A grey 24-bit BMP of the given size.
std::string greyBmp(int width, int height) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string out = "BM";
  for (std::uint32_t field : {54u + rowBytes * height, 0u, 54u, 40u, std::uint32_t(width), std::uint32_t(height)}) {
    putLe(out, field, 4);
  }
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  for (int i = 0; i < 6; ++i) putLe(out, 0, 4);
  out.append(static_cast<std::size_t>(rowBytes * height), '\x80');
  return out;
}

TEST(KitLoadsRun, LoadsHandOutHandlesBeforeAndAfterTheWindowStarts) {
  GameDir dir;
  dir.write("pic.bmp", greyBmp(6, 4));
  dir.write("data.ovda", defaultKeyArchive({dirItem("img", {fileItem("in.bmp", greyBmp(3, 5), true)})}));
  dir.write("square.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt",
            ":2: = Loadgraph(pic.bmp );\r\n"  // before the kit starts
            "Window{\r\n"
            "Size(320 ,240 );\r\n"
            "}Window\r\n"
            ":3: = Loadgraph(data\\IMG\\in.bmp );\r\n"
            ":4: = Loadgraph(missing.bmp );\r\n"
            ":5: = Loadfont(IPAGothic ,24 ,3 ,1 );\r\n"
            ":6: = Loadfont(No-Such-Face ,12 ,0 ,3 );\r\n"
            ":7: = Loadmodel3D(square.obj );\r\n"
            ":8: = Loadmodel3D(missing.obj );\r\n"
            "OrvoStart{\r\n"
            "$28(store.dat );\r\n"
            "OrvoCLOSE\r\n");
  // Element 0 of variable 1 is cleared before every line: the handles go
  // from variable 2 on.
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_TRUE(dir.exists("store.dat")) << r.stderrText;
  const std::string store = dir.read("store.dat");
  ASSERT_EQ(store.size(), kStoreSize);
  EXPECT_EQ(storedNumber(store, 2, 0), 1.0);
  EXPECT_EQ(storedNumber(store, 3, 0), 2.0);
  EXPECT_EQ(storedNumber(store, 4, 0), -1.0);
  EXPECT_EQ(storedNumber(store, 5, 0), 1.0);
  EXPECT_EQ(storedNumber(store, 6, 0), 2.0);  // an unknown face still gives a font
  EXPECT_EQ(storedNumber(store, 7, 0), 1.0);
  EXPECT_EQ(storedNumber(store, 8, 0), -1.0);
}

}  // namespace
}  // namespace orvo::test
