#pragma once
// The asset archive format: header, directory block, scrambling, and the
// lookup of paths inside an archive.
//
// An archive file holds the ArchiveHeader at offset 0, the DirectoryBlock at
// the header's blockOffset, and the entries' stored bytes at dataStart + each
// entry's dataAddress. Every byte is XORed with a 12-byte key: a byte at key
// position P with key byte P mod 12. Names inside an archive are in its own
// code page. Nothing read from an archive is trusted: every offset, count and
// size is checked against the block and the file before it is used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_source.h"
#include "archive/scramble.h"

namespace orvo::archive {

inline constexpr std::uint16_t kArchiveMagic = 0x5844;
inline constexpr std::uint32_t kDirectoryAttribute = 0x10;

// The unscrambled header; shorter headers (versions 0 to 5) leave the rest 0.
struct ArchiveHeader {
  std::uint16_t magic = 0;
  std::uint16_t version = 0;
  std::uint32_t blockSize = 0;
  std::uint64_t dataStart = 0;
  std::uint64_t blockOffset = 0;
  std::uint64_t fileTableOffset = 0;
  std::uint64_t directoryTableOffset = 0;
  std::uint64_t codePage = 0;
};

// One open archive: the source its bytes come from, and what the open read
// out of them. Nothing here says whether the archive is a file or lies in
// memory: the source answers that.
struct ArchiveState : ArchiveSource {
  int narrowLayout = 0;      // 1: versions 0 to 5 (u32 fields); 0: version 6
  ArchiveHeader header;      // unscrambled copy
  int codePage = 0;          // code page of every name in the archive
  std::uint8_t* directoryBlock = nullptr;     // unscrambled, header.blockSize bytes
  std::uint64_t fileTable = 0;                // offsets of the tables in the block
  std::uint64_t directoryTable = 0;
  std::uint64_t currentDirectory = 0;         // offset of a DirectoryEntry in the table
  ArchiveKey key{};

  ArchiveState() = default;
  ArchiveState(const ArchiveState&) = delete;
  ArchiveState& operator=(const ArchiveState&) = delete;
};

// A file or directory record of the FileTable, read out of the block.
struct FileEntry {
  std::uint64_t offset = 0;  // within the FileTable
  std::uint64_t nameOffset = 0;
  std::uint64_t attributes = 0;
  std::uint64_t creationTime = 0;
  std::uint64_t lastWriteTime = 0;
  std::uint64_t dataAddress = 0;
  std::uint64_t dataSize = 0;
  std::uint64_t packedSize = ~std::uint64_t{0};
  bool isDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
};

struct DirectoryEntry {
  std::uint64_t offset = 0;  // within the DirectoryTable
  std::uint64_t parentOffset = 0;
  std::uint64_t entryCount = 0;
  std::uint64_t firstEntryOffset = 0;
};

// A NameTable record as it lies in the block.
struct NameView {
  std::uint32_t units = 0;
  std::uint16_t sum = 0;
  const std::uint8_t* upper = nullptr;   // units * 4 bytes
  const std::uint8_t* stored = nullptr;  // units * 4 bytes
};

// The search key of one path component.
struct NameRecord {
  std::string name;         // upper-cased, zero-padded to units * 4 bytes
  std::uint16_t sum = 0;    // of the name's bytes, modulo 65,536
  std::uint32_t units = 0;  // byte length / 4 + 1
};

// Opens an archive file into a state that holds nothing yet. 0, or -1 when the
// file does not open, is no archive under either key, is of a version above 6
// or is damaged (block or tables outside the file).
int OpenArchiveFile(ArchiveState& state, std::u16string_view path);

// The open behind OpenArchiveFile and OpenArchiveMemory. The caller has set
// the source of a state that holds nothing else; the key, the header and the
// directory block (into ownedBlock) are read from it and checked, and the
// source's bytes are left as they are. 0, or -1 after CloseArchive.
int OpenArchiveSource(ArchiveState& state);

// Releases what the state holds (an image in memory is scrambled back) and
// empties it. 0.
int CloseArchive(ArchiveState& state);

// Empties a state without looking at what it holds. 0.
int ClearArchiveState(ArchiveState& state);

// Whether a stored entry is LZ-packed.
bool IsPackedEntry(const ArchiveState& state, const FileEntry& entry);
// Bytes that an entry occupies in the archive.
std::uint64_t StoredSize(const ArchiveState& state, const FileEntry& entry);
// Key position of the stored byte `index` of an entry.
std::uint64_t EntryKeyPosition(const ArchiveState& state, const FileEntry& entry, std::uint64_t index);

// Block readers: false when the record does not lie wholly inside the block.
bool ReadDirectoryEntry(const ArchiveState& state, std::uint64_t offset, DirectoryEntry& out);
bool ReadFileEntry(const ArchiveState& state, std::uint64_t offset, FileEntry& out);
bool ReadNameEntry(const ArchiveState& state, std::uint64_t nameOffset, NameView& out);
// The i-th FileEntry of a directory.
bool ReadDirectoryMember(const ArchiveState& state, const DirectoryEntry& dir, std::uint64_t i, FileEntry& out);
// True for the root's parent mark (all ones).
bool IsRootDirectory(const ArchiveState& state, const DirectoryEntry& dir);

// Builds the search key of the component at the start of `text` (up to its
// end, a NUL, '\' or '/'); its byte length goes to `length` when given. 0.
int MakeNameRecord(const ArchiveState& state, NameRecord& record, std::string_view text, std::size_t* length);
bool NameMatches(const NameRecord& record, const NameView& name);

// Moves `currentDirectory` into the subdirectory of that name: 0, or -1.
int FindSubDirectory(ArchiveState& state, const NameRecord& record);

// Changes `currentDirectory` along a path ("." "\" "/" ".." or components).
// On failure it goes back when `restoreOnFailure` is 1, else stays where the
// walk stopped. `lastRecord` receives the last component handled.
int ChangeArchiveDir(ArchiveState& state, std::string_view path, int restoreOnFailure, NameRecord* lastRecord);

// The same walk on a directory cursor of its own, leaving the state alone.
int ChangeArchiveDirFrom(const ArchiveState& state, std::uint64_t& cursor, std::string_view path,
                         int restoreOnFailure, NameRecord* lastRecord);

// The file at `path` from `currentDirectory`, or nothing. FindFileEntry32
// serves versions 0 to 5, FindFileEntry64 version 6; FindFileEntry picks.
std::optional<FileEntry> FindFileEntry32(const ArchiveState& state, std::string_view path);
std::optional<FileEntry> FindFileEntry64(const ArchiveState& state, std::string_view path);
std::optional<FileEntry> FindFileEntry(const ArchiveState& state, std::string_view path);

// Chooses the code page of an archive's names from its header: the header's
// own when it is one that archives may name, else the kit's (932).
int ChooseArchiveCodePage(const ArchiveHeader& header);

// The widest header (version 6).
inline constexpr std::size_t kWideArchiveHeaderSize = 48;
// Header bytes of a version: 24 (0 to 3), 28 (4 and 5) or 48 (6).
std::size_t ArchiveHeaderSize(std::uint16_t version);
// Reads the fields of an unscrambled header of `size` bytes.
void ParseArchiveHeader(const std::uint8_t* raw, std::size_t size, ArchiveHeader& header);
// Points the tables into the block and the current directory at the root;
// false when they do not lie inside the block.
bool SetArchiveTables(ArchiveState& state);

}  // namespace orvo::archive
