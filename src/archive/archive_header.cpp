// Opening and closing an archive file: header, key and directory block.
#include <new>

#include "archive/archive_bytes.h"
#include "archive/archive_format.h"
#include "archive/archive_text.h"
#include "archive/memory_archive.h"
#include "platform/plain_file.h"

namespace orvo::archive {
namespace {

constexpr std::size_t kNarrowHeaderSize = 24;   // versions 0 to 3
constexpr std::size_t kCodePageHeaderSize = 28; // versions 4 and 5
constexpr std::size_t kWideHeaderSize = 48;     // version 6

int failOpen(ArchiveState& state) {
  if (state.fileHandle) platform::plainClose(state.fileHandle);
  ClearArchiveState(state);
  return -1;
}

}  // namespace

int ChooseArchiveCodePage(const ArchiveHeader& header) {
  if (header.version < 4) return kKitCodePage;
  if (header.version < 6 && header.codePage > 0xFFFFFFFFu) return kKitCodePage;
  return IsArchiveCodePage(header.codePage) ? static_cast<int>(header.codePage) : kKitCodePage;
}

// Parses an unscrambled header of `size` bytes (4, 24, 28 or 48).
void ParseArchiveHeader(const std::uint8_t* raw, std::size_t size, ArchiveHeader& header) {
  header = ArchiveHeader{};
  header.magic = ReadU16(raw);
  header.version = ReadU16(raw + 2);
  if (size < kNarrowHeaderSize) return;
  header.blockSize = ReadU32(raw + 4);
  if (header.version >= 6) {
    if (size < kWideHeaderSize) return;
    header.dataStart = ReadU64(raw + 8);
    header.blockOffset = ReadU64(raw + 16);
    header.fileTableOffset = ReadU64(raw + 24) & 0xFFFFFFFFu;
    header.directoryTableOffset = ReadU64(raw + 32) & 0xFFFFFFFFu;
    header.codePage = ReadU64(raw + 40);
  } else {
    header.dataStart = ReadU32(raw + 8);
    header.blockOffset = ReadU32(raw + 12);
    header.fileTableOffset = ReadU32(raw + 16);
    header.directoryTableOffset = ReadU32(raw + 20);
    header.codePage = header.version >= 4 && size >= kCodePageHeaderSize ? ReadU32(raw + 24) : 1;
  }
}

std::size_t ArchiveHeaderSize(std::uint16_t version) {
  return version >= 6 ? kWideHeaderSize : version >= 4 ? kCodePageHeaderSize : kNarrowHeaderSize;
}

bool SetArchiveTables(ArchiveState& state) {
  const ArchiveHeader& h = state.header;
  state.fileTable = h.fileTableOffset;
  state.directoryTable = h.directoryTableOffset;
  state.currentDirectory = 0;
  if (h.fileTableOffset > h.blockSize || h.directoryTableOffset > h.blockSize) return false;
  DirectoryEntry root;
  return ReadDirectoryEntry(state, 0, root);
}

int OpenArchiveFile(ArchiveState& state, std::u16string_view path) {
  if (state.fileHandle || state.image) return -1;
  state.header = ArchiveHeader{};
  std::u16string terminated(path);
  state.fileHandle = platform::plainOpen(terminated.c_str(), 0, 1, 0);
  if (!state.fileHandle) return -1;
  state.path = terminated;
  state.fileSize = platform::plainSize(state.fileHandle);
  MakeArchiveKey(nullptr, state.key);

  std::uint8_t raw[kWideHeaderSize] = {};
  if (ReadUnscrambled(raw, 4, state.fileHandle, state.key, 0) != 4) return failOpen(state);
  if (ReadU16(raw) != kArchiveMagic) {
    state.key = AlternateArchiveKey();
    platform::plainSeek(state.fileHandle, 0, 0);
    if (ReadUnscrambled(raw, 4, state.fileHandle, state.key, 0) != 4 || ReadU16(raw) != kArchiveMagic) {
      return failOpen(state);
    }
  }
  std::uint16_t version = ReadU16(raw + 2);
  if (version > 6) return failOpen(state);
  std::size_t headerSize = ArchiveHeaderSize(version);
  if (ReadUnscrambled(raw + 4, headerSize - 4, state.fileHandle, state.key, 4) != headerSize - 4) {
    return failOpen(state);
  }
  ParseArchiveHeader(raw, headerSize, state.header);
  state.narrowLayout = version < 6 ? 1 : 0;
  state.codePage = ChooseArchiveCodePage(state.header);

  const ArchiveHeader& h = state.header;
  if (!FitsWithin(h.blockOffset, h.blockSize, state.fileSize)) return failOpen(state);
  state.ownedBlock.reset(new (std::nothrow) std::uint8_t[h.blockSize ? h.blockSize : 1]);
  if (!state.ownedBlock) return failOpen(state);
  state.directoryBlock = state.ownedBlock.get();
  if (platform::plainSeek(state.fileHandle, static_cast<std::int64_t>(h.blockOffset), 0) != 0) {
    return failOpen(state);
  }
  std::uint64_t blockKey = version <= 4 ? h.blockOffset : 0;
  if (ReadUnscrambled(state.directoryBlock, h.blockSize, state.fileHandle, state.key, blockKey) != h.blockSize) {
    return failOpen(state);
  }
  if (!SetArchiveTables(state)) return failOpen(state);
  state.memoryMode = 0;
  return 0;
}

int CloseArchive(ArchiveState& state) {
  if (!state.fileHandle && !state.image) return 0;
  if (state.memoryMode) {
    RestoreArchiveImage(state);
  } else {
    platform::plainClose(state.fileHandle);
  }
  ClearArchiveState(state);
  return 0;
}

int ClearArchiveState(ArchiveState& state) {
  state.narrowLayout = 0;
  state.header = ArchiveHeader{};
  state.codePage = 0;
  state.fileHandle = nullptr;
  state.image = nullptr;
  state.directoryBlock = nullptr;
  state.fileTable = state.directoryTable = state.currentDirectory = 0;
  state.path.clear();
  state.key = ArchiveKey{};
  state.memoryMode = 0;
  state.imageSize = 0;
  state.fileSize = 0;
  state.ownedBlock.reset();
  state.memoryRanges.clear();
  return 0;
}

bool IsPackedEntry(const ArchiveState& state, const FileEntry& entry) {
  if (state.header.version < 2) return false;
  std::uint64_t unpacked = state.narrowLayout ? 0xFFFFFFFFu : ~std::uint64_t{0};
  return entry.packedSize != unpacked;
}

std::uint64_t StoredSize(const ArchiveState& state, const FileEntry& entry) {
  return IsPackedEntry(state, entry) ? entry.packedSize : entry.dataSize;
}

std::uint64_t EntryKeyPosition(const ArchiveState& state, const FileEntry& entry, std::uint64_t index) {
  if (state.header.version <= 4) return state.header.dataStart + entry.dataAddress + index;
  return entry.dataSize + index;
}

}  // namespace orvo::archive
