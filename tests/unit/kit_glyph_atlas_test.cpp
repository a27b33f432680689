// The glyph atlas: glyphs packed without overlap, pages that start at what
// their first glyph needs, grow and are added, texels that stay where they
// were put, and what needs uploading.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/text/glyph_atlas.h"

namespace orvo::kit {
namespace {

struct Placed {
  AtlasPlace at;
  int width, height;
};

bool overlap(const Placed& a, const Placed& b) {
  return a.at.page == b.at.page && a.at.x < b.at.x + b.width && b.at.x < a.at.x + a.width &&
         a.at.y < b.at.y + b.height && b.at.y < a.at.y + a.height;
}

// A glyph whose texels tell it apart: every texel holds its number.
std::vector<std::uint8_t> glyphTexels(int number, int width, int height) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height,
                                   static_cast<std::uint8_t>(number));
}

// Every texel of a placed glyph still holds the glyph's number.
void expectTexels(const GlyphAtlas& atlas, const AtlasPlace& at, int width, int height,
                  int number) {
  const AtlasPage& page = atlas.page(at.page);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(page.pixels[static_cast<std::size_t>(at.y + y) * page.width + at.x + x], number)
          << "glyph " << number << " at " << x << "," << y;
    }
  }
}

TEST(GlyphAtlas, GlyphsOfMixedSizesNeverOverlapAndStayOnTheirPage) {
  GlyphAtlas atlas(1, 64, 64);
  std::vector<Placed> placed;
  for (int i = 0; i < 100; ++i) {
    const int width = 3 + i % 7, height = 4 + i % 5;
    Placed p{{}, width, height};
    ASSERT_TRUE(atlas.place(width, height, p.at)) << i;
    const AtlasPage& page = atlas.page(p.at.page);
    EXPECT_LE(p.at.x + width, page.width);
    EXPECT_LE(p.at.y + height, page.height);
    for (const Placed& other : placed) EXPECT_FALSE(overlap(p, other)) << i;
    placed.push_back(p);
  }
  // 100 glyphs of 7 x 7 texels on average, gaps included, do not fit one
  // 64 x 64 page.
  EXPECT_GT(atlas.pageCount(), 1);
}

// A page's memory follows what is drawn: the first page holds its first
// glyph and not much more, whatever the largest page is.
TEST(GlyphAtlas, TheFirstPageIsSizedToItsFirstGlyph) {
  const struct {
    const char* name;
    int width, height;          // the first glyph
    int pageWidth, pageHeight;  // the page it starts
  } cases[] = {
      {"small letter", 12, 16, GlyphAtlas::kSmallestSide, GlyphAtlas::kSmallestSide},
      {"letter of a 1024-pixel font", 700, 750, 1024, 1024},
      {"wide and flat", 300, 10, 512, GlyphAtlas::kSmallestSide},
      {"exactly a power of two with its gap", 63, 127, 64, 128},
      {"as large as a page holds", 4095, 4095, 4096, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphAtlas atlas(1, 4096, 4096);
    AtlasPlace at;
    ASSERT_TRUE(atlas.place(c.width, c.height, at));
    ASSERT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.page(0).width, c.pageWidth);
    EXPECT_EQ(atlas.page(0).height, c.pageHeight);
    EXPECT_EQ(atlas.bytes(), static_cast<std::size_t>(c.pageWidth) * c.pageHeight);
  }
}

TEST(GlyphAtlas, APageGrowsWiderAndTallerKeepingItsTexels) {
  GlyphAtlas atlas(1, 256, 256);
  std::vector<Placed> placed;
  for (int i = 0; i < 200; ++i) {
    Placed p{{}, 6 + i % 3, 6};
    ASSERT_TRUE(atlas.place(p.width, p.height, p.at)) << i;
    atlas.write(p.at, p.width, p.height, glyphTexels(i + 1, p.width, p.height).data(),
                static_cast<std::size_t>(p.width));
    if (i == 0) {
      atlas.markUploaded();
      EXPECT_EQ(atlas.page(0).width, GlyphAtlas::kSmallestSide);
    }
    placed.push_back(p);
  }
  ASSERT_EQ(atlas.pageCount(), 1);
  const AtlasPage& page = atlas.page(0);
  EXPECT_GT(page.width, GlyphAtlas::kSmallestSide);
  EXPECT_GT(page.height, GlyphAtlas::kSmallestSide);
  EXPECT_TRUE(page.resized);  // the texture must be made again, whole
  EXPECT_EQ(page.pixels.size(), static_cast<std::size_t>(page.width) * page.height);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    expectTexels(atlas, placed[i].at, placed[i].width, placed[i].height, int(i) + 1);
  }
}

TEST(GlyphAtlas, AGlyphLargerThanThePageMakesItGrowAroundTheOldOnes) {
  GlyphAtlas atlas(2, 1024, 1024);
  AtlasPlace small, large;
  ASSERT_TRUE(atlas.place(10, 12, small));
  atlas.write(small, 10, 12, std::vector<std::uint8_t>(10 * 12 * 2, 7).data(), 20);
  ASSERT_EQ(atlas.page(0).width, GlyphAtlas::kSmallestSide);
  ASSERT_TRUE(atlas.place(300, 200, large));
  atlas.write(large, 300, 200, std::vector<std::uint8_t>(300 * 200 * 2, 9).data(), 600);
  ASSERT_EQ(atlas.pageCount(), 1);
  const AtlasPage& page = atlas.page(0);
  EXPECT_GE(page.width, 301);
  EXPECT_GE(page.height, 12 + 1 + 201);
  EXPECT_LE(std::size_t(page.width) * page.height, 512u * 256u);
  auto texel = [&](int x, int y, int channel) {
    return page.pixels[(static_cast<std::size_t>(y) * page.width + x) * 2 + channel];
  };
  for (int channel = 0; channel < 2; ++channel) {
    EXPECT_EQ(texel(small.x, small.y, channel), 7);
    EXPECT_EQ(texel(small.x + 9, small.y + 11, channel), 7);
    EXPECT_EQ(texel(small.x + 10, small.y, channel), 0);  // the gap stays blank
    EXPECT_EQ(texel(large.x, large.y, channel), 9);
    EXPECT_EQ(texel(large.x + 299, large.y + 199, channel), 9);
  }
}

TEST(GlyphAtlas, OnlyNewRowsAreDirtyAndNothingOnceUploaded) {
  GlyphAtlas atlas(2, 64, 64);
  AtlasPlace a, b;
  ASSERT_TRUE(atlas.place(10, 10, a));
  const std::vector<std::uint8_t> texels(10 * 10 * 2, 200);
  atlas.write(a, 10, 10, texels.data(), 20);
  atlas.markUploaded();
  EXPECT_FALSE(atlas.dirty());
  ASSERT_TRUE(atlas.place(10, 16, b));  // a shelf below, on the page as it is
  atlas.write(b, 10, 16, std::vector<std::uint8_t>(10 * 16 * 2, 100).data(), 20);
  EXPECT_TRUE(atlas.dirty());
  const AtlasPage& page = atlas.page(b.page);
  EXPECT_FALSE(page.resized);
  EXPECT_EQ(page.dirtyTop, b.y);
  EXPECT_EQ(page.dirtyBottom, b.y + 16);
  atlas.markUploaded();
  EXPECT_FALSE(atlas.dirty());
  atlas.markLost();  // the textures went with the context
  EXPECT_TRUE(atlas.dirty());
}

TEST(GlyphAtlas, RefusesWhatNoPageHolds) {
  GlyphAtlas atlas(1, 32, 32);
  AtlasPlace at;
  EXPECT_FALSE(atlas.place(0, 5, at));
  EXPECT_FALSE(atlas.place(5, 0, at));
  EXPECT_FALSE(atlas.place(32, 4, at));  // no room for the gap beside it
  EXPECT_FALSE(atlas.place(4, 40, at));
  EXPECT_EQ(atlas.bytes(), 0u);
  ASSERT_TRUE(atlas.place(31, 31, at));
  // A write outside its page is dropped rather than spilled.
  const std::vector<std::uint8_t> texels(64 * 64, 1);
  atlas.write({0, 10, 10}, 64, 64, texels.data(), 64);
  atlas.write({5, 0, 0}, 4, 4, texels.data(), 64);
  EXPECT_EQ(atlas.bytes(), 32u * 32u);
}

}  // namespace
}  // namespace orvo::kit
