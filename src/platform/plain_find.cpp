/*
 * plainFindFirst splits the path at its last separator into a directory and a pattern. It lists
 * the directory once, keeps the matching names sorted with "." and ".." first, and hands out the
 * first one. The PlainSearch behind the returned handle then feeds plainFindNext until its names
 * run out, and plainFindClose frees it. Each name is stat-ed only when it is handed out.
 */
#include "platform/plain_find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/file_time.h"
#include "platform/files.h"
#include "platform/utf16.h"

namespace orvo::platform {
namespace {

struct PlainSearch {
  std::string directory;           // resolved Linux path
  std::vector<std::string> names;  // matches, in the order they are handed out
  std::size_t next = 0;
};

// Only ASCII letters are folded; bytes of other characters must match exactly.
unsigned char foldCase(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// Length of the UTF-8 character at s[i] (1 for a stray byte).
std::size_t charLength(const std::string& s, std::size_t i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  // The length is judged by the lead byte alone and clamped, so a truncated sequence at the end
  // never reads past the string.
  std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(len, s.size() - i);
}

// '*' any run of characters, '?' one character, others ignoring ASCII case.
bool globMatch(const std::string& name, const std::string& pattern) {
  // These two patterns match every name outright, including names without a dot.
  if (pattern == "*.*" || pattern == "*") return true;
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star's place in the pattern and in the name are remembered, and on a later mismatch
      // the star takes one more character. Example: name "ab.c", pattern "*.c": '.' fails against
      // 'a', then against 'b', then matches '.', and 'c' matches 'c'.
      starP = ++p;
      starN = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += charLength(name, n);
      ++p;
    } else if (p < pattern.size() &&
               foldCase(static_cast<unsigned char>(pattern[p])) ==
                   foldCase(static_cast<unsigned char>(name[n]))) {
      ++n;
      ++p;
    } else if (starP != std::string::npos) {
      starN += charLength(name, starN);
      n = starN;
      p = starP;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool fill(const PlainSearch& search, const std::string& name, FindInfo* info) {
  std::u16string wide = utf8ToUtf16(name);
  // A name that would not fit with its NUL is passed over rather than cut short.
  if (wide.size() >= sizeof info->name / sizeof info->name[0]) return false;
  std::memset(info, 0, sizeof *info);
  std::copy(wide.begin(), wide.end(), info->name);
  struct stat st;
  std::string full = search.directory + "/" + name;
  // When stat fails, the match is still handed out with only its name set and every other field
  // zero.
  if (::stat(full.c_str(), &st) != 0) return true;
  info->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
  info->size = info->isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
  // Linux keeps no creation time that every file system reports; the last
  // write stands in for it.
  std::uint64_t written = unixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  fileTimeToLocal(written, info->creationTime);
  fileTimeToLocal(written, info->lastWriteTime);
  return true;
}

int handOut(PlainSearch* search, FindInfo* info) {
  while (search->next < search->names.size()) {
    const std::string& name = search->names[search->next++];
    // A null info just takes the next name without stat-ing it; a name fill rejects is skipped,
    // and the loop tries the next.
    if (!info || fill(*search, name, info)) return 0;
  }
  return -1;
}

}  // namespace

std::intptr_t plainFindFirst(const char16_t* path, FindInfo* info) {
  if (!path) return -1;
  std::string text = utf16ToUtf8(std::u16string_view(path));
  std::replace(text.begin(), text.end(), '\\', '/');
  std::size_t slash = text.rfind('/');
  // No separator means the current directory, and a separator only at the front means the root.
  // Example: "data\*.bmp" gives directory "data" and pattern "*.bmp".
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
  std::string pattern = slash == std::string::npos ? text : text.substr(slash + 1);
  if (pattern.empty()) return -1;

  auto* search = new (std::nothrow) PlainSearch;
  if (!search) return -1;
  search->directory = resolveUtf8Path(directory);
  // A directory that cannot be opened yields no names, so the search fails below like one without
  // matches.
  if (DIR* d = ::opendir(search->directory.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (globMatch(e->d_name, pattern)) search->names.emplace_back(e->d_name);
    }
    ::closedir(d);
  }
  auto rank = [](const std::string& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
  // Names after the first two are ordered by byte value, not by folded case.
  std::sort(search->names.begin(), search->names.end(), [&](const std::string& a, const std::string& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
  });
  // A search that hands out nothing is freed here instead of being returned.
  if (handOut(search, info) != 0) {
    delete search;
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(search);
}

int plainFindNext(std::intptr_t handle, FindInfo* info) {
  // -1 and 0 are never live handles; plainFindFirst returns -1 for a failed search.
  if (handle == -1 || handle == 0) return -1;
  return handOut(reinterpret_cast<PlainSearch*>(handle), info);
}

int plainFindClose(std::intptr_t handle) {
  if (handle != -1 && handle != 0) delete reinterpret_cast<PlainSearch*>(handle);
  return 0;
}

}  // namespace orvo::platform
