#pragma once
// Searches of a plain directory by a wildcard pattern, the way Windows lists
// them: '*' and '?' match ignoring letter case, "*.*" matches every name, and
// "." and ".." come first.
#include <cstdint>

namespace orvo::platform {

// One match of a search.
struct FindInfo {
  char16_t name[260];      // NUL-terminated
  int isDirectory;         // 1 for a directory
  std::uint64_t size;      // bytes; 0 for a directory
  int creationTime[6];     // local year, month, day, hour, minute, second
  int lastWriteTime[6];
};

// path: a directory and a pattern as its last component (UTF-16, '\' or '/').
// A search handle with the first match in `info`, or -1 when nothing matches.
std::intptr_t plainFindFirst(const char16_t* path, FindInfo* info);

// 0 with the next match, -1 when there is none.
int plainFindNext(std::intptr_t handle, FindInfo* info);

// Ends the search; 0.
int plainFindClose(std::intptr_t handle);

}  // namespace orvo::platform
