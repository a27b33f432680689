#pragma once
// Plain files opened for reading by UTF-16 paths named the Windows way ('\' or
// '/', any letter case). Each handle keeps its own position; reads complete
// before they return, so a handle is always ready.
#include <cstddef>
#include <cstdint>

namespace orvo::platform {

struct PlainFile;

// Opens an existing regular file. The use-cache, block-read and asynchronous
// flags are accepted for the caller's sake and change nothing here. Null when
// the file does not open.
PlainFile* plainOpen(const char16_t* path, int useCache, int blockRead, int async);

// A further handle on the file that `file` has open, with a position of its
// own (starting at 0). It stays valid after `file` is closed. Null on failure.
PlainFile* plainShare(PlainFile* file);

void plainClose(PlainFile* file);

std::int64_t plainTell(PlainFile* file);

// origin 0 from the start, 1 from the position, 2 from the end. 0, or -1 when
// the new position would be negative. Clears the end-of-file mark.
int plainSeek(PlainFile* file, std::int64_t offset, int origin);

// Reads up to size * count bytes, like fread: the result counts whole
// elements; the position moves past every byte read.
std::size_t plainRead(void* buffer, std::size_t size, std::size_t count, PlainFile* file);

// Reads up to `size` bytes at the position; the number of bytes read.
std::size_t plainReadBytes(void* buffer, std::size_t size, PlainFile* file);

// Non-zero once a read came up short at the end of the file.
int plainEof(PlainFile* file);

// 1: no read is pending.
int plainCheckReady(PlainFile* file);

// The file's size when it was opened.
std::uint64_t plainSize(PlainFile* file);

}  // namespace orvo::platform
