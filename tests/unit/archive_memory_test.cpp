// Archives opened from memory: unscrambled in place, scrambled back at close.
#include <gtest/gtest.h>

#include <stdexcept>

#include "archive/lz.h"
#include "archive/memory_archive.h"
#include "archive_test_support.h"

namespace orvo::test {
namespace {

using namespace orvo::archive;

// Builds a plain file, a file in glsl marked for packing where the version allows, and an empty
// file, under either key.
WrittenArchive sample(int version, bool alternate = false) {
  ArchivePlan plan;
  plan.version = version;
  plan.key = alternate ? alternateKey() : defaultKey();
  plan.root = {fileItem("a.vert", "void main() {}"), dirItem("glsl", {fileItem("b.frag", std::string(500, 'f'), true)}),
               fileItem("zero", "")};
  return writeArchive(plan);
}

std::string at(const std::string& image, std::uint64_t offset, std::uint64_t size) {
  return image.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

// Every version and both keys are checked. The image handed in is the one returned, and "A.VERT"
// finds "a.vert" regardless of case. b.frag must be LZ-decoded from version 2 on. Versions up to 4
// are unscrambled in full, while 5 and 6 unscramble only the block and leave the header scrambled.
// Closing restores every byte and clears state.image.
TEST(MemoryArchive, EveryVersionReadsInPlaceAndComesBack) {
  for (int version = 0; version <= 6; ++version) {
    for (bool alternate : {false, true}) {
      WrittenArchive w = sample(version, alternate);
      std::string image = w.bytes;
      ArchiveState state;
      ASSERT_EQ(ClearArchiveState(state), 0);
      ASSERT_EQ(OpenArchiveMemory(state, image.data(), image.size()), 0) << version;
      EXPECT_EQ(GetArchiveImage(state), reinterpret_cast<std::uint8_t*>(image.data()));
      std::uint64_t offset = 0, size = 0;
      ASSERT_EQ(LocateArchiveEntry(state, state.codePage, "A.VERT", &offset, &size), 0);
      EXPECT_EQ(at(image, offset, size), "void main() {}");
      ASSERT_EQ(LocateArchiveEntry(state, state.codePage, "glsl/b.frag", &offset, &size), 0);
      EXPECT_EQ(size, 500u);
      std::string decoded(500, '\0');
      if (version >= 2) {
        EXPECT_EQ(DecodeLz(image.data() + offset, image.size() - offset, decoded.data()), 500);
      } else {
        decoded = at(image, offset, size);
      }
      EXPECT_EQ(decoded, std::string(500, 'f'));
      if (version <= 4) {
        EXPECT_EQ(image, w.plain);  // plain from the first byte to the last
      } else {
        EXPECT_EQ(image.substr(0, w.headerSize), w.bytes.substr(0, w.headerSize));  // header stays scrambled
        EXPECT_EQ(at(image, w.blockOffset, w.blockSize), at(w.plain, w.blockOffset, w.blockSize));
      }
      EXPECT_EQ(CloseAndClearArchive(state), 0);
      EXPECT_EQ(image, w.bytes) << version;
      EXPECT_EQ(state.image, nullptr);
    }
  }
}

// Failed lookups leave offset and size at 77, and a null offset pointer is accepted. A directory
// name cannot be located, and the empty file gives size 0.
TEST(MemoryArchive, LookupsAndRefusals) {
  WrittenArchive w = sample(5);
  std::string image = w.bytes;
  ArchiveState state;
  ASSERT_EQ(OpenArchiveMemory(state, image.data(), image.size()), 0);
  EXPECT_EQ(OpenArchiveMemory(state, image.data(), image.size()), -1);  // already open
  std::uint64_t offset = 77, size = 77;
  EXPECT_EQ(LocateArchiveEntry(state, 1252, "glsl", &offset, &size), -1);  // a directory
  EXPECT_EQ(LocateArchiveEntry(state, 1252, "none", &offset, &size), -1);
  EXPECT_EQ(offset, 77u);
  EXPECT_EQ(size, 77u);
  EXPECT_EQ(LocateArchiveEntry(state, 1252, "a.vert", nullptr, &size), 0);  // 1252 name, 932 archive
  EXPECT_EQ(size, 14u);
  EXPECT_EQ(LocateArchiveEntry(state, 1252, "zero", &offset, &size), 0);
  EXPECT_EQ(size, 0u);
  CloseAndClearArchive(state);
  EXPECT_EQ(image, w.bytes);
}

// Each damaged plain form is scrambled with the archive's own key before opening, and a refused
// open must leave the image byte-for-byte as given.
TEST(MemoryArchive, FailedOpensLeaveTheImageAlone) {
  for (int version : {4, 6}) {
    WrittenArchive w = sample(version);
    std::string version7 = w.plain;
    version7[2] = 7;
    std::string blockOutside = w.plain;
    // Offset 16 in version 6 and 12 in version 4 is blockOffset; 0xF0 moves the block outside the
    // image.
    blockOutside[version == 6 ? 16 : 12] = static_cast<char>(0xF0);  // blockOffset
    std::string entryOutside = w.plain;
    // dataSize of the first file (a.vert) far past the image.
    std::size_t sizeField = w.blockOffset + w.fileTableOffset + w.entries[0].fileEntryOffset + (version == 6 ? 48 : 36);
    // Setting the fourth byte of the size field makes it far larger than the image.
    entryOutside[sizeField + 3] = 0x10;
    for (const std::string& plain : {version7, blockOutside, entryOutside, std::string("DX")}) {
      std::string image = w.scramble(plain);
      const std::string before = image;
      ArchiveState state;
      int result = OpenArchiveMemory(state, image.data(), image.size());
      if (version == 4 && plain == entryOutside) {
        // Entries of versions 0 to 4 are checked when located, not at open.
        ASSERT_EQ(result, 0);
        EXPECT_EQ(LocateArchiveEntry(state, 932, "a.vert", nullptr, nullptr), -1);
        CloseAndClearArchive(state);
      } else {
        EXPECT_EQ(result, -1);
      }
      EXPECT_EQ(image, before);
    }
  }
}

// Throws instead of returning a bad reference, so a missing name fails the test with its path.
const WrittenEntry& entryNamed(const WrittenArchive& w, const std::string& path) {
  for (const WrittenEntry& e : w.entries) {
    if (e.path == path) return e;
  }
  throw std::runtime_error("no entry " + path);
}

// In "shared", two entries name the same bytes. Restoring the image at close to exactly its prior
// form shows those bytes were unscrambled once, not twice. In "looping", a lookup through a
// directory that contains itself must return -1.
TEST(MemoryArchive, SharedBytesAndLoopingDirectories) {
  WrittenArchive w = sample(6);
  const std::size_t table = w.blockOffset + w.fileTableOffset;
  const WrittenEntry& vert = entryNamed(w, "a.vert");
  const WrittenEntry& frag = entryNamed(w, "glsl\\b.frag");

  // b.frag's entry takes a.vert's address and sizes: the bytes that both
  // name are unscrambled once, and read plain through either.
  std::string shared = w.plain;
  for (int k = 40; k < 64; ++k) shared[table + frag.fileEntryOffset + k] = shared[table + vert.fileEntryOffset + k];
  // b.frag becomes a directory that is glsl itself: a loop.
  std::string looping = w.plain;
  looping[table + frag.fileEntryOffset + 8] = 0x10;
  looping[table + frag.fileEntryOffset + 40] = 32;  // glsl's DirectoryEntry
  for (int k = 41; k < 48; ++k) looping[table + frag.fileEntryOffset + k] = 0;

  for (const std::string& plain : {shared, looping}) {
    std::string image = w.scramble(plain);
    const std::string before = image;
    ArchiveState state;
    ASSERT_EQ(OpenArchiveMemory(state, image.data(), image.size()), 0);
    std::uint64_t offset = 0, size = 0;
    ASSERT_EQ(LocateArchiveEntry(state, 932, "a.vert", &offset, &size), 0);
    EXPECT_EQ(at(image, offset, size), "void main() {}");
    if (plain == shared) {
      ASSERT_EQ(LocateArchiveEntry(state, 932, "glsl\\b.frag", &offset, &size), 0);
      EXPECT_EQ(at(image, offset, size), "void main() {}");
    } else {
      EXPECT_EQ(LocateArchiveEntry(state, 932, "glsl\\b.frag\\b.frag\\x", &offset, &size), -1);
    }
    CloseAndClearArchive(state);
    EXPECT_EQ(image, before);
  }
}

TEST(MemoryArchive, ArchiveFilesHaveNoImage) {
  GameDir dir;
  dir.write("t.ovda", sample(5).bytes);
  ArchiveState state;
  // An archive opened from a file has no image in memory, so GetArchiveImage returns null and
  // UnscrambleTree32 refuses with -1.
  ASSERT_EQ(OpenArchiveFile(state, u16(dir.file("t.ovda"))), 0);
  EXPECT_EQ(GetArchiveImage(state), nullptr);
  EXPECT_EQ(UnscrambleTree32(state, 0), -1);
  CloseArchive(state);
}

}  // namespace
}  // namespace orvo::test
