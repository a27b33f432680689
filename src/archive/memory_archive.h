#pragma once
// Archives opened from bytes already in memory (the kit's built-in shader
// archives). The open unscrambles the caller's image in place so that every
// entry's bytes can be used where they lie; the close scrambles it back. The
// image stays the caller's: it must neither move nor be freed while open.
#include <cstdint>
#include <string_view>

#include "archive/archive_format.h"

namespace orvo::archive {

// Opens `size` bytes at `image`. 0, or -1 (state already open, no archive
// under either key, version above 6, or damaged: a table, block or entry
// outside the image); a failed open leaves the image as it was.
int OpenArchiveMemory(ArchiveState& state, void* image, std::uint64_t size);

// The image of an archive in memory; null for an archive file.
std::uint8_t* GetArchiveImage(const ArchiveState& state);

// Finds the file `name` (in code page `nameCodePage`). 0 with its offset in
// the image and its dataSize (for a packed entry the offset holds its LZ
// data), or -1 when it is no file of the archive; the outs are written only
// on success and only when given.
int LocateArchiveEntry(const ArchiveState& state, int nameCodePage, std::string_view name,
                       std::uint64_t* offset, std::uint64_t* size);

// CloseArchive, then an empty state. 0.
int CloseAndClearArchive(ArchiveState& state);

// XOR the stored bytes of every file under a directory in place (versions 5
// and 6 key them by their dataSize). -1 for an archive that is not in memory,
// else 0. UnscrambleTree32 acts on version 5 only, UnscrambleTree64 on 6.
int UnscrambleTree32(ArchiveState& state, std::uint64_t directory);
int UnscrambleTree64(ArchiveState& state, std::uint64_t directory);

// Scrambles an open image back, the reverse of the open, as CloseArchive does.
void RestoreArchiveImage(ArchiveState& state);

}  // namespace orvo::archive
