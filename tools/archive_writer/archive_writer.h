#pragma once
// A writer of asset archives, for tests and for build steps that pack the
// kit's own data. Archives of versions 0 to 6, scrambled with a given key,
// with nested directories and entries stored unpacked or LZ-packed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::tools {

using ArchiveKeyBytes = std::array<std::uint8_t, 12>;

struct ArchiveItem {
  std::string name;  // bytes in the archive's code page
  bool directory = false;
  std::string content;  // a file's bytes
  bool pack = false;    // stored LZ-packed (versions 2 to 6)
  std::uint64_t creationTime = 0;   // Windows file times
  std::uint64_t lastWriteTime = 0;
  std::vector<ArchiveItem> children;  // a directory's entries, in table order
};

ArchiveItem fileItem(std::string name, std::string content, bool pack = false);
ArchiveItem dirItem(std::string name, std::vector<ArchiveItem> children);

struct ArchivePlan {
  int version = 5;
  std::uint64_t codePage = 932;  // stored by versions 4 to 6
  ArchiveKeyBytes key{};         // the key the archive is scrambled with
  bool blockFirst = false;       // directory block before the data (else after)
  std::vector<ArchiveItem> root;
};

// Where a file entry lies, for tests that look at or damage it.
struct WrittenEntry {
  std::string path;               // components joined with '\'
  std::uint64_t fileEntryOffset;  // within the FileTable
  std::uint64_t nameOffset;       // within the block
  std::uint64_t dataOffset;       // in the file
  std::uint64_t storedSize;
  std::uint64_t dataSize;
  bool packed;
};

// A byte range of the file and the key position of its first byte.
struct ScrambleRegion {
  std::uint64_t offset;
  std::uint64_t size;
  std::uint64_t keyPosition;
};

struct WrittenArchive {
  std::string bytes;  // the archive as stored (scrambled)
  std::string plain;  // the same bytes unscrambled
  std::uint64_t headerSize = 0;
  std::uint64_t dataStart = 0;
  std::uint64_t blockOffset = 0;
  std::uint64_t blockSize = 0;
  std::uint64_t fileTableOffset = 0;       // within the block
  std::uint64_t directoryTableOffset = 0;  // within the block
  std::vector<WrittenEntry> entries;       // files only
  std::vector<ScrambleRegion> regions;
  ArchiveKeyBytes key{};

  // Scrambles a (changed) copy of `plain` the way `bytes` was made.
  std::string scramble(const std::string& plainBytes) const;
};

WrittenArchive writeArchive(const ArchivePlan& plan);

// XORs byte i of the range with key byte (keyPosition + i) mod 12.
void xorWithKey(char* data, std::uint64_t size, std::uint64_t keyPosition, const ArchiveKeyBytes& key);

// The LZ-packed form of `data` (9-byte header, escape byte, tokens).
std::string encodeLz(std::string_view data);

}  // namespace orvo::tools
