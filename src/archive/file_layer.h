#pragma once
// The archive file layer: the twelve file operations that the kit's file
// access table holds by default. A path that lies in an archive (see
// archive_lookup.h) is served from that archive's entry and nothing else is
// tried; any other path goes to the plain file. Paths are UTF-16.
//
// Handles are OpenFileTable slots with the top four bits set; 0 means failure.
#include <cstdint>

#include "archive/entry_stream.h"
#include "platform/plain_find.h"

namespace orvo::archive {

inline constexpr int kOpenFileTableSize = 32768;
inline constexpr std::uint32_t kHandleMark = 0xF0000000u;
// Capacity in UTF-16 units (terminator included) of the buffer that
// ArchiveFileGetDir fills.
inline constexpr int kDirectoryBufferUnits = 1024;

using FindInfo = platform::FindInfo;

struct OpenFileRecord {
  int kind = 0;  // 0 plain file, 1 archive entry
  platform::PlainFile* plainHandle = nullptr;
  int archiveIndex = -1;
  EntryStream stream;
};

// -1 when already initialised; otherwise sweeps unused archives and marks the
// layer initialised; 0. The kit calls it as it starts.
int InitArchiveFileLayer();
// -1 when not initialised; otherwise sweeps unused archives and marks the
// layer uninitialised; 0. Open files stay open. The kit calls it as it ends.
int TermArchiveFileLayer();

// Slot 0. The block-read flag is ignored (a plain open always gets 1).
std::uint32_t ArchiveFileOpen(const char16_t* path, int useCache, int blockRead, int async);
// Slot 1: 0, or -1 for a handle that holds no open file.
int ArchiveFileClose(std::uint32_t handle);
// Slots 2 to 6: -1 for a handle that holds no open file.
std::int64_t ArchiveFileTell(std::uint32_t handle);
int ArchiveFileSeek(std::uint32_t handle, std::int64_t offset, int origin);
// Whole elements read; a partial element at the end is copied but not counted.
std::int64_t ArchiveFileRead(void* buffer, std::uint32_t elementSize, std::uint32_t elementCount,
                             std::uint32_t handle);
int ArchiveFileEof(std::uint32_t handle);
int ArchiveFileCheckReady(std::uint32_t handle);
// Slots 7 and 8: the process current directory; no archive is consulted. The
// buffer holds kDirectoryBufferUnits units. 0.
int ArchiveFileSetDir(const char16_t* directory);
int ArchiveFileGetDir(char16_t* buffer);
// Slots 9 to 11: wildcard searches (search.cpp).
std::intptr_t ArchiveFileFindFirst(const char16_t* path, FindInfo* info);
int ArchiveFileFindNext(std::intptr_t findHandle, FindInfo* info);
int ArchiveFileFindClose(std::intptr_t findHandle);

// The number of open files.
int OpenFileCount();

}  // namespace orvo::archive
