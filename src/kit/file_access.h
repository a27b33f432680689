#pragma once
// The kit's file access table: the twelve file operations through which the
// kit opens every file it reads for a script (images, sounds, models). Its
// default entries are the archive layer's, so archives serve those files; the
// table is filled from program load on.
#include <cstdint>

#include "platform/plain_find.h"

namespace orvo {

using FindInfo = platform::FindInfo;

struct FileAccessTable {
  // 0: a handle, 0 on failure. Path UTF-16; use-cache, block-read and
  // asynchronous flags.
  std::uint32_t (*open)(const char16_t* path, int useCache, int blockRead, int async);
  // 1: 0, or -1 for a handle that holds no open file.
  int (*close)(std::uint32_t handle);
  // 2: position, or -1.
  std::int64_t (*tell)(std::uint32_t handle);
  // 3: origin 0 start, 1 position, 2 end.
  int (*seek)(std::uint32_t handle, std::int64_t offset, int origin);
  // 4: whole elements read, or -1.
  std::int64_t (*read)(void* buffer, std::uint32_t elementSize, std::uint32_t elementCount, std::uint32_t handle);
  // 5: non-zero at the end of the file (-1 for an archive entry).
  int (*eof)(std::uint32_t handle);
  // 6: 1 when no read is pending.
  int (*checkReady)(std::uint32_t handle);
  // 7 and 8: the process current directory (the buffer holds 1,024 units).
  int (*setDir)(const char16_t* directory);
  int (*getDir)(char16_t* buffer);
  // 9 to 11: wildcard searches; find first gives a search handle or -1.
  std::intptr_t (*findFirst)(const char16_t* path, FindInfo* info);
  int (*findNext)(std::intptr_t search, FindInfo* info);
  int (*findClose)(std::intptr_t search);
};

// The archive layer's twelve operations.
const FileAccessTable& defaultFileAccessTable();

// The table in use; the kit calls through it.
FileAccessTable& fileAccessTable();

// Puts the default entries back.
void restoreDefaultFileAccessTable();

// Capacity in UTF-16 units, terminator included, of the buffer that getDir fills.
inline constexpr int kFileDirectoryUnits = 1024;

// The archive layer behind the default entries runs from the kit's start to
// its end; opens before the start work as well (it starts itself on the first).
void startArchiveLayer();
void endArchiveLayer();

// The extension of archive file names, in the kit's character code page
// (932); null or empty means the built-in "ARC". Returns 0.
int useArchiveExtension(const char* text);

}  // namespace orvo
