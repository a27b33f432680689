#include "archive/memory_archive.h"

#include <cstring>
#include <new>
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

void applyRanges(std::uint8_t* image, const std::vector<ScrambledRange>& ranges, const ArchiveKey& key) {
  for (const ScrambledRange& r : ranges) XorArchiveBytes(image + r.offset, r.size, r.keyPosition, key);
}

int unscrambleTree(ArchiveState& state, std::uint64_t directory) {
  if (!state.memoryMode || !state.image) return -1;
  std::vector<ScrambledRange> ranges;
  if (collectTreeRanges(state, directory, state.imageSize, ranges)) applyRanges(state.image, ranges, state.key);
  return 0;
}

}  // namespace

int OpenArchiveMemory(ArchiveState& state, void* imageBytes, std::uint64_t size) {
  if (state.fileHandle || state.image) return -1;
  auto* image = static_cast<std::uint8_t*>(imageBytes);
  if (!image || size < 4) return -1;

  ArchiveKey key;
  MakeArchiveKey(nullptr, key);
  std::uint8_t raw[48];
  std::memcpy(raw, image, 4);
  XorArchiveBytes(raw, 4, 0, key);
  if (ReadU16(raw) != kArchiveMagic) {
    key = AlternateArchiveKey();
    std::memcpy(raw, image, 4);
    XorArchiveBytes(raw, 4, 0, key);
    if (ReadU16(raw) != kArchiveMagic) return -1;
  }
  const std::uint16_t version = ReadU16(raw + 2);
  if (version > 6) return -1;
  const std::size_t headerSize = ArchiveHeaderSize(version);
  if (size < headerSize) return -1;
  std::memcpy(raw, image, headerSize);
  XorArchiveBytes(raw, headerSize, 0, key);

  // Everything is checked on a copy of the block before the image changes.
  ArchiveState probe;
  ParseArchiveHeader(raw, headerSize, probe.header);
  const ArchiveHeader& h = probe.header;
  if (!FitsWithin(h.blockOffset, h.blockSize, size)) return -1;
  probe.narrowLayout = version < 6 ? 1 : 0;
  probe.codePage = ChooseArchiveCodePage(h);
  probe.key = key;
  probe.ownedBlock.reset(new (std::nothrow) std::uint8_t[h.blockSize ? h.blockSize : 1]);
  if (!probe.ownedBlock) return -1;
  probe.directoryBlock = probe.ownedBlock.get();
  std::memcpy(probe.directoryBlock, image + h.blockOffset, h.blockSize);
  XorArchiveBytes(probe.directoryBlock, h.blockSize, version <= 4 ? h.blockOffset : 0, key);
  if (!SetArchiveTables(probe)) return -1;
  std::vector<ScrambledRange> ranges;
  if (version >= 5 && !collectTreeRanges(probe, 0, size, ranges)) return -1;

  if (version <= 4) {
    XorArchiveBytes(image, size, 0, key);
  } else {
    XorArchiveBytes(image + h.blockOffset, h.blockSize, 0, key);
    applyRanges(image, ranges, key);
  }
  state.narrowLayout = probe.narrowLayout;
  state.header = probe.header;
  state.codePage = probe.codePage;
  state.fileHandle = nullptr;
  state.image = image;
  state.imageSize = size;
  state.directoryBlock = image + h.blockOffset;
  state.key = key;
  state.path.clear();
  state.memoryMode = 1;
  state.memoryRanges = std::move(ranges);
  SetArchiveTables(state);
  return 0;
}

std::uint8_t* GetArchiveImage(const ArchiveState& state) { return state.memoryMode ? state.image : nullptr; }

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
  std::uint64_t limit = state.memoryMode ? state.imageSize : state.fileSize;
  if (!FitsWithin(at, StoredSize(state, *entry), limit)) return -1;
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
  if (!state.memoryMode || !state.image) return -1;
  if (state.header.version < 5 || !state.narrowLayout) return 0;
  return unscrambleTree(state, directory);
}

int UnscrambleTree64(ArchiveState& state, std::uint64_t directory) {
  if (!state.memoryMode || !state.image) return -1;
  if (state.narrowLayout) return 0;
  return unscrambleTree(state, directory);
}

void RestoreArchiveImage(ArchiveState& state) {
  if (!state.memoryMode || !state.image) return;
  if (state.header.version <= 4) {
    XorArchiveBytes(state.image, state.imageSize, 0, state.key);
    return;
  }
  applyRanges(state.image, state.memoryRanges, state.key);
  XorArchiveBytes(state.directoryBlock, state.header.blockSize, 0, state.key);
}

}  // namespace orvo::archive
