#pragma once
// Which archive a path lies in. For a path, the directories along its absolute
// form are tried outermost first: the archive that stands for a directory D is
// the file "D.<extension>". Archives found stay open in the ArchiveTable,
// shared by reference counts, until a sweep closes those no one uses; the
// LookupCache remembers the last one found so that further paths under its
// directory skip the walk.
//
// Paths are UTF-16. Absolute paths take the Windows forms ("C:\DIR",
// "\\SERVER\SHARE", drive-relative "\DIR") and, when the current directory is
// a POSIX one, POSIX paths: "\" stands for "/", the root itself is no archive.
//
// The table, the counts and the cache are guarded by LayerLock().
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "archive/archive_format.h"

namespace orvo::archive {

inline constexpr int kArchiveTableSize = 4096;

struct ArchiveRecord {
  int referenceCount = 0;  // open files and searches that use the archive
  ArchiveState state;
  std::u16string path;     // exactly as it was opened (absolute, with extension)
};

// The re-entrant lock of the archive layer.
std::recursive_mutex& LayerLock();

// 0 when the path lies in an archive: its ArchiveTable slot goes to
// `archiveIndex` with one reference counted for the caller, and the rest of
// the path, in the archive's code page, to `entryName` when given. -1 when it
// lies in none. -2 when it lies in one but the rest has no form in the
// archive's code page (the reference is counted all the same).
int FindArchiveForPath(const char16_t* path, int* archiveIndex, std::string* entryName);

// The slot of the archive at `archivePath`, opened when it is not yet, with
// its reference count raised; -1 when it does not open or the table is full
// of archives in use. `hint` is a slot to try first (-1: none). With
// `onDisk` false the file is known to be missing: only the table can hold it.
int AcquireArchive(std::u16string_view archivePath, int hint, bool onDisk = true);

// Gives back one reference (never below 0).
void ReleaseArchive(int archiveIndex);

// The record in a slot, or null.
ArchiveRecord* ArchiveAt(int archiveIndex);

// The number of open archives.
int OpenArchiveCount();

// Closes every archive whose reference count is 0; returns the number of
// occupied slots visited.
int SweepUnusedArchives();

// Forgets the last archive found (a fresh start for tests).
void ClearLookupCache();

// The absolute, upper-cased ('a' to 'z' only), backslash-separated form of a
// path against the current directory. 0.
int MakeAbsolutePath(const char16_t* path, std::u16string& result);

}  // namespace orvo::archive
