// The table of open files and the per-handle operations. Open and close hold
// the layer lock; tell, seek, read, end-of-file and ready check do not: one
// open file is used by one thread at a time.
#include <array>
#include <atomic>
#include <new>

#include "archive/archive_lookup.h"
#include "archive/file_layer.h"
#include "platform/current_dir.h"
#include "platform/directory_listings.h"
#include "platform/kit_log.h"
#include "platform/plain_file.h"

namespace orvo::archive {
namespace {

std::array<std::atomic<OpenFileRecord*>, kOpenFileTableSize> openFileTable{};
int openFileCount = 0;
std::uint32_t lowestFreeSlot = 0;  // no slot below it is empty
bool layerInitialised = false;

// The record of a handle, or null: a handle is a slot with the top four bits
// set, so 0 (a failed open) and stray numbers select nothing.
OpenFileRecord* recordOf(std::uint32_t handle) {
  if ((handle & kHandleMark) != kHandleMark) return nullptr;
  std::uint32_t slot = handle & ~kHandleMark;
  if (slot >= kOpenFileTableSize) return nullptr;
  return openFileTable[slot].load(std::memory_order_acquire);
}

// A run of the layer starts and ends with no unused archive open. Paths are
// made absolute against the directory where the run found the process.
void startOrEndRun(bool starting) {
  SweepUnusedArchives();
  platform::forgetCurrentDirectory();
  layerInitialised = starting;
}

}  // namespace

int InitArchiveFileLayer() {
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  if (layerInitialised) return -1;
  startOrEndRun(true);
  return 0;
}

int TermArchiveFileLayer() {
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  if (!layerInitialised) return -1;
  startOrEndRun(false);
  return 0;
}

int OpenFileCount() {
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  return openFileCount;
}

std::uint32_t ArchiveFileOpen(const char16_t* path, int useCache, int, int async) {
  if (!path) return 0;  // names no file
  const char* failure = nullptr;
  std::uint32_t handle = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(LayerLock());
    if (!layerInitialised) startOrEndRun(true);
    std::uint32_t slot = lowestFreeSlot;
    while (slot < kOpenFileTableSize && openFileTable[slot].load(std::memory_order_relaxed)) ++slot;
    if (openFileCount >= kOpenFileTableSize || slot >= kOpenFileTableSize) {
      failure = "同時に開けるファイルの数が限界を超えました\n";
    } else if (auto* record = new (std::nothrow) OpenFileRecord) {
      std::string entryName;
      // Every archive the path could stand for, then the plain file, are
      // looked for in one state of the directories.
      platform::DirectoryListings listings;
      int found = FindArchiveForPath(path, &record->archiveIndex, &entryName);
      bool opened;
      if (found == -1) {
        record->kind = 0;
        record->plainHandle = platform::plainOpen(path, useCache, 1, async);
        opened = record->plainHandle != nullptr;
      } else {
        // Found in an archive: the entry or nothing, never the plain file.
        record->kind = 1;
        ArchiveRecord* archive = ArchiveAt(record->archiveIndex);
        opened = found == 0 && OpenArchiveEntry(record->stream, archive->state, entryName, async) == 0;
        if (!opened) ReleaseArchive(record->archiveIndex);
      }
      if (opened) {
        openFileTable[slot].store(record, std::memory_order_release);
        ++openFileCount;
        lowestFreeSlot = slot + 1;
        handle = slot | kHandleMark;
      } else {
        delete record;
      }
    } else {
      failure = "ファイルの情報を格納するメモリの確保に失敗しました\n";
    }
  }
  if (failure) platform::writeKitLog(failure);
  return handle;
}

int ArchiveFileClose(std::uint32_t handle) {
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) {
    platform::plainClose(record->plainHandle);
    record->plainHandle = nullptr;
  } else {
    ReleaseArchive(record->archiveIndex);
    CloseArchiveEntry(record->stream);
  }
  std::uint32_t slot = handle & ~kHandleMark;
  openFileTable[slot].store(nullptr, std::memory_order_release);
  if (slot < lowestFreeSlot) lowestFreeSlot = slot;
  delete record;
  --openFileCount;
  return 0;
}

std::int64_t ArchiveFileTell(std::uint32_t handle) {
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) return platform::plainTell(record->plainHandle);
  return TellArchiveEntry(record->stream);
}

int ArchiveFileSeek(std::uint32_t handle, std::int64_t offset, int origin) {
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) return platform::plainSeek(record->plainHandle, offset, origin);
  SeekArchiveEntry(record->stream, offset, origin);
  return 0;
}

std::int64_t ArchiveFileRead(void* buffer, std::uint32_t elementSize, std::uint32_t elementCount,
                             std::uint32_t handle) {
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) {
    return static_cast<std::int64_t>(platform::plainRead(buffer, elementSize, elementCount, record->plainHandle));
  }
  // Nothing is read for elements of no size; the byte count is taken whole
  // (not wrapped to 32 bits), as the caller's buffer holds it.
  if (elementSize == 0 || elementCount == 0) return 0;
  std::uint64_t bytes = std::uint64_t{elementSize} * elementCount;
  std::uint64_t got = ReadArchiveEntry(record->stream, buffer, bytes);
  return static_cast<std::int64_t>(got / elementSize);
}

int ArchiveFileEof(std::uint32_t handle) {
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) return platform::plainEof(record->plainHandle);
  return ArchiveEntryEof(record->stream);
}

int ArchiveFileCheckReady(std::uint32_t handle) {
  OpenFileRecord* record = recordOf(handle);
  if (!record) return -1;
  if (record->kind == 0) return platform::plainCheckReady(record->plainHandle);
  return CheckArchiveEntryReady(record->stream);
}

}  // namespace orvo::archive
