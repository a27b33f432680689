// Scripts draw and measure text through the built-ins, headless; the
// screenshots and the stored widths show where the text went, in what
// colour, and that the widths agree with what is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "support/bmp_picture.h"
#include "support/game_dir.h"

namespace orvo::test {
namespace {

const std::string kOrvorun = ORVORUN_PATH;

// Runs a script (UTF-8, lines joined with CR LF; "@@" stands for raw bytes
// given separately) in a fresh game directory.
class TextGame : public testing::Test {
 protected:
  void run(const std::string& utf8Script, const std::string& rawBytes = {}) {
    std::string sjis = platform::utf8ToSjis(utf8Script);
    if (const auto at = sjis.find("@@"); at != std::string::npos) sjis.replace(at, 2, rawBytes);
    dir.write("Debug.dbg", "2\n");
    dir.write("file.f", "game.txt\n");
    dir.write("game.txt", sjis);
    const RunResult r = dir.run(kOrvorun);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    if (dir.exists("store.dat")) store = dir.read("store.dat");
  }
  BmpPicture shot(const char* name = "shot.bmp") const { return BmpPicture(dir.read(name)); }
  double number(int variable) const { return storedNumber(store, variable); }

  GameDir dir;
  std::string store;
};

// Script lines from a list, each ended by CR LF.
std::string lines(std::initializer_list<const char*> list) {
  std::string out;
  for (const char* line : list) out += std::string(line) + "\r\n";
  return out;
}

TEST_F(TextGame, DefaultAndCreatedFontsDrawAtTheirPlaceInTheirColour) {
  // Variable 1 is cleared before every line: handles live from variable 2.
  run(lines({"Window{", "Size(320 ,120 );", "}Window", "double :1: = 0", "double :2: = -2",
             "double :3: = 0", "double :4: = 42", "double :5: = 0", "double :6: = 0",
             ":3: = Loadfont(IPAGothic ,24 ,0 ,1 );", "OrvoStart{",
             "$4(10 ,10 ,getcolor(1 ,1 ,1 ) ,Score--%.0f ,:4: ,0 ,0 ,0 ,0 );",
             ":5: = $37(:2: ,Score--%.0f ,:4: ,0 ,0 ,0 ,0 );",
             "$5(10 ,60 ,getcolor(1 ,0 ,0 ) ,:3: ,得点--%.0f ,:4: ,0 ,0 ,0 );",
             ":6: = $37(:3: ,得点--%.0f ,:4: ,0 ,0 ,0 ,0 );", "$49(shot.bmp );",
             "$28(store.dat );", "OrvoCLOSE"}));
  const BmpPicture picture = shot();
  ASSERT_EQ(picture.width(), 320);
  const int defaultWidth = int(number(5)), fontWidth = int(number(6));
  EXPECT_GT(defaultWidth, 40);  // eight characters of a 16-pixel font
  EXPECT_GT(fontWidth, 60);

  const InkBox score = picture.ink(0, 0, 320, 50);
  EXPECT_GE(score.left, 10);
  EXPECT_GE(score.top, 10);
  EXPECT_LE(score.bottom, 10 + 16);
  EXPECT_LE(score.right, 10 + defaultWidth);
  EXPECT_GE(score.right, 10 + defaultWidth - 8);

  const InkBox japanese = picture.ink(0, 50, 320, 120);
  EXPECT_GE(japanese.left, 10);
  EXPECT_GE(japanese.top, 60);
  EXPECT_LE(japanese.bottom, 60 + 24);
  EXPECT_LE(japanese.right, 10 + fontWidth);
  // The two kanji fill the first 48 columns with strokes.
  EXPECT_GT(picture.ink(10, 60, 58, 84).pixels, 150);

  int whitest = 0, reddest = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 320; ++x) {
      const Rgb p = picture.at(x, y);
      if (y < 50) {
        ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y << " " << p;
        whitest = std::max(whitest, p.r);
      } else {
        ASSERT_TRUE(p.g == 0 && p.b == 0) << x << "," << y << " " << p;
        reddest = std::max(reddest, p.r);
      }
    }
  }
  EXPECT_EQ(whitest, 255);
  EXPECT_EQ(reddest, 255);
}

TEST_F(TextGame, CentredTextHasItsMiddleOnX) {
  run(lines({"Window{", "Size(320 ,80 );", "}Window", "double :1: = 0", "double :2: = 0",
             "double :3: = 0", ":2: = Loadfont(IPAPGothic ,30 ,0 ,2 );", "OrvoStart{",
             "$58(160 ,20 ,getcolor(1 ,1 ,0 ) ,:2: ,GAME--OVER ,0 ,0 ,0 ,0 );",
             ":3: = $37(:2: ,GAME--OVER ,0 ,0 ,0 ,0 );", "$49(shot.bmp );", "$28(store.dat );",
             "OrvoCLOSE"}));
  const int width = int(number(3));
  const int start = int(160 - width / 2.0);
  const InkBox ink = shot().ink();
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, start);
  EXPECT_LE(ink.left, start + 4);
  EXPECT_LE(ink.right, start + width + 1);  // anti-aliasing may spill one pixel
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 160.0, 3.0);
}

TEST_F(TextGame, TheFrameRateBoxSitsInTheBottomRightCorner) {
  run(lines({"Window{", "Size(160 ,120 );", "}Window", "double :1: = 0", "double :2: = 0",
             "OrvoStart{", ":2: = :2: + 1", "$12();", "if(:2: >= 3 ){", "$49(shot.bmp );",
             "OrvoCLOSE", "}#"}));
  const BmpPicture picture = shot();
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  // The frame: columns 109..159, rows 99..119.
  for (int x = 109; x < 160; ++x) {
    EXPECT_EQ(picture.at(x, 99), white) << x;
    EXPECT_EQ(picture.at(x, 119), white) << x;
  }
  for (int y = 99; y < 120; ++y) {
    EXPECT_EQ(picture.at(109, y), white) << y;
    EXPECT_EQ(picture.at(159, y), white) << y;
  }
  // Nothing outside it; inside, black around the rate's white ink, which
  // starts 3 pixels into the black box.
  const InkBox all = picture.ink();
  EXPECT_EQ(all.left, 109);
  EXPECT_EQ(all.top, 99);
  const InkBox rate = picture.ink(110, 100, 159, 119);
  ASSERT_FALSE(rate.empty());
  EXPECT_GE(rate.left, 113);
  EXPECT_GE(rate.top, 103);
  EXPECT_EQ(picture.at(110, 100), black);
  EXPECT_EQ(picture.at(158, 118), black);
}

TEST_F(TextGame, TheOrbitOverlayShowsItsTwoLines) {
  run(lines({"Window{", "Size(640 ,120 );", "}Window", "double :1: = 0", "double :2: = 0",
             ":2: = Loadfont(IPAGothic ,16 ,0 ,1 );", "OrvoStart{",
             "$57(3d(0 ,0 ,0 ) ,100 ,0 ,1 ,1 ,:2: );", "$49(shot.bmp );", "OrvoCLOSE"}));
  const BmpPicture picture = shot();
  const InkBox first = picture.ink(0, 0, 640, 28), second = picture.ink(0, 28, 640, 60);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_GE(first.left, 20);
  EXPECT_LE(first.bottom, 16);
  EXPECT_GE(second.top, 30);
  EXPECT_LE(second.bottom, 46);
  EXPECT_GT(first.right - first.left, 300);  // "カメラ座標：(...)" and the distance
  EXPECT_TRUE(picture.ink(0, 60, 640, 120).empty());
}

TEST_F(TextGame, RefusedFontsDrawNothingAndOddTextsDrawSafely) {
  run(lines({"Window{", "Size(320 ,120 );", "}Window", "double :1: = 0", "double :2: = -1",
             "double :3: = 0", "double :4: = 0", "double :5: = -2", "double :6: = 0",
             "double :7: = 0", ":3: = Loadfont(No-Such-Face-Anywhere ,20 ,0 ,1 );", "OrvoStart{",
             "$5(10 ,10 ,getcolor(1 ,1 ,1 ) ,:2: ,refused ,0 ,0 ,0 ,0 );",
             "$58(100 ,10 ,getcolor(1 ,1 ,1 ) ,:2: ,refused ,0 ,0 ,0 ,0 );",
             ":4: = $37(:2: ,refused ,0 ,0 ,0 ,0 );", "$49(refused.bmp );",
             // An unknown face still draws Japanese.
             "$5(10 ,10 ,getcolor(1 ,1 ,1 ) ,:3: ,日本語 ,0 ,0 ,0 ,0 );",
             // 3,996 bytes asked for: cut to 2,047.
             "$4(0 ,50 ,getcolor(1 ,1 ,1 ) ,%999.0f%999.0f%999.0f%999.0f ,1 ,2 ,3 ,4 ,0 );",
             ":6: = $37(:5: ,%999.0f%999.0f%999.0f%999.0f ,1 ,2 ,3 ,4 );",
             ":7: = $37(:5: ,-- ,0 ,0 ,0 ,0 );",
             // A lead byte that ends the format word: no character.
             "$4(10 ,80 ,getcolor(1 ,1 ,1 ) ,A@@ ,0 ,0 ,0 ,0 ,0 );", "$49(shot.bmp );",
             "$28(store.dat );", "OrvoCLOSE"}),
      "\x82");
  EXPECT_TRUE(shot("refused.bmp").ink().empty());
  EXPECT_EQ(number(4), -1.0);
  const BmpPicture picture = shot();
  EXPECT_GT(picture.ink(10, 10, 320, 40).pixels, 100);
  EXPECT_TRUE(picture.ink(0, 50, 320, 70).empty());  // the numbers lie far to the right
  EXPECT_EQ(number(6), 2047 * number(7));
  // "A" (8 pixels) and then the sign of a byte that was no character.
  const InkBox odd = picture.ink(0, 75, 320, 120);
  EXPECT_GE(odd.left, 10);
  EXPECT_GT(odd.right, 10 + 8 + 4);
  EXPECT_GT(picture.ink(18, 75, 320, 120).pixels, 20);
}

// A thickness is any int a script writes; beyond 0 to 9 it weighs as the
// nearer end. Each row draws the same word in one face at one thickness.
TEST_F(TextGame, ThicknessesBeyondZeroToNineWeighAsTheNearerEnd) {
  const struct {
    const char* name;
    const char* thickness;
    int sameRowAs;  // the row of the thickness it weighs as
  } rows[] = {{"normal", "0", 0},     {"heaviest", "9", 1},
              {"minus one", "-1", 0}, {"lowest int", "-2147483648", 0},
              {"ten", "10", 1},       {"highest int", "2147483647", 1}};
  const char* faces[] = {"IPAGothic", "DejaVu-Sans"};  // synthetic bold, a bold face
  std::string script = lines({"Window{", "Size(320 ,200 );", "}Window", "double :1: = 0"});
  std::string draws;
  char line[160];
  int variable = 2;
  for (int face = 0; face < 2; ++face) {
    for (int row = 0; row < 6; ++row, ++variable) {
      std::snprintf(line, sizeof line, "double :%d: = 0\r\n:%d: = Loadfont(%s ,24 ,%s ,3 );\r\n",
                    variable, variable, faces[face], rows[row].thickness);
      script += line;
      std::snprintf(line, sizeof line,
                    "$5(%d ,%d ,getcolor(1 ,1 ,1 ) ,:%d: ,Heavy ,0 ,0 ,0 ,0 );\r\n",
                    10 + 160 * face, 10 + 30 * row, variable);
      draws += line;
    }
  }
  run(script + "OrvoStart{\r\n" + draws + "$49(shot.bmp );\r\nOrvoCLOSE\r\n");
  const BmpPicture picture = shot();
  ASSERT_EQ(picture.width(), 320);
  for (int face = 0; face < 2; ++face) {
    EXPECT_GT(picture.ink(160 * face, 40, 160 * face + 160, 70).pixels,
              picture.ink(160 * face, 10, 160 * face + 160, 40).pixels)
        << faces[face] << ": 9 is heavier than 0";
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(std::string(faces[face]) + ", " + rows[row].name);
      const int top = 10 + 30 * row, sameTop = 10 + 30 * rows[row].sameRowAs;
      ASSERT_FALSE(picture.ink(160 * face, top, 160 * face + 160, top + 30).empty());
      for (int y = 0; y < 30; ++y)
        for (int x = 160 * face; x < 160 * face + 160; ++x)
          ASSERT_EQ(picture.at(x, top + y), picture.at(x, sameTop + y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace orvo::test
