// Absolute forms of paths, the way the archive lookup compares them.
#include "archive/archive_lookup.h"
#include "platform/current_dir.h"
#include "platform/utf16.h"

namespace orvo::archive {
namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

void upperCase(std::u16string& text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
}

bool isDrive(std::u16string_view dir) { return dir.size() >= 2 && dir[1] == u':'; }
bool isNetwork(std::u16string_view dir) { return dir.size() >= 2 && dir[0] == u'\\' && dir[1] == u'\\'; }

// What a path that starts with one separator is relative to: the drive of a
// drive directory, the share of a network one, the root ("") of a POSIX one.
std::u16string rootOf(const std::u16string& dir) {
  if (isDrive(dir)) return dir.substr(0, 2);
  if (isNetwork(dir)) {
    std::size_t server = dir.find(u'\\', 2);
    if (server == std::u16string::npos) return dir;
    std::size_t share = dir.find(u'\\', server + 1);
    return share == std::u16string::npos ? dir : dir.substr(0, share);
  }
  return std::u16string();
}

// ".." takes the last component off, never a drive ("C:") nor the server
// of a network path, and nothing off the POSIX root.
void dropLastComponent(std::u16string& result) {
  if (result.empty() || result.back() == u':') return;
  std::size_t cut = result.rfind(u'\\');
  if (cut == std::u16string::npos) return;
  if (isNetwork(result) && cut < 2) return;
  if (isNetwork(result) && result.find(u'\\', 2) == std::u16string::npos) return;
  result.resize(cut);
}

}  // namespace

int MakeAbsolutePath(const char16_t* path, std::u16string& result) {
  std::u16string cwd = platform::currentDirectory();
  upperCase(cwd);
  for (char16_t& c : cwd) {
    if (c == u'/') c = u'\\';
  }
  if (!path) {
    result = cwd;
    return 0;
  }
  std::u16string_view p(path, platform::utf16Length(path));
  std::size_t i = 0;
  if (p.size() >= 2 && isSeparator(p[0]) && p[0] == p[1]) {
    result.assign(1, u'\\');
    i = 2;
  } else if (!p.empty() && isSeparator(p[0])) {
    result = rootOf(cwd);
    i = 1;
  } else if (p.size() >= 2 && p[1] == u':') {
    result.assign(1, p[0] >= u'a' && p[0] <= u'z' ? static_cast<char16_t>(p[0] - 32) : p[0]);
    result += u':';
    i = 2;
    if (i < p.size() && p[i] == u'\\') ++i;
  } else {
    result = cwd;
    while (!result.empty() && result.back() == u'\\' && result.size() > rootOf(result).size()) result.pop_back();
  }

  while (i < p.size()) {
    std::size_t end = i;
    while (end < p.size() && !isSeparator(p[end])) ++end;
    std::u16string component(p.substr(i, end - i));
    upperCase(component);
    bool last = end == p.size();
    i = end + (last ? 0 : 1);
    if (component.empty()) continue;
    if (!last && component == u".") continue;
    if (!last && component == u"..") {
      dropLastComponent(result);
      continue;
    }
    result += u'\\';
    result += component;
  }
  return 0;
}

}  // namespace orvo::archive
