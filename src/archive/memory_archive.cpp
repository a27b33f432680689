#include "archive/memory_archive.h"

#include <set>
#include <tuple>
#include <vector>

#include "archive/archive_bytes.h"
#include "archive/archive_text.h"

namespace orvo::archive {
namespace {

struct RangeOrder {
  bool operator()(const ScrambledRange& a, const ScrambledRange& b) const {
    return std::tie(a.offset, a.size, a.keyPosition) < std::tie(b.offset, b.size, b.keyPosition);
  }
};

// The stored byte ranges of every file under `directory`, each range once
// (files that share their bytes are unscrambled once). Each directory is
// walked once, so a damaged tree that loops ends. False when a range lies
// outside the image.
bool collectTreeRanges(const ArchiveState& state, std::uint64_t directory, std::uint64_t imageSize,
                       std::vector<ScrambledRange>& ranges) {
  std::set<std::uint64_t> visited;
  std::set<ScrambledRange, RangeOrder> seen;
  std::vector<std::uint64_t> pending{directory};
  while (!pending.empty()) {
    std::uint64_t at = pending.back();
    pending.pop_back();
    if (!visited.insert(at).second) continue;
    DirectoryEntry dir;
    if (!ReadDirectoryEntry(state, at, dir)) return false;
    FileEntry entry;
    for (std::uint64_t i = 0; i < dir.entryCount; ++i) {
      if (!ReadDirectoryMember(state, dir, i, entry)) return false;
      if (entry.isDirectory()) {
        pending.push_back(entry.dataAddress & 0xFFFFFFFFu);
        continue;
      }
      if (entry.dataSize == 0) continue;
      ScrambledRange range{0, StoredSize(state, entry), entry.dataSize};
      if (!FitsWithin(state.header.dataStart, entry.dataAddress, ~std::uint64_t{0})) return false;
      range.offset = state.header.dataStart + entry.dataAddress;
      if (!FitsWithin(range.offset, range.size, imageSize)) return false;
      if (seen.insert(range).second) ranges.push_back(range);
    }
  }
  return true;
}

// Unscrambles the image where it lies, so that the directory block and every
// file's stored bytes can be used there, and keeps the ranges for the close.
// Versions 0 to 4 key every byte by its own offset: the whole image is one
// range. False, with the image untouched, when a file's bytes lie outside it.
bool unscrambleInPlace(ArchiveState& state) {
  const ArchiveHeader& h = state.header;
  std::vector<ScrambledRange> ranges;
  if (h.version <= 4) {
    ranges.push_back({0, state.size, 0});
  } else {
    if (!collectTreeRanges(state, 0, state.size, ranges)) return false;
    ranges.push_back({h.blockOffset, h.blockSize, 0});
  }
  XorRanges(state.image, ranges, state.key);
  state.unscrambled = std::move(ranges);
  state.directoryBlock = state.image + h.blockOffset;
  state.ownedBlock.reset();
  return true;
}

int unscrambleTree(ArchiveState& state, std::uint64_t directory) {
  std::vector<ScrambledRange> ranges;
  if (collectTreeRanges(state, directory, state.size, ranges)) XorRanges(state.image, ranges, state.key);
  return 0;
}

}  // namespace

int OpenArchiveMemory(ArchiveState& state, void* image, std::uint64_t size) {
  if (state.isOpen() || !image) return -1;
  state.image = static_cast<std::uint8_t*>(image);
  state.size = size;
  // The block's copy is checked before the image changes.
  if (OpenArchiveSource(state) != 0) return -1;
  if (unscrambleInPlace(state)) return 0;
  CloseArchive(state);
  return -1;
}

std::uint8_t* GetArchiveImage(const ArchiveState& state) { return state.image; }

int LocateArchiveEntry(const ArchiveState& state, int nameCodePage, std::string_view name,
                       std::uint64_t* offset, std::uint64_t* size) {
  if (!state.directoryBlock) return -1;
  std::string converted;
  if (nameCodePage != state.codePage) {
    if (!ConvertArchiveText(name, nameCodePage, state.codePage, converted)) return -1;
    name = converted;
  }
  std::optional<FileEntry> entry = FindFileEntry(state, name);
  if (!entry) return -1;
  if (!FitsWithin(state.header.dataStart, entry->dataAddress, ~std::uint64_t{0})) return -1;
  std::uint64_t at = state.header.dataStart + entry->dataAddress;
  if (!FitsWithin(at, StoredSize(state, *entry), state.size)) return -1;
  // Packed bytes start with the 9-byte LZ header the caller will read.
  if (IsPackedEntry(state, *entry) && entry->packedSize < 9) return -1;
  if (offset) *offset = at;
  if (size) *size = entry->dataSize;
  return 0;
}

int CloseAndClearArchive(ArchiveState& state) {
  CloseArchive(state);
  ClearArchiveState(state);
  return 0;
}

int UnscrambleTree32(ArchiveState& state, std::uint64_t directory) {
  if (!state.image) return -1;
  if (state.header.version < 5 || !state.narrowLayout) return 0;
  return unscrambleTree(state, directory);
}

int UnscrambleTree64(ArchiveState& state, std::uint64_t directory) {
  if (!state.image) return -1;
  if (state.narrowLayout) return 0;
  return unscrambleTree(state, directory);
}

void RestoreArchiveImage(ArchiveState& state) { state.scrambleBack(state.key); }

}  // namespace orvo::archive
