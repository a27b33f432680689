// The table of open archives, the cache of the last one found, and the walk
// along a path that finds them.
#include <array>
#include <new>

#include "archive/archive_lookup.h"
#include "archive/archive_text.h"
#include "archive/extension.h"

namespace orvo::archive {
namespace {

struct LookupCache {
  std::u16string archivePath;   // the archive file's path with its extension
  std::size_t prefixLength = 0; // UTF-16 units of the directory it stands for; 0: empty
  int archiveIndex = -1;
};

std::array<std::unique_ptr<ArchiveRecord>, kArchiveTableSize> archiveTable;
int archiveCount = 0;
LookupCache lookupCache;

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

}  // namespace

std::recursive_mutex& LayerLock() {
  static std::recursive_mutex lock;
  return lock;
}

ArchiveRecord* ArchiveAt(int archiveIndex) {
  if (archiveIndex < 0 || archiveIndex >= kArchiveTableSize) return nullptr;
  return archiveTable[static_cast<std::size_t>(archiveIndex)].get();
}

int OpenArchiveCount() { return archiveCount; }

void ReleaseArchive(int archiveIndex) {
  ArchiveRecord* record = ArchiveAt(archiveIndex);
  if (record && record->referenceCount > 0) --record->referenceCount;
}

int SweepUnusedArchives() {
  const int count = archiveCount;
  int seen = 0;
  for (int i = 0; i < kArchiveTableSize && seen < count; ++i) {
    auto& slot = archiveTable[static_cast<std::size_t>(i)];
    if (!slot) continue;
    ++seen;
    if (slot->referenceCount <= 0) {
      CloseArchive(slot->state);
      slot.reset();
      --archiveCount;
    }
  }
  return seen;
}

void ClearLookupCache() { lookupCache = LookupCache{}; }

int AcquireArchive(std::u16string_view archivePath, int hint) {
  if (ArchiveRecord* record = ArchiveAt(hint); record && record->path == archivePath) {
    ++record->referenceCount;
    return hint;
  }
  int seen = 0;
  int lastEmpty = -1;
  for (int i = 0; i < kArchiveTableSize && seen < archiveCount; ++i) {
    ArchiveRecord* record = archiveTable[static_cast<std::size_t>(i)].get();
    if (!record) {
      lastEmpty = i;
      continue;
    }
    ++seen;
    if (record->path == archivePath) {
      ++record->referenceCount;
      return i;
    }
  }
  if (archiveCount >= kArchiveTableSize) {
    SweepUnusedArchives();
    if (archiveCount >= kArchiveTableSize) return -1;
  }
  int slot = lastEmpty;
  if (slot < 0 || archiveTable[static_cast<std::size_t>(slot)]) {
    slot = 0;
    while (archiveTable[static_cast<std::size_t>(slot)]) ++slot;
  }
  std::unique_ptr<ArchiveRecord> record(new (std::nothrow) ArchiveRecord);
  if (!record) return -1;
  if (OpenArchiveFile(record->state, archivePath) != 0) return -1;
  record->referenceCount = 1;
  record->path.assign(archivePath);
  archiveTable[static_cast<std::size_t>(slot)] = std::move(record);
  ++archiveCount;
  return slot;
}

int FindArchiveForPath(const char16_t* path, int* archiveIndex, std::string* entryName) {
  std::u16string absolute;
  MakeAbsolutePath(path, absolute);
  int slot = -1;
  std::size_t restStart = 0;
  const std::size_t cached = lookupCache.prefixLength;
  if (cached != 0 && absolute.size() > cached && isSeparator(absolute[cached]) &&
      absolute.compare(0, cached, lookupCache.archivePath, 0, cached) == 0) {
    slot = AcquireArchive(lookupCache.archivePath, lookupCache.archiveIndex);
    if (slot < 0) return -1;
    restStart = cached + 1;
  } else {
    // Outermost directory first. A network path's "\\" and the POSIX root's
    // "\" stand for no archive themselves.
    std::u16string prefix;
    std::size_t i = 0;
    if (absolute.size() >= 2 && absolute[0] == u'\\' && absolute[1] == u'\\') {
      prefix = u"\\\\";
      i = 2;
    } else if (!absolute.empty() && absolute[0] == u'\\') {
      prefix = u"\\";
      i = 1;
    }
    const std::u16string extension = ArchiveExtension();
    while (true) {
      std::size_t end = i;
      while (end < absolute.size() && !isSeparator(absolute[end])) ++end;
      if (end == absolute.size() || end == i) return -1;  // the file name, or an empty component
      prefix.append(absolute, i, end - i);
      std::u16string candidate = prefix + u"." + extension;
      slot = AcquireArchive(candidate, -1);
      if (slot >= 0) {
        lookupCache.archivePath = std::move(candidate);
        lookupCache.prefixLength = prefix.size();
        lookupCache.archiveIndex = slot;
        restStart = end + 1;
        break;
      }
      prefix += u'\\';
      i = end + 1;
    }
  }
  *archiveIndex = slot;
  if (entryName) {
    const ArchiveRecord* record = ArchiveAt(slot);
    if (!Utf16ToArchiveText(std::u16string_view(absolute).substr(restStart), record->state.codePage, *entryName)) {
      return -2;
    }
  }
  return 0;
}

}  // namespace orvo::archive
