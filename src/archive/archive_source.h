#pragma once
// Where an open archive's bytes lie: an archive file, read through its handle
// whenever bytes are wanted, or an image in memory that stays the caller's and
// is unscrambled where it lies. While an archive is open exactly one of
// `fileHandle` and `image` is set; code that must tell the two apart asks the
// source, and the open, the reads and the close go through it.
#include <cstdint>
#include <memory>
#include <vector>

#include "archive/scramble.h"

namespace orvo::archive {

// A byte range of an image, with the key position of its first byte.
struct ScrambledRange {
  std::uint64_t offset;
  std::uint64_t size;
  std::uint64_t keyPosition;
};

// XORs each range of `image` at its key position: applied twice, the image is
// as it was. Every range must lie inside the image.
void XorRanges(std::uint8_t* image, const std::vector<ScrambledRange>& ranges, const ArchiveKey& key);

struct ArchiveSource {
  platform::PlainFile* fileHandle = nullptr;   // an archive file, open until the close
  std::uint8_t* image = nullptr;               // an archive in memory, borrowed from the caller
  std::uint64_t size = 0;                      // bytes of the file (as it opened) or of the image
  std::unique_ptr<std::uint8_t[]> ownedBlock;  // the directory block, when it is read into a copy
  std::vector<ScrambledRange> unscrambled;     // the image's ranges that lie unscrambled in place

  bool isOpen() const { return fileHandle != nullptr || image != nullptr; }

  // Reads `count` bytes at `offset` and unscrambles them at `keyPosition`.
  // False when fewer than `count` bytes lie there; the destination then holds
  // nothing to rely on. The image itself never changes here.
  bool readUnscrambled(void* destination, std::uint64_t count, std::uint64_t offset, const ArchiveKey& key,
                       std::uint64_t keyPosition);

  // Scrambles back what lies unscrambled in the image (nothing for a file).
  void scrambleBack(const ArchiveKey& key);

  // Closes the file, or gives the image back as the caller gave it. The
  // fields keep their values: the caller empties them.
  void release(const ArchiveKey& key);
};

}  // namespace orvo::archive
