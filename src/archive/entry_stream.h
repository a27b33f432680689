#pragma once
// One open file inside an archive file. An unpacked entry is read from the
// archive piece by piece and unscrambled at each read; a packed one is read,
// unscrambled and decoded whole when it opens, and reads copy from memory.
#include <cstdint>
#include <memory>
#include <string_view>

#include "archive/archive_format.h"

namespace orvo::archive {

struct EntryStream {
  ArchiveState* state = nullptr;
  FileEntry entry;
  bool packedEntry = false;
  std::uint64_t size = 0;  // the content's size: dataSize, or 0 once it could not be decoded
  std::unique_ptr<std::uint8_t[]> decoded;  // a packed entry's content
  std::unique_ptr<std::uint8_t[]> packed;   // its stored bytes while they wait to be decoded
  platform::PlainFile* fileHandle = nullptr;  // the stream's own handle on the archive file
  int atEnd = 0;           // 1 after a read was attempted at the end
  std::uint64_t position = 0;
  int async = 0;
  int pendingStep = 0;     // 0 none, 1 packed bytes to decode, 2 a read to unscramble
  std::uint64_t pendingOffset = 0;
  std::uint8_t* pendingDestination = nullptr;
  std::uint64_t pendingSize = 0;
};

// Opens the file `name` (in the archive's code page). 0, or -1 when it is no
// file of the archive, when its bytes do not lie inside the archive file, or
// when a packed entry's data is damaged.
int OpenArchiveEntry(EntryStream& stream, ArchiveState& state, std::string_view name, int async);

// Reads up to `size` bytes; the number read (0 at the end).
std::uint64_t ReadArchiveEntry(EntryStream& stream, void* destination, std::uint64_t size);

// origin 0 from the start, 1 from the position, 2 from the end (others count
// as 0); the position is clamped to 0..size. 0.
int SeekArchiveEntry(EntryStream& stream, std::int64_t offset, int origin);

std::int64_t TellArchiveEntry(EntryStream& stream);

// -1 once a read has returned 0 at the end (until a seek), else 0.
int ArchiveEntryEof(EntryStream& stream);

// 1 when nothing is pending (finishing what was), 0 while a read still runs.
int CheckArchiveEntryReady(EntryStream& stream);

int CloseArchiveEntry(EntryStream& stream);

}  // namespace orvo::archive
