/*
 * Wildcard searches over an archive's directory tree, where a pattern such as "*.BIN" is matched
 * against the upper-cased stored names one archive character at a time, so multi-byte characters
 * are never split. FindFirstInArchive splits the path, upper-cases both parts, moves a private
 * cursor to the directory and keeps the pattern and position in an ArchiveFindRecord.
 * FindMatchInArchive then resumes from nextIndex. The caller must add one to nextIndex after each
 * match, so the next call starts past it.
 */
#include "archive/wildcard.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "archive/archive_text.h"
#include "platform/file_time.h"

namespace orvo::archive {
namespace {

bool sameChar(std::string_view a, std::size_t pa, const ArchiveChar& ca, std::string_view b, std::size_t pb,
              const ArchiveChar& cb) {
  // Characters match only when their byte lengths and bytes are equal; no case folding is done
  // here.
  return ca.length == cb.length && a.compare(pa, ca.length, b, pb, cb.length) == 0;
}

std::string upperCased(int codePage, std::string_view text) {
  std::string out;
  for (std::size_t pos = 0;;) {
    ArchiveChar c = NextArchiveChar(codePage, text, pos);
    if (c.length == 0) return out;
    AppendUpperChar(codePage, text, pos, c, out);
    pos += c.length;
  }
}

// Candidates are "." and, outside the root, "..", then each member. A non-root directory with 3
// entries gives 5.
std::uint64_t candidateCount(bool root, const DirectoryEntry& dir) { return dir.entryCount + (root ? 1 : 2); }

// The info of a "." or ".." candidate.
void fillDots(const char16_t* name, platform::FindInfo* info) {
  std::memset(info, 0, sizeof *info);
  std::copy(name, name + std::char_traits<char16_t>::length(name), info->name);
  info->isDirectory = 1;
}

// The info of an entry; false when its stored name has no UTF-16 form or
// does not fit the info's name.
bool fillEntry(const ArchiveState& state, const FileEntry& entry, const NameView& name, platform::FindInfo* info) {
  // The stored name is read as name.units four-byte units and cut at its terminator.
  std::string_view stored(reinterpret_cast<const char*>(name.stored), std::size_t{name.units} * 4);
  std::u16string wide;
  if (!ArchiveTextToUtf16(UntilNul(state.codePage, stored), state.codePage, wide)) return false;
  // The size is compared with >= so that one element is left for the zeroed terminator.
  if (wide.size() >= sizeof info->name / sizeof info->name[0]) return false;
  std::memset(info, 0, sizeof *info);
  std::copy(wide.begin(), wide.end(), info->name);
  info->isDirectory = entry.isDirectory() ? 1 : 0;
  info->size = entry.dataSize;
  platform::fileTimeToLocal(entry.creationTime, info->creationTime);
  platform::fileTimeToLocal(entry.lastWriteTime, info->lastWriteTime);
  return true;
}

}  // namespace

// Returns 0 for a match and -1 for none. It returns 0 as soon as either the name or the pattern
// has no characters left.
int MatchWildcard(const ArchiveState& state, std::string_view name, std::string_view pattern) {
  const int cp = state.codePage;
  std::size_t n = 0, p = 0;
  while (true) {
    ArchiveChar cn = NextArchiveChar(cp, name, n);
    ArchiveChar cp_ = NextArchiveChar(cp, pattern, p);
    if (cn.length == 0 || cp_.length == 0) return 0;
    if (cp_.value == '*') {
      while (cp_.value == '*') {
        p += cp_.length;
        cp_ = NextArchiveChar(cp, pattern, p);
      }
      if (cp_.length == 0) return 0;
      // A star takes the shortest run of name characters up to the first one equal to the next
      // pattern character, and never goes back. With "*.TXT" against "A.TXT", it skips "A" and
      // stops at ".".
      while (!sameChar(name, n, cn, pattern, p, cp_)) {
        n += cn.length;
        cn = NextArchiveChar(cp, name, n);
        if (cn.length == 0) return -1;
      }
      n += cn.length;
      p += cp_.length;
    } else if (cp_.value == '?') {
      n += cn.length;
      p += cp_.length;
    } else if (sameChar(name, n, cn, pattern, p, cp_)) {
      n += cn.length;
      p += cp_.length;
    } else {
      return -1;
    }
  }
}

int SplitArchivePath(const ArchiveState& state, std::string_view path, std::string& lastComponent,
                     std::string& directoryPart) {
  std::size_t cut = std::string_view::npos, after = 0;
  std::size_t pos = 0;
  while (true) {
    ArchiveChar c = NextArchiveChar(state.codePage, path, pos);
    if (c.length == 0) break;
    // Only the last separator counts. For "SHADERS\A*.BIN" the directory part is "SHADERS" and the
    // last component is "A*.BIN"; with no separator the directory part is empty.
    if (c.value == '\\' || c.value == '/' || c.value == ':') {
      cut = pos;
      after = pos + c.length;
    }
    pos += c.length;
  }
  if (cut == std::string_view::npos) {
    lastComponent.assign(path.substr(0, pos));
    directoryPart.clear();
  } else {
    lastComponent.assign(path.substr(after, pos - after));
    directoryPart.assign(path.substr(0, cut));
  }
  return 0;
}

ArchiveFindRecord* FindFirstInArchive(const ArchiveState& state, std::string_view path, platform::FindInfo* info) {
  auto* record = new (std::nothrow) ArchiveFindRecord;
  if (!record) return nullptr;
  record->state = &state;
  std::string last, directoryPart;
  SplitArchivePath(state, path, last, directoryPart);
  // Both parts are upper-cased because the matching is done against each entry's upper-case name.
  last = upperCased(state.codePage, last);
  directoryPart = upperCased(state.codePage, directoryPart);
  // The walk runs on a cursor of its own: the archive's current directory is
  // never moved, so opens of its entries resolve as before.
  std::uint64_t cursor = state.currentDirectory;
  if (!directoryPart.empty() && ChangeArchiveDirFrom(state, cursor, directoryPart, 0, nullptr) != 0) {
    delete record;
    return nullptr;
  }
  record->directory = cursor;
  record->nextIndex = 0;
  record->pattern = std::move(last);
  if (FindMatchInArchive(*record, info) != 0) {
    delete record;
    return nullptr;
  }
  // The next search starts past the match just returned.
  ++record->nextIndex;
  return record;
}

int FindMatchInArchive(ArchiveFindRecord& record, platform::FindInfo* info) {
  const ArchiveState& state = *record.state;
  const int cp = state.codePage;
  std::string dot, dotDot;
  // The dot names are converted from code page 1252 so that they compare in the archive's code
  // page.
  ConvertArchiveText(".", 1252, cp, dot);
  ConvertArchiveText("..", 1252, cp, dotDot);
  DirectoryEntry dir;
  if (!ReadDirectoryEntry(state, record.directory, dir)) {
    // An unreadable directory resets the position and ends the search.
    record.nextIndex = 0;
    return -1;
  }
  const bool root = IsRootDirectory(state, dir);
  const std::uint64_t count = candidateCount(root, dir);
  const std::uint64_t firstEntry = root ? 1 : 2;
  for (std::uint64_t k = record.nextIndex; k < count; ++k) {
    if (k < firstEntry) {
      const bool isDot = k == 0;
      if (MatchWildcard(state, isDot ? dot : dotDot, record.pattern) != 0) continue;
      if (info) fillDots(isDot ? u"." : u"..", info);
      record.nextIndex = k;
      return 0;
    }
    FileEntry entry;
    NameView name;
    // An unreadable member ends the walk. An unreadable name or a name that cannot be filled skips
    // only that entry.
    if (!ReadDirectoryMember(state, dir, k - firstEntry, entry)) break;
    if (!ReadNameEntry(state, entry.nameOffset, name)) continue;
    std::string_view upper(reinterpret_cast<const char*>(name.upper), std::size_t{name.units} * 4);
    if (MatchWildcard(state, UntilNul(cp, upper), record.pattern) != 0) continue;
    if (info && !fillEntry(state, entry, name, info)) continue;
    // nextIndex is left at the match itself, and the caller adds one.
    record.nextIndex = k;
    return 0;
  }
  record.nextIndex = count;
  return -1;
}

}  // namespace orvo::archive
