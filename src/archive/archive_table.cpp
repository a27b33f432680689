// The table of open archives, the cache of the last one found, and the walk
// along a path that finds them.
#include <array>
#include <new>

#include "archive/archive_lookup.h"
#include "archive/archive_text.h"
#include "archive/extension.h"
#include "platform/path_walk.h"
#include "platform/utf16.h"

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

int AcquireArchive(std::u16string_view archivePath, int hint, bool onDisk) {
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
  if (!onDisk) return -1;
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
    // The directories are resolved once, level by level, and each level's
    // archive is looked for in the directory its parent resolved to: a path
    // costs one walk, however deep it is.
    platform::PathWalk walk(i > 0);
    if (i == 2) walk.enter("");  // between the two separators of a network path
    const std::u16string suffix = u"." + ArchiveExtension();
    const std::string suffixUtf8 = platform::utf16ToUtf8(suffix);
    // An extension with a separator names a file in another directory: only
    // an open can tell whether it is there.
    const bool suffixLeavesTheDirectory = suffixUtf8.find_first_of("/\\") != std::string::npos;
    while (true) {
      std::size_t end = i;
      while (end < absolute.size() && !isSeparator(absolute[end])) ++end;
      if (end == absolute.size() || end == i) return -1;  // the file name, or an empty component
      const std::string component = platform::utf16ToUtf8(std::u16string_view(absolute).substr(i, end - i));
      std::string spelled;
      const bool onDisk = suffixLeavesTheDirectory || walk.find(component + suffixUtf8, spelled);
      prefix.append(absolute, i, end - i);
      const std::size_t prefixLength = prefix.size();
      prefix += suffix;
      slot = AcquireArchive(prefix, -1, onDisk);
      if (slot >= 0) {
        lookupCache.archivePath = std::move(prefix);
        lookupCache.prefixLength = prefixLength;
        lookupCache.archiveIndex = slot;
        restStart = end + 1;
        break;
      }
      prefix.resize(prefixLength);
      prefix += u'\\';
      walk.enter(component);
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
