// The count walk that an X model passes before Assimp reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/sdl/model_reader/x_counts.h"
#include "support/case_names.h"
#include "support/x_bytes.h"

namespace orvo::sdl {
namespace {

using test::XCount;
using test::XEncoding;

XCheck check(const std::string& bytes) {
  return checkXCounts(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

struct EncodingCase {
  const char* name;
  XEncoding encoding;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { test::printFields(os, c.name); }

class XCountsByEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(XCountsByEncoding, AWholeModelFitsAndNoCutOfItIsTakenForWhole) {
  const std::string x = test::xTriangle(GetParam().encoding);
  EXPECT_EQ(check(x), XCheck::fits);
  // Cuts from inside the first token (past the header and, when compressed,
  // the framing of the first block) up to the last closing brace.
  for (std::size_t cut = 32; cut + 1 < x.size(); ++cut)
    EXPECT_NE(check(x.substr(0, cut)), XCheck::fits) << cut;
}

TEST_P(XCountsByEncoding, EveryCountBeyondTheFileIsRefused) {
  const struct {
    const char* what;
    XCount count;
  } counts[] = {
      {"vertices", XCount::vertices},
      {"faces", XCount::faces},
      {"indices of a face", XCount::faceIndices},
      {"normals", XCount::normals},
      {"normal faces", XCount::normalFaces},
      {"indices of a normal face", XCount::normalFaceIndices},
      {"texture coordinates", XCount::textureCoords},
      {"vertex colours", XCount::vertexColours},
      {"material indices", XCount::materialIndices},
      {"skin weights", XCount::skinWeights},
  };
  for (const auto& c : counts)
    EXPECT_EQ(check(test::xTriangle(GetParam().encoding, c.count)), XCheck::refused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Encodings, XCountsByEncoding,
                         testing::Values(EncodingCase{"text", XEncoding::text},
                                         EncodingCase{"binary", XEncoding::binary},
                                         EncodingCase{"compressedText", XEncoding::compressedText},
                                         EncodingCase{"compressedBinary",
                                                      XEncoding::compressedBinary}),
                         test::ByNameField());

// The reader follows nested frames by recursion.
TEST(XCounts, FramesNestedDeeperThanAnySkeletonAreRefused) {
  const auto nested = [](int depth) {
    std::string x = "xof 0303txt 0032\n";
    for (int i = 0; i < depth; ++i) x += "Frame {\n";
    for (int i = 0; i < depth; ++i) x += "}\n";
    return x;
  };
  EXPECT_EQ(check(nested(1024)), XCheck::fits);
  EXPECT_EQ(check(nested(1025)), XCheck::refused);
  EXPECT_EQ(check(nested(200000)), XCheck::refused);
}

// Binary tokens that would have the reader read outside its buffer.
TEST(XCounts, BinaryTokensThatOverrunTheFileAreRefused) {
  const std::string header = "xof 0303bin 0032";
  // A string of 4 GiB - 16 bytes where four are left.
  const std::string longStringToken = std::string("\x02\x00\xF0\xFF\xFF\xFF", 6) + "abcd";
  EXPECT_EQ(check(header + longStringToken), XCheck::refused);

  // The frame name of skin weights given as an int list of 2^30 - 1
  // numbers: the reader steps 4 GiB past the end, then reads the count.
  test::XWriter mesh(true);
  mesh.name("Mesh").open().ints({0, 0}).name("SkinWeights").open();
  const std::string jump = mesh.bytes() + std::string("\x06\x00\xFF\xFF\xFF\x3F", 6);
  EXPECT_EQ(check(header + jump), XCheck::refused);
  EXPECT_EQ(check(header + mesh.bytes()), XCheck::leftToReader)
      << "the same file cut before the list";
}

// The reader reserves the largest inflated size for every block before it
// inflates one, in a sum that wraps at 4 GiB.
TEST(XCounts, CompressedFilesOfMoreBlocksThanAnyModelNeedsAreRefused) {
  const auto emptyBlocks = [](int blocks) {
    std::string x = std::string("xof 0303tzip0032") + std::string(4, '\0');
    for (int i = 0; i < blocks; ++i)
      x += std::string("\0\0\x04\0CK\x03\0", 8);  // an empty final deflate block
    return x;
  };
  EXPECT_EQ(check(emptyBlocks(1000)), XCheck::fits);
  EXPECT_EQ(check(emptyBlocks(131073)), XCheck::refused);
}

TEST(XCounts, EveryXModelOfDebiansTestModelsIsWalkedToItsEnd) {
  const std::filesystem::path folder = "/usr/share/assimp/models/X";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "assimp-testmodels is not installed";
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!looksLikeX(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) continue;
    ++models;
    // One compressed file there is damaged on purpose; the reader refuses it.
    const bool damaged = entry.path().filename() == "OV_GetNextToken";
    EXPECT_EQ(check(bytes), damaged ? XCheck::leftToReader : XCheck::fits) << entry.path();
  }
  EXPECT_GE(models, 10);
}

}  // namespace
}  // namespace orvo::sdl
