#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/codepage.h"
#include "platform/directory_listings.h"

namespace orvo::platform {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string resolvePath(std::string_view sjisName) { return resolveUtf8Path(sjisToUtf8(sjisName)); }

std::string resolveUtf8Path(std::string_view utf8Name, bool* missing) {
  std::string path(utf8Name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (missing) *missing = false;
  if (path.empty()) return path;
  DirectoryListings listings;
  // Kept listings answer an absolute path faster than the file system would.
  if ((path[0] != '/' || !listings.keepsListings()) && exists(path)) return path;

  std::string resolved;
  size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    std::string spelled;
    if (!part.empty() && part != "." && part != "..") {
      bool found = listings.spelling(resolved, part, spelled);
      if (found) part = std::move(spelled);
      if (missing) *missing = !found && slash == path.size();
    }
    resolved += part;
    if (slash < path.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

int keepRegularFile(int fd, off_t* size, int statusFlags) {
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      (statusFlags == -1 && (statusFlags = ::fcntl(fd, F_GETFL)) == -1) ||
      ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) == -1) {
    ::close(fd);
    return -1;
  }
  if (size) *size = st.st_size;
  return fd;
}

int openRegularFile(const std::string& linuxPath, off_t* size) {
  if (linuxPath.empty()) return -1;
  constexpr int kStatusFlags = O_RDONLY | O_NONBLOCK;
  return keepRegularFile(::open(linuxPath.c_str(), kStatusFlags | O_CLOEXEC), size, kStatusFlags);
}

std::FILE* openForReading(std::string_view sjisName) {
  int fd = openRegularFile(resolvePath(sjisName));
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

bool readWholeFile(std::string_view sjisName, std::string& out) {
  std::FILE* f = openForReading(sjisName);
  if (!f) return false;
  out.clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace orvo::platform
