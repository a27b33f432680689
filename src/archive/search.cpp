// The search slots: a search whose directory lies in an archive runs over the
// archive's directory tree, any other goes to the plain directory search.
// They take the layer lock while they consult the lookup and the tables, so
// they stay consistent with opens and closes on other threads; a search keeps
// its archive referenced (and so never swept) until it is closed.
#include <new>
#include <unordered_set>

#include "archive/archive_lookup.h"
#include "archive/file_layer.h"
#include "archive/wildcard.h"

namespace orvo::archive {
namespace {

struct FindRecord {
  int kind = 0;  // 0 plain search, 1 search in an archive
  int archiveIndex = -1;
  std::intptr_t plainHandle = -1;
  ArchiveFindRecord* archiveFind = nullptr;
};

// Live searches: a handle that is not one of them is refused.
std::unordered_set<FindRecord*>& liveSearches() {
  static std::unordered_set<FindRecord*> live;
  return live;
}

FindRecord* searchOf(std::intptr_t handle) {
  auto* record = reinterpret_cast<FindRecord*>(handle);
  return liveSearches().count(record) ? record : nullptr;
}

}  // namespace

std::intptr_t ArchiveFileFindFirst(const char16_t* path, FindInfo* info) {
  if (!path) return -1;
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  auto* record = new (std::nothrow) FindRecord;
  if (!record) return -1;
  std::string entryName;
  int found = FindArchiveForPath(path, &record->archiveIndex, &entryName);
  bool started;
  if (found == -1) {
    record->kind = 0;
    record->plainHandle = platform::plainFindFirst(path, info);
    started = record->plainHandle != -1;
  } else {
    record->kind = 1;
    if (found == 0) record->archiveFind = FindFirstInArchive(ArchiveAt(record->archiveIndex)->state, entryName, info);
    started = record->archiveFind != nullptr;
    if (!started) ReleaseArchive(record->archiveIndex);
  }
  if (!started || !liveSearches().insert(record).second) {
    delete record;
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(record);
}

int ArchiveFileFindNext(std::intptr_t findHandle, FindInfo* info) {
  FindRecord* record;
  {
    std::lock_guard<std::recursive_mutex> hold(LayerLock());
    record = searchOf(findHandle);
  }
  if (!record) return -1;
  if (record->kind == 0) return platform::plainFindNext(record->plainHandle, info);
  if (FindMatchInArchive(*record->archiveFind, info) != 0) return -1;
  ++record->archiveFind->nextIndex;
  return 0;
}

int ArchiveFileFindClose(std::intptr_t findHandle) {
  std::lock_guard<std::recursive_mutex> hold(LayerLock());
  FindRecord* record = searchOf(findHandle);
  if (!record) return -1;
  liveSearches().erase(record);
  if (record->kind == 0) {
    platform::plainFindClose(record->plainHandle);
  } else {
    delete record->archiveFind;
    ReleaseArchive(record->archiveIndex);
  }
  delete record;
  return 0;
}

}  // namespace orvo::archive
