// Images whose headers claim more pixels than a texture holds are refused
// before decoding: a few bytes cannot make the runner allocate gigabytes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// 57 bytes: the signature, an IHDR for 40,000 x 40,000 RGBA, an empty IDAT
// and IEND, each chunk with its CRC.
std::string hugePng() {
  return std::string(
      "\x89PNG\r\n\x1a\n"
      "\x00\x00\x00\x0dIHDR\x00\x00\x9c\x40\x00\x00\x9c\x40\x08\x06\x00\x00\x00\x51\x0c\x0e\x05"
      "\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e"
      "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
      57);
}

// The 54 bytes of headers of a 40,000 x 40,000 24-bit BMP, and no pixels.
std::string hugeBmp() {
  return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(40000) + le32(40000) + std::string("\1\0\x18\0", 4) +
         std::string(24, '\0');
}

TEST(ImageBoundsRun, HugeImagesAreRefusedBeforeDecoding) {
  GameDir dir;
  ASSERT_EQ(hugePng().size(), 57u);
  dir.write("big.png", hugePng());
  dir.write("big.bmp", hugeBmp());
  dir.write("Debug.dbg", "2\n");
  dir.write("file.f", "game.txt\n");
  dir.write("game.txt",
            "double :1: = 0\r\n"
            "double :2: = 0\r\n"
            "double :3: = 0\r\n"
            ":2: = Loadgraph(big.png );\r\n"  // before the window: the default limit
            "Window{\r\n"
            "Size(320 ,240 );\r\n"
            "}Window\r\n"
            ":3: = Loadgraph(big.bmp );\r\n"  // with the GL context's limit
            "OrvoStart{\r\n"
            "$28(out.dat );\r\n"
            "OrvoCLOSE\r\n");
  RunResult r = dir.run(kOrvorun);
  EXPECT_EQ(r.exitCode, 0);
  const std::string out = dir.read("out.dat");
  ASSERT_EQ(out.size(), kStoreSize);
  EXPECT_EQ(storedNumber(out, 2), -1.0);
  EXPECT_EQ(storedNumber(out, 3), -1.0);
  EXPECT_NE(r.stderrText.find("big.png is 40000 x 40000 pixels"), std::string::npos) << r.stderrText;
  EXPECT_NE(r.stderrText.find("big.bmp is 40000 x 40000 pixels"), std::string::npos) << r.stderrText;
  // The decoders would have asked for 4.8 GB or more.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 300L * 1024) << "peak kilobytes of the run";
}

}  // namespace
}  // namespace orvo::test
