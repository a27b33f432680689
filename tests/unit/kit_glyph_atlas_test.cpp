// The glyph atlas: glyphs packed without overlap, pages that grow and are
// added, texels that stay where they were put, and what needs uploading.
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

TEST(GlyphAtlas, GlyphsOfMixedSizesNeverOverlapAndStayOnTheirPage) {
  GlyphAtlas atlas(1, 64, 16, 64);
  std::vector<Placed> placed;
  for (int i = 0; i < 60; ++i) {
    const int width = 3 + i % 7, height = 4 + i % 5;
    Placed p{{}, width, height};
    ASSERT_TRUE(atlas.place(width, height, p.at)) << i;
    const AtlasPage& page = atlas.page(p.at.page);
    EXPECT_LE(p.at.x + width, page.width);
    EXPECT_LE(p.at.y + height, page.height);
    for (const Placed& other : placed) EXPECT_FALSE(overlap(p, other)) << i;
    placed.push_back(p);
  }
  EXPECT_GT(atlas.pageCount(), 1);  // 60 glyphs do not fit one 64 x 64 page
}

TEST(GlyphAtlas, AFullPageGrowsTallerKeepingItsTexels) {
  GlyphAtlas atlas(1, 32, 8, 256);
  AtlasPlace first;
  ASSERT_TRUE(atlas.place(6, 6, first));
  const std::vector<std::uint8_t> texels = glyphTexels(9, 6, 6);
  atlas.write(first, 6, 6, texels.data(), 6);
  atlas.markUploaded();
  AtlasPlace later;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(atlas.place(6, 6, later));
  EXPECT_EQ(atlas.pageCount(), 1);
  const AtlasPage& page = atlas.page(0);
  EXPECT_GT(page.height, 8);
  EXPECT_TRUE(page.resized);  // the texture must be made again, whole
  EXPECT_EQ(page.pixels.size(), static_cast<std::size_t>(page.width) * page.height);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(page.pixels[static_cast<std::size_t>(first.y + y) * page.width + first.x + x], 9);
}

TEST(GlyphAtlas, OnlyNewRowsAreDirtyAndNothingOnceUploaded) {
  GlyphAtlas atlas(2, 64, 64, 64);
  AtlasPlace a, b;
  ASSERT_TRUE(atlas.place(10, 10, a));
  const std::vector<std::uint8_t> texels(10 * 10 * 2, 200);
  atlas.write(a, 10, 10, texels.data(), 20);
  atlas.markUploaded();
  EXPECT_FALSE(atlas.dirty());
  ASSERT_TRUE(atlas.place(10, 20, b));
  atlas.write(b, 10, 20, std::vector<std::uint8_t>(10 * 20 * 2, 100).data(), 20);
  EXPECT_TRUE(atlas.dirty());
  const AtlasPage& page = atlas.page(b.page);
  EXPECT_FALSE(page.resized);
  EXPECT_EQ(page.dirtyTop, b.y);
  EXPECT_EQ(page.dirtyBottom, b.y + 20);
  atlas.markUploaded();
  EXPECT_FALSE(atlas.dirty());
  atlas.markLost();  // the textures went with the context
  EXPECT_TRUE(atlas.dirty());
}

TEST(GlyphAtlas, RefusesWhatNoPageHolds) {
  GlyphAtlas atlas(1, 32, 8, 32);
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
