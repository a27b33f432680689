#pragma once
// Wildcard searches of a directory inside an archive.
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_format.h"
#include "platform/plain_find.h"

namespace orvo::archive {

// One search in an archive. The candidates of a directory are "." (index 0),
// ".." (index 1, not in the root), then its entries in table order.
struct ArchiveFindRecord {
  const ArchiveState* state = nullptr;
  std::string pattern;             // in the archive's code page, upper-cased
  std::uint64_t directory = 0;     // the DirectoryEntry searched
  std::uint64_t nextIndex = 0;     // the candidate where the next search starts
};

// 0 when `name` matches `pattern`, else -1, character by character in the
// archive's code page: '*' skips to the first occurrence of the pattern's next
// character (taken literally, even '?'), without backtracking; '?' passes one
// character; the match succeeds as soon as either text is used up.
int MatchWildcard(const ArchiveState& state, std::string_view name, std::string_view pattern);

// Cuts `path` at its last '\', '/' or ':' into the directory part before it and
// the last component after it (the whole path when there is none). 0.
int SplitArchivePath(const ArchiveState& state, std::string_view path, std::string& lastComponent,
                     std::string& directoryPart);

// Starts a search for `path` (a directory part and a pattern); the record with
// the first match in `info`, or null when nothing matches or the directory
// does not exist. The archive's currentDirectory is left as it was.
ArchiveFindRecord* FindFirstInArchive(const ArchiveState& state, std::string_view path, platform::FindInfo* info);

// The next match from `nextIndex` on: 0 with `nextIndex` at it, or -1 with
// `nextIndex` at the number of candidates. `info` may be null.
int FindMatchInArchive(ArchiveFindRecord& record, platform::FindInfo* info);

}  // namespace orvo::archive
