// The real kit's text, headless: texts drawn from the fonts' glyph atlases,
// saved with the screen save and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "kit/sdl/sdl_kit.h"
#include "platform/codepage.h"
#include "support/bmp_picture.h"
#include "support/game_dir.h"

namespace orvo::sdl {
namespace {

using test::BmpPicture;
using test::InkBox;
using test::Rgb;

std::string sjis(const char* utf8) { return platform::utf8ToSjis(utf8); }

class SdlKitText : public testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 120;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit_.setGraphMode(kWidth, kHeight, 32, 60);
    ASSERT_EQ(kit_.start(), 0);
    ASSERT_TRUE(kit_.hasGl());
    ASSERT_EQ(kit_.clearScreen(), 0);
    white_ = kit_.packColor(255, 255, 255);
  }
  void TearDown() override { kit_.shutdown(); }
  // The picture drawn since the last clear; the screen is cleared after.
  BmpPicture picture() {
    EXPECT_EQ(kit_.saveScreenBmp(0, 0, kWidth, kHeight, dir_.file("shot.bmp").c_str()), 0);
    BmpPicture shot(dir_.read("shot.bmp"));
    kit_.clearScreen();
    return shot;
  }
  int draw(int font, const std::string& text, int x = 10, int y = 10, Color color = 0xFFFFFF) {
    return kit_.drawFontText(x, y, color, font, text.c_str(), nullptr, 0);
  }
  int width(int font, const std::string& text) {
    return kit_.getTextWidth(font, text.c_str(), nullptr, 0);
  }

  test::GameDir dir_;  // a fresh folder for the screen saves
  SdlKit kit_;
  Color white_ = 0;
};

TEST_F(SdlKitText, DrawingMovesThePenByTheMeasuredWidth) {
  const int fonts[] = {kDefaultFont, kit_.createFont("IPAPGothic", 24, 0, 0x22),
                       kit_.createFont("DejaVu Sans", 20, 8, 0x01)};
  const std::string head = "Wi" + sjis("日本"), tail = sjis("語") + "fy.";
  for (int font : fonts) {
    SCOPED_TRACE(font);
    const int headWidth = width(font, head);
    EXPECT_GT(headWidth, 0);
    EXPECT_EQ(width(font, head + tail), headWidth + width(font, tail));
    // The text in one call and in two, the second at the measured width:
    // the same pixels.
    draw(font, head + tail, 10, 10);
    const BmpPicture whole = picture();
    draw(font, head, 10, 10);
    draw(font, tail, 10 + headWidth, 10);
    const BmpPicture parts = picture();
    const InkBox ink = whole.ink();
    ASSERT_FALSE(ink.empty());
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(whole.at(x, y), parts.at(x, y)) << x << "," << y;
    // The ink lies within the measured width, give or take the outline.
    EXPECT_GE(ink.left, 10 - 1);
    EXPECT_LE(ink.right, 10 + width(font, head + tail) + 1);
    EXPECT_GE(ink.right, 10 + width(font, head + tail) - 8);
  }
}

TEST_F(SdlKitText, TheTopLeftOfTheLineIsAtXYAndItsHeightIsTheSize) {
  const int font = kit_.createFont("IPAGothic", 40, 0, 0x22);
  draw(font, sjis("国"), 50, 30);  // a square glyph that fills its line
  const InkBox ink = picture().ink();
  EXPECT_GE(ink.top, 30);
  EXPECT_LE(ink.top, 30 + 6);
  EXPECT_LE(ink.bottom, 30 + 40);
  EXPECT_GE(ink.bottom, 30 + 40 - 10);
  EXPECT_GE(ink.left, 50);
}

TEST_F(SdlKitText, GlyphsUploadOnlyWhenFirstUsed) {
  const int font = kit_.createFont("IPAGothic", 20, 0, 0x02);
  const std::string text = sjis("得点") + "%.0f";
  const double score = 1234567890;
  kit_.drawFontText(0, 0, white_, font, text.c_str(), &score, 1);
  const long afterFirst = kit_.fonts().uploads;
  EXPECT_GT(afterFirst, 0);
  kit_.present();
  kit_.clearScreen();
  // Other values and another place: the same glyphs, nothing to upload.
  for (double value : {9876543210.0, 5.0, 0.0}) {
    kit_.drawFontText(40, 50, white_, font, text.c_str(), &value, 1);
    kit_.getTextWidth(font, text.c_str(), &value, 1);
  }
  EXPECT_EQ(kit_.fonts().uploads, afterFirst);
  draw(font, sjis("新"));
  EXPECT_GT(kit_.fonts().uploads, afterFirst);
}

TEST_F(SdlKitText, TheAtlasGrowsAndAddsPagesAndOldGlyphsStayDrawable) {
  const int font = kit_.createFont("IPAGothic", 48, 0, 0x22);
  draw(font, sjis("一"));
  const BmpPicture before = picture();
  // Enough kanji to fill more than one page: 2,820 of the first level of
  // Shift-JIS, lead bytes 0x89 to 0x97.
  std::string many;
  for (int lead = 0x89; lead <= 0x97; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      many += char(lead);
      many += char(trail);
    }
  }
  // A text is at most 2,047 bytes: the kanji go in parts.
  for (std::size_t at = 0; at < many.size(); at += 1000) {
    draw(font, many.substr(at, 1000), 400, 400);  // off the picture: only the atlas matters
  }
  const FontRecord* record = kit_.fonts().find(font);
  ASSERT_NE(record, nullptr);
  EXPECT_GT(record->atlas.pageCount(), 1);
  draw(font, sjis("一"));
  const BmpPicture after = picture();
  EXPECT_EQ(after.ink().pixels, before.ink().pixels);
  EXPECT_EQ(record->textures.size(), static_cast<std::size_t>(record->atlas.pageCount()));
}

// A font's first page holds its first glyph and little more; a larger glyph
// makes it grow, and both glyphs draw as they would on pages made for them.
TEST_F(SdlKitText, AGlyphLargerThanTheFirstPageDrawsAsOnAPageOfItsOwn) {
  const int grown = kit_.createFont("IPAGothic", 100, 0, 0x23);
  const int fresh = kit_.createFont("IPAGothic", 100, 0, 0x23);
  const int freshDot = kit_.createFont("IPAGothic", 100, 0, 0x23);
  const std::string big = sjis("国");
  draw(grown, ".");
  const kit::GlyphAtlas& atlas = kit_.fonts().find(grown)->atlas;
  ASSERT_EQ(atlas.page(0).width, kit::GlyphAtlas::kSmallestSide);
  ASSERT_EQ(atlas.page(0).height, kit::GlyphAtlas::kSmallestSide);
  picture();
  draw(grown, big + ".");
  const BmpPicture afterGrowth = picture();
  EXPECT_EQ(atlas.pageCount(), 1);
  EXPECT_GT(atlas.page(0).width, 80);
  EXPECT_GT(atlas.page(0).height, 80);
  draw(fresh, big);
  draw(freshDot, ".", 10 + width(fresh, big));
  const BmpPicture onOwnPages = picture();
  const InkBox ink = afterGrowth.ink();
  EXPECT_GT(ink.right - ink.left, 80);
  EXPECT_GT(ink.bottom - ink.top, 80);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(afterGrowth.at(x, y), onOwnPages.at(x, y)) << x << "," << y;
}

TEST_F(SdlKitText, HandlesThatAreNoFontDrawNothing) {
  for (int handle : {0, -1, 99, -3}) {
    EXPECT_EQ(draw(handle, "refused"), -1) << handle;
    EXPECT_EQ(width(handle, "refused"), -1) << handle;
  }
  EXPECT_TRUE(picture().ink().empty());
}

TEST_F(SdlKitText, MissingGlyphsComeFromAnotherFace) {
  // DejaVu Sans has no kanji; IPA Gothic has no U+FFFD, the sign that a
  // Shift-JIS byte was no character.
  const int latin = kit_.createFont("DejaVu Sans", 24, 0, 0x22);
  const int japanese = kit_.createFont("IPAGothic", 24, 0, 0x22);
  ASSERT_FALSE(kit_.fonts().find(latin)->ownFaceHas(0x65E5));
  ASSERT_FALSE(kit_.fonts().find(japanese)->ownFaceHas(0xFFFD));
  const struct {
    int font;
    std::string text;
  } cases[] = {{latin, sjis("日")}, {japanese, "\xa0"}};
  for (const auto& c : cases) {
    draw(c.font, c.text);
    EXPECT_GT(picture().ink().pixels, 40) << c.font;
  }
}

TEST_F(SdlKitText, FontTypesDrawTheirEdgesAndCoverageLevels) {
  const Color blue = kit_.packColor(0, 0, 255);
  struct TypeCase {
    int type;
    bool edged;
    bool greys;          // levels between the text's colour and what is under it
    std::size_t maxLevels;
  } cases[] = {{0x01, true, false, 2}, {0x02, false, true, 17}, {0x03, true, true, 400},
               {0x22, false, true, 256}, {0x23, true, true, 400}};
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    const int font = kit_.createFont("IPAGothic", 32, 0, c.type);
    kit_.drawBox(0, 0, kWidth, kHeight, blue, 1);
    draw(font, sjis("縁取り") + "Ag", 10, 10);
    const BmpPicture shot = picture();
    std::set<int> levels;
    bool black = false;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = shot.at(x, y);
        if (p == Rgb{0, 0, 255}) continue;
        black = black || p.black();
        if (!c.edged) levels.insert(p.r);  // the white share
        ASSERT_EQ(p.r, p.g);               // white mixed with blue or black only
      }
    }
    EXPECT_EQ(black, c.edged);
    if (!c.edged) {
      EXPECT_LE(levels.size(), c.maxLevels);
      EXPECT_EQ(levels.size() > 2, c.greys);
    }
  }
  // The fine types have more levels than the others.
  auto levelsOf = [&](int type) {
    draw(kit_.createFont("IPAGothic", 32, 0, type), sjis("縁取り") + "Ag");
    const BmpPicture shot = picture();
    std::set<int> levels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) levels.insert(shot.at(x, y).r);
    return levels.size();
  };
  EXPECT_GT(levelsOf(0x22), levelsOf(0x02));
}

TEST_F(SdlKitText, ThickerThanNormalMeansHeavierStrokes) {
  auto inkOf = [&](const char* face, int thickness) {
    draw(kit_.createFont(face, 24, thickness, 0x01), "Heavy" + sjis("太字"));
    return picture().ink().pixels;
  };
  for (const char* face : {"IPAGothic", "DejaVu Sans"}) {  // synthetic bold, a bold face
    SCOPED_TRACE(face);
    const int normal = inkOf(face, 0);
    EXPECT_EQ(inkOf(face, 6), normal);
    const int heavier = inkOf(face, 7);
    EXPECT_GT(heavier, normal);
    EXPECT_GT(inkOf(face, 9), heavier);
  }
}

TEST_F(SdlKitText, TextTakesTheColourBrightnessAndBlendInForce) {
  const int font = kit_.createFont("IPAGothic", 24, 0, 0x01);  // no grey levels
  kit_.setDrawBrightness(255, 128, 0);
  draw(font, "Lit", 10, 10, white_);
  kit_.setDrawBrightness(255, 255, 255);
  kit_.setBlendMode(1, 128);
  draw(font, "Lit", 10, 60, kit_.packColor(0, 0, 255));
  kit_.setBlendMode(0, 255);
  const BmpPicture shot = picture();
  std::set<std::tuple<int, int, int>> top, bottom;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb p = shot.at(x, y);
      if (p.black()) continue;
      (y < 50 ? top : bottom).insert({p.r, p.g, p.b});
    }
  }
  EXPECT_EQ(top, (std::set<std::tuple<int, int, int>>{{255, 128, 0}}));
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_NEAR(std::get<2>(*bottom.begin()), 128, 2);
}

TEST_F(SdlKitText, TextStillDrawsAfterARestart) {
  draw(kDefaultFont, "Again");
  const int before = picture().ink().pixels;
  kit_.shutdown();
  ASSERT_EQ(kit_.start(), 0);
  kit_.clearScreen();
  draw(kDefaultFont, "Again");
  EXPECT_EQ(picture().ink().pixels, before);
  EXPECT_GT(before, 0);
}

}  // namespace
}  // namespace orvo::sdl
