// The structural walk that a PMX model passes before Assimp reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/sdl/pmx_walk.h"
#include "support/case_names.h"
#include "support/pmx_bytes.h"

namespace orvo::sdl {
namespace {

// Passes the string's size rather than stopping at a zero byte, so the binary model bytes reach
// the walk whole, including any zero bytes inside them.
bool fits(const std::string& bytes) {
  return pmxSectionsFit(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Takes the bytes by value and overwrites the four bytes at `at` with the count in host byte
// order, so each edited copy differs from the built model in that one count.
std::string withCount(std::string bytes, std::size_t at, std::int32_t count) {
  std::memcpy(bytes.data() + at, &count, 4);
  return bytes;
}

// For a model without a texture path and one with a texture path, the whole file fits, and so does
// no prefix from zero bytes up to one byte short; a cut anywhere, even inside a field, must be
// caught.
TEST(PmxWalk, AWholeModelFitsAndEveryShorterCutDoesNot) {
  for (const char* texture : {"", "tex\\skin.png"}) {
    const std::string pmx = test::pmxTriangle(texture);
    EXPECT_TRUE(fits(pmx)) << texture;
    for (std::size_t cut = 0; cut < pmx.size(); ++cut) EXPECT_FALSE(fits(pmx.substr(0, cut))) << cut;
  }
}

// The pointer to member picks which field of PmxCountOffsets gives the place of this section's
// count, so one test body covers all nine sections.
struct SectionCase {
  const char* section;
  std::size_t test::PmxCountOffsets::*offset;
};

void PrintTo(const SectionCase& c, std::ostream* os) { test::printFields(os, c.section); }

class PmxWalkCounts : public testing::TestWithParam<SectionCase> {};

// Each count (-1, 1000, 100000000 and 0x7FFFFFFF) is written over the chosen section's count in
// the triangle model, and none may pass the walk.
TEST_P(PmxWalkCounts, ACountBeyondTheFileIsRefused) {
  test::PmxCountOffsets at;
  const std::string pmx = test::pmxTriangle("", &at);
  for (std::int32_t count : {-1, 1000, 100000000, 0x7FFFFFFF}) {
    EXPECT_FALSE(fits(withCount(pmx, at.*GetParam().offset, count))) << count;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, PmxWalkCounts,
    testing::Values(SectionCase{"vertices", &test::PmxCountOffsets::vertices},
                    SectionCase{"faces", &test::PmxCountOffsets::faces},
                    SectionCase{"textures", &test::PmxCountOffsets::textures},
                    SectionCase{"materials", &test::PmxCountOffsets::materials},
                    SectionCase{"bones", &test::PmxCountOffsets::bones},
                    SectionCase{"morphs", &test::PmxCountOffsets::morphs},
                    SectionCase{"frames", &test::PmxCountOffsets::frames},
                    SectionCase{"rigidBodies", &test::PmxCountOffsets::rigidBodies},
                    SectionCase{"joints", &test::PmxCountOffsets::joints}),
    [](const testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.section); });

// Neither a four-byte "PMD " nor a three-byte "PMX" is taken as PMX, and a PLY text header does
// not fit.
TEST(PmxWalk, OnlyThePmxSignatureCounts) {
  EXPECT_FALSE(looksLikePmx(reinterpret_cast<const std::uint8_t*>("PMD "), 4));
  EXPECT_FALSE(looksLikePmx(reinterpret_cast<const std::uint8_t*>("PMX"), 3));
  EXPECT_FALSE(fits("ply\nformat ascii 1.0\n"));
}

}  // namespace
}  // namespace orvo::sdl
