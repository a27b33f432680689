// The archive format: every version under both keys, code pages, key
// positions, lookups of names and directories, and damaged archives.
#include <gtest/gtest.h>

#include <random>

#include "archive/archive_text.h"
#include "archive/entry_stream.h"
#include "archive_test_support.h"
#include "support/case_names.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// The buffer is sized from the opened stream's size and trimmed to what one read returned. An
// empty entry therefore gives "" and stays distinct from "<missing>".
std::string readEntry(ArchiveState& state, std::string_view name) {
  EntryStream stream;
  if (OpenArchiveEntry(stream, state, name, 0) != 0) return "<missing>";
  std::string out(stream.size, '\0');
  std::uint64_t got = ReadArchiveEntry(stream, out.data(), out.size());
  out.resize(got);
  CloseArchiveEntry(stream);
  return out;
}

// Writes the bytes to t.ovda in its own test directory and keeps OpenArchiveFile's result (0
// opened, -1 refused). The destructor closes the state whether or not the open succeeded.
struct OpenedArchive {
  GameDir dir;
  ArchiveState state;
  int result = -1;
  explicit OpenedArchive(const std::string& bytes) {
    dir.write("t.ovda", bytes);
    result = OpenArchiveFile(state, u16(dir.file("t.ovda")));
  }
  ~OpenedArchive() { CloseArchive(state); }
};

struct VersionCase {
  int version;
  bool alternate;
};

// Lets gtest print a case's fields when a parameterised test fails.
void PrintTo(const VersionCase& c, std::ostream* os) { printFields(os, c.version, c.alternate); }

class EveryVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(EveryVersion, OpensAndReadsEveryEntryPackedOrNot) {
  ArchivePlan plan;
  plan.version = GetParam().version;
  plan.key = GetParam().alternate ? alternateKey() : defaultKey();
  plan.root = sampleTree();
  // Odd versions set blockFirst and even ones leave it unset, so both layouts are written across
  // the versions.
  plan.blockFirst = GetParam().version % 2 == 1;
  WrittenArchive w = writeArchive(plan);
  OpenedArchive a(w.bytes);
  ASSERT_EQ(a.result, 0);
  EXPECT_EQ(a.state.header.version, plan.version);
  // narrowLayout must be 1 for versions 0 to 5 and 0 for version 6.
  EXPECT_EQ(a.state.narrowLayout, plan.version < 6 ? 1 : 0);
  EXPECT_EQ(a.state.key, plan.key);
  EXPECT_EQ(readEntry(a.state, "A.TXT"), "alpha text");
  // The 3000-byte run gives the packer repeated data to work on.
  EXPECT_EQ(readEntry(a.state, "img\\a.png"), std::string(3000, 'p') + "PNG-TAIL");
  EXPECT_EQ(readEntry(a.state, "IMG/SUB/DEEP.BIN"), "deep bytes 0123456789");
  EXPECT_EQ(readEntry(a.state, "empty.dat"), "");
  EXPECT_EQ(readEntry(a.state, "missing.txt"), "<missing>");
  // Packed entries exist from version 2 on.
  std::optional<FileEntry> png = FindFileEntry(a.state, "img\\a.png");
  ASSERT_TRUE(png);
  // For versions 0 and 1 the same entry must read back as unpacked.
  EXPECT_EQ(IsPackedEntry(a.state, *png), plan.version >= 2);
}

// Seven versions times two keys gives 14 cases.
std::vector<VersionCase> versionCases() {
  std::vector<VersionCase> cases;
  for (int v = 0; v <= 6; ++v) {
    cases.push_back({v, false});
    cases.push_back({v, true});
  }
  return cases;
}

// Builds names such as "V3Alternate"; one digit is enough because versions run from 0 to 6.
INSTANTIATE_TEST_SUITE_P(Archive, EveryVersion, ::testing::ValuesIn(versionCases()),
                         [](const auto& info) {
                           std::string name(1, 'V');
                           name += static_cast<char>('0' + info.param.version);
                           name.append(info.param.alternate ? "Alternate" : "Default");
                           return name;
                         });

// Version 5 keeps 932 but maps the unknown 1252 to 932. Versions 4 and 6 keep 65001, while version
// 3 ignores it. Version 6 with bit 32 also set reads 932, so the whole 64-bit field is compared
// and not just its low 32 bits.
TEST(ArchiveFormat, CodePageFromTheHeader) {
  struct Case { int version; std::uint64_t declared; int expected; };
  // Unknown code pages and versions without one read names as Shift-JIS.
  for (Case c : {Case{5, 932, 932}, Case{5, 1252, 932}, Case{4, 65001, 65001}, Case{3, 65001, 932},
                 Case{6, 65001, 65001}, Case{6, (std::uint64_t{1} << 32) | 65001, 932}}) {
    ArchivePlan plan;
    plan.version = c.version;
    plan.codePage = c.declared;
    plan.key = defaultKey();
    plan.root = {fileItem("a.txt", "x")};
    OpenedArchive a(writeArchive(plan).bytes);
    ASSERT_EQ(a.result, 0);
    EXPECT_EQ(a.state.codePage, c.expected) << c.version << " " << c.declared;
  }
}

TEST(ArchiveFormat, KeyPositionsOfTheRegions) {
  const ArchiveKeyBytes key = defaultKey();
  for (int version : {4, 5}) {
    ArchivePlan plan;
    plan.version = version;
    plan.key = key;
    plan.root = {fileItem("f.bin", std::string(100, 'Z'))};
    WrittenArchive w = writeArchive(plan);
    // The block's first byte: key byte blockOffset mod 12 (version 4) or 0 (5).
    std::size_t blockKey = version == 4 ? w.blockOffset % 12 : 0;
    EXPECT_EQ(static_cast<std::uint8_t>(w.bytes[w.blockOffset] ^ key[blockKey]),
              static_cast<std::uint8_t>(w.plain[w.blockOffset]));
    // An unpacked entry of 100 bytes: version 5 keys its first byte with key
    // byte 100 mod 12 = 4; version 4 with its file offset.
    std::size_t dataKey = version == 5 ? 4 : w.entries[0].dataOffset % 12;
    EXPECT_EQ(static_cast<std::uint8_t>(w.bytes[w.entries[0].dataOffset] ^ key[dataKey]), 'Z');
    // The reader must undo both the block keying and the data keying to get the plain content
    // back.
    OpenedArchive a(w.bytes);
    ASSERT_EQ(a.result, 0);
    EXPECT_EQ(readEntry(a.state, "f.bin"), std::string(100, 'Z'));
  }
}

// The third argument is the position of the first byte. Position 12 * 1000 + 5 gives byte 5 key
// byte 12005 % 12 = 5, so byte i uses key[i % 12], as position 5 does too. Applying the second
// call over the first therefore restores the data.
TEST(ArchiveFormat, XorIsItsOwnInverseAndFollowsThePosition) {
  ArchiveKey key;
  MakeArchiveKey(nullptr, key);
  std::string data(1000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::string copy = data;
  XorArchiveBytes(copy.data() + 5, 990, 12 * 1000 + 5, key);
  for (std::size_t i = 5; i < 995; ++i) {
    ASSERT_EQ(static_cast<std::uint8_t>(copy[i]), static_cast<std::uint8_t>(data[i] ^ key[i % 12])) << i;
  }
  XorArchiveBytes(copy.data() + 5, 990, 5, key);
  EXPECT_EQ(copy, data);
}

// A short key string repeats to fill 12 bytes ("abc" matches "abcabcabcabc"), and a longer one is
// cut to its first 12. No string at all gives the fill key, which differs from both.
TEST(ArchiveFormat, KeyStringReplacesTheFill) {
  ArchiveKey fromShort, fromRepeat, fromLong, fromCut;
  MakeArchiveKey("abc", fromShort);
  MakeArchiveKey("abcabcabcabc", fromRepeat);
  MakeArchiveKey("0123456789AB-ignored", fromLong);
  MakeArchiveKey("0123456789AB", fromCut);
  EXPECT_EQ(fromShort, fromRepeat);
  EXPECT_EQ(fromLong, fromCut);
  ArchiveKey none;
  MakeArchiveKey(nullptr, none);
  EXPECT_NE(none, fromShort);
}

// Each header edit goes into the unscrambled image, which is then scrambled again. The edits are
// version 7, a bad magic, blockSize at byte 4 and directoryTableOffset at byte 32. Each image must
// be refused, and a refusal leaves no handle open.
TEST(ArchiveFormat, RefusedHeaders) {
  ArchivePlan plan;
  plan.version = 6;
  plan.key = defaultKey();
  plan.root = {fileItem("a.txt", "x")};
  WrittenArchive w = writeArchive(plan);

  std::string version7 = w.plain;
  version7[2] = 7;
  std::string badMagic = w.plain;
  badMagic[0] = 'Q';
  std::string blockPastEnd = w.plain;
  blockPastEnd[4] = static_cast<char>(0xFF);  // blockSize far beyond the file
  std::string tablesPastBlock = w.plain;
  tablesPastBlock[32] = static_cast<char>(0x7F);  // directoryTableOffset
  for (const std::string& plain : {version7, badMagic, blockPastEnd, tablesPastBlock}) {
    OpenedArchive a(w.scramble(plain));
    EXPECT_EQ(a.result, -1);
    EXPECT_EQ(a.state.fileHandle, nullptr);
  }
  // Truncated images from empty up to 47 bytes are refused too, as is a path with no file.
  for (std::size_t cut : {0, 3, 20, 47}) {
    OpenedArchive a(w.bytes.substr(0, cut));
    EXPECT_EQ(a.result, -1) << cut;
  }
  GameDir dir;
  ArchiveState state;
  EXPECT_EQ(OpenArchiveFile(state, u16(dir.file("none.ovda"))), -1);
}

// A state that already holds an open archive cannot be opened again.
TEST(ArchiveFormat, AnOpenStateIsRefused) {
  ArchivePlan plan;
  plan.key = defaultKey();
  plan.root = {fileItem("a.txt", "x")};
  OpenedArchive a(writeArchive(plan).bytes);
  ASSERT_EQ(a.result, 0);
  EXPECT_EQ(OpenArchiveFile(a.state, u16(a.dir.file("t.ovda"))), -1);
}

// Defaults to version 5 and code page 932. The opened archive lives in a unique_ptr, so it stays
// open for the test and closes with the fixture.
class ArchiveLookup : public ::testing::Test {
 protected:
  void open(std::vector<ArchiveItem> root, int version = 5, std::uint64_t codePage = 932) {
    ArchivePlan plan;
    plan.version = version;
    plan.codePage = codePage;
    plan.key = defaultKey();
    plan.root = std::move(root);
    archive_ = std::make_unique<OpenedArchive>(writeArchive(plan).bytes);
    ASSERT_EQ(archive_->result, 0);
  }
  ArchiveState& state() { return archive_->state; }
  std::unique_ptr<OpenedArchive> archive_;
};

TEST_F(ArchiveLookup, NamesMatchIgnoringAsciiCaseOnly) {
  // "\x83\x5C" is a Shift-JIS character whose trail byte is '\'; "\x82\x61"
  // one whose trail byte is 'a'.
  open({dirItem("img", {fileItem("a.png", "A")}), fileItem("\x83\x5Cx.txt", "SO"),
        fileItem("\x82\x61.txt", "JA")});
  EXPECT_EQ(readEntry(state(), "img\\a.png"), "A");
  EXPECT_EQ(readEntry(state(), "IMG\\A.PNG"), "A");
  EXPECT_EQ(readEntry(state(), "\x83\x5Cx.txt"), "SO");
  // The ASCII letters after the two-byte character are still case-folded.
  EXPECT_EQ(readEntry(state(), "\x83\x5CX.TXT"), "SO");
  EXPECT_EQ(readEntry(state(), "\x82\x61.TXT"), "JA");
  EXPECT_EQ(readEntry(state(), "\x82\x41.TXT"), "<missing>");  // trail byte never upper-cased
}

// With code page 65001, ASCII letters match in either case, while the two-byte letters must match
// byte for byte.
TEST_F(ArchiveLookup, Utf8Names) {
  open({fileItem("\xC3\xA9t\xC3\xA9.txt", "ETE")}, 6, 65001);
  EXPECT_EQ(readEntry(state(), "\xC3\xA9T\xC3\xA9.TXT"), "ETE");
  EXPECT_EQ(readEntry(state(), "\xC3\x89T\xC3\x89.TXT"), "<missing>");
}

TEST_F(ArchiveLookup, FilesAlongPaths) {
  open({dirItem("DIR", {fileItem("FILE.PNG", "F"), dirItem("SUB", {fileItem("X", "x")})}),
        fileItem("TOP", "T")});
  EXPECT_EQ(readEntry(state(), "DIR\\FILE.PNG\\REST"), "F");  // a file ends the walk
  EXPECT_FALSE(FindFileEntry(state(), "DIR"));                // a directory is no file
  EXPECT_FALSE(FindFileEntry(state(), "DIR\\SUB"));
  EXPECT_FALSE(FindFileEntry(state(), "DIR\\NONE\\X"));
  // A leading separator starts the walk at the root.
  EXPECT_EQ(readEntry(state(), "\\DIR\\SUB\\X"), "x");
  EXPECT_EQ(readEntry(state(), "DIR\\\\TOP"), "T");  // two separators: back to the root
  // File lookups leave the current directory at the root.
  EXPECT_EQ(state().currentDirectory, 0u);
}

// dirNamed walks from cursor 0, the root, and returns where the walk ends. Asking for "SUB" and
// "A\SUB" gives different cursors because equal names in different directories are different
// directories.
TEST_F(ArchiveLookup, ChangeArchiveDirectory) {
  open({dirItem("A", {dirItem("SUB", {})}), dirItem("B", {}), dirItem("SUB", {})});
  auto dirNamed = [&](std::string_view path) {
    std::uint64_t cursor = 0;
    EXPECT_EQ(ChangeArchiveDirFrom(state(), cursor, path, 1, nullptr), 0) << path;
    return cursor;
  };
  const std::uint64_t a = dirNamed("A"), b = dirNamed("B"), sub = dirNamed("SUB"), aSub = dirNamed("A\\SUB");
  EXPECT_NE(sub, aSub);

  EXPECT_EQ(ChangeArchiveDir(state(), "..", 1, nullptr), -1);  // at the root
  ASSERT_EQ(ChangeArchiveDir(state(), "A", 1, nullptr), 0);
  EXPECT_EQ(state().currentDirectory, a);
  ASSERT_EQ(ChangeArchiveDir(state(), "\\SUB", 1, nullptr), 0);  // root, then SUB
  EXPECT_EQ(state().currentDirectory, sub);
  ASSERT_EQ(ChangeArchiveDir(state(), "/", 1, nullptr), 0);
  ASSERT_EQ(ChangeArchiveDir(state(), "A\\\\B", 1, nullptr), 0);  // A, root, B
  EXPECT_EQ(state().currentDirectory, b);
  ASSERT_EQ(ChangeArchiveDir(state(), "..", 1, nullptr), 0);
  EXPECT_EQ(state().currentDirectory, 0u);
  ASSERT_EQ(ChangeArchiveDir(state(), ".", 1, nullptr), 0);
  EXPECT_EQ(state().currentDirectory, 0u);

  // A failed walk goes back, or stays where it stopped, and names the
  // component that was no directory.
  NameRecord last;
  // With 1 as the third argument, a failed walk returns to its starting directory, the root. last
  // receives the padded record of the component that failed.
  EXPECT_EQ(ChangeArchiveDir(state(), "A\\NONE\\X", 1, &last), -1);
  EXPECT_EQ(state().currentDirectory, 0u);
  EXPECT_EQ(last.name.substr(0, 4), "NONE");
  // With 0, the walk stays in A, the last directory it reached.
  EXPECT_EQ(ChangeArchiveDir(state(), "A\\NONE\\X", 0, nullptr), -1);
  EXPECT_EQ(state().currentDirectory, a);
  EXPECT_EQ(ChangeArchiveDir(state(), "..", 1, nullptr), 0);
  EXPECT_EQ(state().currentDirectory, 0u);
  (void)aSub;
}

// Names are upper-cased and padded with zero bytes to whole 4-byte units, always with at least one
// zero. So "abcd" takes 8 bytes (2 units) and "abc" takes 4 (1 unit). The length stops at the
// separator, and sum adds the upper-cased bytes: 65 + 66 + 67 + 68 = 266.
TEST(NameRecord, PaddingSumAndUnits) {
  ArchiveState state;
  state.codePage = 932;
  NameRecord r;
  std::size_t length = 0;
  MakeNameRecord(state, r, "abcd\\rest", &length);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(r.units, 2u);  // a 4-byte name gets 4 zero bytes
  EXPECT_EQ(r.name, std::string("ABCD\0\0\0\0", 8));
  EXPECT_EQ(r.sum, 'A' + 'B' + 'C' + 'D');
  MakeNameRecord(state, r, "abc", &length);
  EXPECT_EQ(r.units, 1u);
  EXPECT_EQ(r.name, std::string("ABC\0", 4));
}

// Damaged archives: random changes to the unscrambled bytes (the block above
// all) must never make the reader touch memory outside a buffer; an entry
// either fails to open or, once open, reads in full.
TEST(ArchiveFormat, DamagedArchivesEitherRefuseOrReadEntriesInFull) {
  // The fixed seed makes every run apply the same damage.
  std::mt19937 random(7);
  int refused = 0, opened = 0, entriesRead = 0;
  for (int version : {1, 4, 5, 6}) {
    ArchivePlan plan;
    plan.version = version;
    plan.key = defaultKey();
    plan.root = sampleTree();
    WrittenArchive w = writeArchive(plan);
    for (int round = 0; round < 60; ++round) {
      std::string plain = w.plain;
      // One to four changes per round; three in four land in the block, the rest anywhere in the
      // image.
      int changes = 1 + static_cast<int>(random() % 4);
      for (int k = 0; k < changes; ++k) {
        std::size_t at = w.blockOffset + random() % w.blockSize;
        if (random() % 4 == 0) at = random() % plain.size();
        plain[at] = static_cast<char>(random());
      }
      OpenedArchive a(w.scramble(plain));
      if (a.result != 0) {
        ++refused;
        continue;
      }
      ++opened;
      // "x\\y\\z" is a path the tree lacks, so it should normally fail to open.
      for (const char* name : {"A.TXT", "img\\a.png", "img\\sub\\deep.bin", "empty.dat", "x\\y\\z"}) {
        EntryStream stream;
        if (OpenArchiveEntry(stream, a.state, name, 0) != 0) continue;
        char chunk[4096];
        std::uint64_t total = 0;
        while (std::uint64_t got = ReadArchiveEntry(stream, chunk, sizeof chunk)) total += got;
        // Once an entry opens, the reads must add up to exactly its size.
        EXPECT_EQ(total, stream.size) << name;
        CloseArchiveEntry(stream);
        ++entriesRead;
      }
    }
  }
  // The damage must reach both outcomes for the test to show anything.
  EXPECT_GT(refused, 0);
  EXPECT_GT(opened, 0);
  EXPECT_GT(entriesRead, 0);
}

// The archive itself still opens; only the lookup of the entry whose size runs past the file must
// fail.
TEST(ArchiveFormat, EntryOutsideTheFileFailsToOpen) {
  ArchivePlan plan;
  plan.version = 5;
  plan.key = defaultKey();
  plan.root = {fileItem("a.bin", std::string(50, 'a')), fileItem("b.bin", std::string(60, 'b'), true)};
  WrittenArchive w = writeArchive(plan);
  for (const WrittenEntry& e : w.entries) {
    std::string plain = w.plain;
    // dataSize (unpacked) or packedSize (packed) far past the end of the file.
    std::size_t field = w.blockOffset + w.fileTableOffset + e.fileEntryOffset + (e.packed ? 40 : 36);
    // Only the fourth byte of the field is overwritten.
    plain[field + 3] = 0x10;
    OpenedArchive a(w.scramble(plain));
    ASSERT_EQ(a.result, 0);
    EXPECT_EQ(readEntry(a.state, e.path), "<missing>") << e.path;
  }
}

}  // namespace
}  // namespace orvo::test
