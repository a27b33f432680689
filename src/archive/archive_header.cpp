// What the header says: its fields, the code page of the names, where the
// tables lie, and how the entries are stored and keyed.
#include "archive/archive_bytes.h"
#include "archive/archive_format.h"
#include "archive/archive_text.h"

namespace orvo::archive {
namespace {

// Header sizes by version, as ArchiveHeaderSize returns them: version 3 reads 24 bytes, version 5
// reads 28 and version 6 reads 48.
constexpr std::size_t kNarrowHeaderSize = 24;   // versions 0 to 3
constexpr std::size_t kCodePageHeaderSize = 28; // versions 4 and 5

}  // namespace

// Versions below 4 have no code-page field, so they always get the kit's page. A narrow header
// holds a 32-bit field, so a wider value there is refused.
int ChooseArchiveCodePage(const ArchiveHeader& header) {
  if (header.version < 4) return kKitCodePage;
  if (header.version < 6 && header.codePage > 0xFFFFFFFFu) return kKitCodePage;
  return IsArchiveCodePage(header.codePage) ? static_cast<int>(header.codePage) : kKitCodePage;
}

// Parses an unscrambled header of `size` bytes (4, 24, 28 or 48).
void ParseArchiveHeader(const std::uint8_t* raw, std::size_t size, ArchiveHeader& header) {
  // Reset first so that every field beyond what `size` covers stays 0.
  header = ArchiveHeader{};
  header.magic = ReadU16(raw);
  header.version = ReadU16(raw + 2);
  // A 4-byte read, made while only the magic is being tested, stops here with the magic and
  // version only.
  if (size < kNarrowHeaderSize) return;
  header.blockSize = ReadU32(raw + 4);
  if (header.version >= 6) {
    if (size < kWideArchiveHeaderSize) return;
    header.dataStart = ReadU64(raw + 8);
    header.blockOffset = ReadU64(raw + 16);
    // Only the low 32 bits of each table offset are kept.
    header.fileTableOffset = ReadU64(raw + 24) & 0xFFFFFFFFu;
    header.directoryTableOffset = ReadU64(raw + 32) & 0xFFFFFFFFu;
    header.codePage = ReadU64(raw + 40);
  } else {
    header.dataStart = ReadU32(raw + 8);
    header.blockOffset = ReadU32(raw + 12);
    header.fileTableOffset = ReadU32(raw + 16);
    header.directoryTableOffset = ReadU32(raw + 20);
    // Without a code-page field (below version 4, or a short header) the page is 1;
    // ChooseArchiveCodePage then overrides it with the kit's page.
    header.codePage = header.version >= 4 && size >= kCodePageHeaderSize ? ReadU32(raw + 24) : 1;
  }
}

std::size_t ArchiveHeaderSize(std::uint16_t version) {
  return version >= 6 ? kWideArchiveHeaderSize : version >= 4 ? kCodePageHeaderSize : kNarrowHeaderSize;
}

bool SetArchiveTables(ArchiveState& state) {
  const ArchiveHeader& h = state.header;
  state.fileTable = h.fileTableOffset;
  state.directoryTable = h.directoryTableOffset;
  state.currentDirectory = 0;
  // An offset equal to blockSize passes this check; ReadDirectoryEntry then decides whether the
  // root at offset 0 fits.
  if (h.fileTableOffset > h.blockSize || h.directoryTableOffset > h.blockSize) return false;
  DirectoryEntry root;
  return ReadDirectoryEntry(state, 0, root);
}

bool IsPackedEntry(const ArchiveState& state, const FileEntry& entry) {
  // Versions below 2 never pack. Otherwise all ones, at the layout's field width, marks an
  // unpacked entry.
  if (state.header.version < 2) return false;
  std::uint64_t unpacked = state.narrowLayout ? 0xFFFFFFFFu : ~std::uint64_t{0};
  return entry.packedSize != unpacked;
}

std::uint64_t StoredSize(const ArchiveState& state, const FileEntry& entry) {
  return IsPackedEntry(state, entry) ? entry.packedSize : entry.dataSize;
}

std::uint64_t EntryKeyPosition(const ArchiveState& state, const FileEntry& entry, std::uint64_t index) {
  // Versions up to 4 key a stored byte by its position in the file. Later versions key it from
  // dataSize: with dataSize 100, index 3 is at key position 103.
  if (state.header.version <= 4) return state.header.dataStart + entry.dataAddress + index;
  return entry.dataSize + index;
}

}  // namespace orvo::archive
