// Reading the directory block and looking paths up in it.
#include <cstring>

#include "archive/archive_bytes.h"
#include "archive/archive_format.h"
#include "archive/archive_text.h"

namespace orvo::archive {
namespace {

// Narrow entries grow from 40 to 44 bytes at version 2, which adds the packed-size field.
std::uint64_t fileEntrySize(const ArchiveState& state) {
  if (!state.narrowLayout) return 64;
  return state.header.version < 2 ? 40 : 44;
}

std::uint64_t directoryEntrySize(const ArchiveState& state) { return state.narrowLayout ? 16 : 32; }

// A pointer to `size` bytes at `offset` in the block, or null when they do
// not lie wholly inside it.
const std::uint8_t* blockBytes(const ArchiveState& state, std::uint64_t offset, std::uint64_t size) {
  // Also fails while no directory block is loaded.
  if (!state.directoryBlock || !FitsWithin(offset, size, state.header.blockSize)) return nullptr;
  return state.directoryBlock + offset;
}

bool isSeparator(const ArchiveChar& c) { return c.value == '\\' || c.value == '/'; }

bool hasSeparator(int codePage, std::string_view path) {
  for (std::size_t pos = 0;;) {
    ArchiveChar c = NextArchiveChar(codePage, path, pos);
    if (c.length == 0) return false;
    if (isSeparator(c)) return true;
    pos += c.length;
  }
}

// True when `path` is exactly the ASCII text `ascii`.
bool isExactly(int codePage, std::string_view path, std::string_view ascii) {
  return path == AsciiInCodePage(codePage, ascii);
}

// Scans only directory members of the directory at `cursor` for `record`; `cursor` moves only when
// a match's target can itself be read as a directory, so on -1 it is unchanged.
int findSubDirectoryFrom(const ArchiveState& state, std::uint64_t& cursor, const NameRecord& record) {
  DirectoryEntry dir;
  if (!ReadDirectoryEntry(state, cursor, dir)) return -1;
  FileEntry entry;
  for (std::uint64_t i = 0; i < dir.entryCount && ReadDirectoryMember(state, dir, i, entry); ++i) {
    if (!entry.isDirectory()) continue;
    NameView name;
    if (!ReadNameEntry(state, entry.nameOffset, name) || !NameMatches(record, name)) continue;
    // A directory member's data address holds its directory-table offset in the low 32 bits.
    std::uint64_t target = entry.dataAddress & 0xFFFFFFFFu;
    DirectoryEntry sub;
    if (!ReadDirectoryEntry(state, target, sub)) continue;
    cursor = target;
    return 0;
  }
  return -1;
}

// Resolves `path` relative to the current directory without changing it, because it walks a copy
// held in `cursor`.
std::optional<FileEntry> findFile(const ArchiveState& state, std::string_view path) {
  std::uint64_t cursor = state.currentDirectory;
  path = UntilNul(state.codePage, path);
  NameRecord record;
  if (hasSeparator(state.codePage, path)) {
    // A walk that passes every component names a directory, not a file; one
    // that stops leaves the component that was no directory in `record`.
    if (ChangeArchiveDirFrom(state, cursor, path, 0, &record) == 0) return std::nullopt;
  } else {
    // A bare name is looked up in the current directory itself.
    MakeNameRecord(state, record, path, nullptr);
  }
  DirectoryEntry dir;
  if (!ReadDirectoryEntry(state, cursor, dir)) return std::nullopt;
  FileEntry entry;
  // Directory members are skipped, so only a file entry of that name is returned.
  for (std::uint64_t i = 0; i < dir.entryCount && ReadDirectoryMember(state, dir, i, entry); ++i) {
    if (entry.isDirectory()) continue;
    NameView name;
    if (ReadNameEntry(state, entry.nameOffset, name) && NameMatches(record, name)) return entry;
  }
  return std::nullopt;
}

}  // namespace

bool ReadDirectoryEntry(const ArchiveState& state, std::uint64_t offset, DirectoryEntry& out) {
  // Offsets here are relative to directoryTable; blockBytes below then checks the whole entry
  // against the block.
  if (offset > state.header.blockSize) return false;
  const std::uint8_t* p = blockBytes(state, state.directoryTable + offset, directoryEntrySize(state));
  if (!p) return false;
  out.offset = offset;
  if (state.narrowLayout) {
    out.parentOffset = ReadU32(p + 4);
    out.entryCount = ReadU32(p + 8);
    out.firstEntryOffset = ReadU32(p + 12);
  } else {
    out.parentOffset = ReadU64(p + 8);
    // Wide-layout counts and offsets keep only their low 32 bits.
    out.entryCount = ReadU64(p + 16) & 0xFFFFFFFFu;
    out.firstEntryOffset = ReadU64(p + 24) & 0xFFFFFFFFu;
  }
  return true;
}

bool ReadFileEntry(const ArchiveState& state, std::uint64_t offset, FileEntry& out) {
  if (offset > state.header.blockSize) return false;
  const std::uint8_t* p = blockBytes(state, state.fileTable + offset, fileEntrySize(state));
  if (!p) return false;
  out.offset = offset;
  if (state.narrowLayout) {
    out.nameOffset = ReadU32(p);
    out.attributes = ReadU32(p + 4);
    out.creationTime = ReadU64(p + 8);
    out.lastWriteTime = ReadU64(p + 24);
    out.dataAddress = ReadU32(p + 32);
    out.dataSize = ReadU32(p + 36);
    // Version 1 narrow entries have no packed-size field; all-ones stands in its place.
    out.packedSize = state.header.version >= 2 ? ReadU32(p + 40) : 0xFFFFFFFFu;
  } else {
    // Only the low 32 bits are kept as the name offset.
    out.nameOffset = ReadU64(p) & 0xFFFFFFFFu;
    out.attributes = ReadU64(p + 8);
    out.creationTime = ReadU64(p + 16);
    out.lastWriteTime = ReadU64(p + 32);
    out.dataAddress = ReadU64(p + 40);
    out.dataSize = ReadU64(p + 48);
    out.packedSize = ReadU64(p + 56);
  }
  return true;
}

bool ReadNameEntry(const ArchiveState& state, std::uint64_t nameOffset, NameView& out) {
  // A name record is a 16-bit unit count and a 16-bit byte sum, then `units`*4 upper-cased bytes,
  // then `units`*4 stored bytes; both arrays must fit in the block.
  const std::uint8_t* p = blockBytes(state, nameOffset, 4);
  if (!p) return false;
  std::uint32_t units = ReadU16(p);
  if (!blockBytes(state, nameOffset + 4, std::uint64_t{units} * 8)) return false;
  out.units = units;
  out.sum = ReadU16(p + 2);
  out.upper = p + 4;
  out.stored = p + 4 + std::uint64_t{units} * 4;
  return true;
}

bool ReadDirectoryMember(const ArchiveState& state, const DirectoryEntry& dir, std::uint64_t i, FileEntry& out) {
  return ReadFileEntry(state, dir.firstEntryOffset + i * fileEntrySize(state), out);
}

bool IsRootDirectory(const ArchiveState& state, const DirectoryEntry& dir) {
  // The root is marked by an all-ones parent offset in either layout.
  return dir.parentOffset == (state.narrowLayout ? 0xFFFFFFFFu : ~std::uint64_t{0});
}

// Builds the upper-cased lookup key from the first component of `text`, stopping at a separator or
// NUL; `length` receives the component's byte length without the separator.
int MakeNameRecord(const ArchiveState& state, NameRecord& record, std::string_view text, std::size_t* length) {
  record.name.clear();
  record.sum = 0;
  std::size_t pos = 0;
  while (true) {
    ArchiveChar c = NextArchiveChar(state.codePage, text, pos);
    if (c.length == 0 || isSeparator(c)) break;
    AppendUpperChar(state.codePage, text, pos, c, record.name);
    pos += c.length;
  }
  // The sum covers only the name's own bytes; the zero padding added below would not change it
  // anyway.
  for (unsigned char b : record.name) record.sum = static_cast<std::uint16_t>(record.sum + b);
  if (length) *length = pos;
  std::size_t bytes = record.name.size();
  // Always leaves at least one zero byte, e.g. a 5-byte name gives 2 units (8 bytes) and an 8-byte
  // name gives 3 units (12 bytes).
  record.units = static_cast<std::uint32_t>(bytes / 4 + 1);
  record.name.resize(std::size_t{record.units} * 4, '\0');
  return 0;
}

// Units and sum are compared first, so memcmp runs only on likely matches.
bool NameMatches(const NameRecord& record, const NameView& name) {
  return record.units == name.units && record.sum == name.sum &&
         std::memcmp(record.name.data(), name.upper, std::size_t{record.units} * 4) == 0;
}

int FindSubDirectory(ArchiveState& state, const NameRecord& record) {
  return findSubDirectoryFrom(state, state.currentDirectory, record);
}

int ChangeArchiveDir(ArchiveState& state, std::string_view path, int restoreOnFailure, NameRecord* lastRecord) {
  return ChangeArchiveDirFrom(state, state.currentDirectory, path, restoreOnFailure, lastRecord);
}

int ChangeArchiveDirFrom(const ArchiveState& state, std::uint64_t& cursor, std::string_view path,
                         int restoreOnFailure, NameRecord* lastRecord) {
  const int cp = state.codePage;
  path = UntilNul(cp, path);
  // These exact forms are recognised only when they make up the whole path; inside a longer path
  // "." and ".." are looked up as names.
  if (isExactly(cp, path, ".")) return 0;
  if (isExactly(cp, path, "\\") || isExactly(cp, path, "/")) {
    // The root directory sits at offset 0 of the directory table.
    cursor = 0;
    return 0;
  }
  if (isExactly(cp, path, "..")) {
    DirectoryEntry dir, parent;
    // Fails at the root and when the parent offset cannot be read, leaving `cursor` unchanged.
    if (!ReadDirectoryEntry(state, cursor, dir) || IsRootDirectory(state, dir) ||
        !ReadDirectoryEntry(state, dir.parentOffset, parent)) {
      return -1;
    }
    cursor = dir.parentOffset;
    return 0;
  }
  NameRecord scratch;
  // The caller's record, when given, keeps the last component tried, which findFile uses as the
  // file name.
  NameRecord& record = lastRecord ? *lastRecord : scratch;
  if (!hasSeparator(cp, path)) {
    MakeNameRecord(state, record, path, nullptr);
    return findSubDirectoryFrom(state, cursor, record);
  }

  const std::uint64_t start = cursor;
  std::size_t pos = 0;
  while (true) {
    ArchiveChar c = NextArchiveChar(cp, path, pos);
    if (c.length == 0) break;
    if (isSeparator(c)) {
      // An empty component before a separator: back to the root.
      cursor = 0;
      pos += c.length;
      continue;
    }
    std::size_t length = 0;
    MakeNameRecord(state, record, path.substr(pos), &length);
    if (findSubDirectoryFrom(state, cursor, record) != 0) {
      // Without restore, `cursor` stays at the deepest directory reached, which findFile relies
      // on.
      if (restoreOnFailure) cursor = start;
      return -1;
    }
    pos += length;
    c = NextArchiveChar(cp, path, pos);
    if (c.length == 0) break;
    pos += c.length;  // the separator that ended the component
    // A trailing separator ends the walk successfully.
    if (NextArchiveChar(cp, path, pos).length == 0) break;
  }
  return 0;
}

// Returns nothing for a wide-layout archive, just as FindFileEntry64 does for a narrow one.
std::optional<FileEntry> FindFileEntry32(const ArchiveState& state, std::string_view path) {
  if (!state.narrowLayout) return std::nullopt;
  return findFile(state, path);
}

std::optional<FileEntry> FindFileEntry64(const ArchiveState& state, std::string_view path) {
  if (state.narrowLayout) return std::nullopt;
  return findFile(state, path);
}

std::optional<FileEntry> FindFileEntry(const ArchiveState& state, std::string_view path) {
  return state.narrowLayout ? FindFileEntry32(state, path) : FindFileEntry64(state, path);
}

}  // namespace orvo::archive
