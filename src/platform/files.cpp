#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/directory_listings.h"
#include "platform/path_walk.h"

namespace orvo::platform {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string withSlashes(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// The descriptor when it is a regular file (its size in `size`); anything
// else is closed and -1 returned.
int regularOnly(int fd, off_t* size) {
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (size) *size = st.st_size;
  return fd;
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK;

// resolveUtf8Path without its first look at the name as written.
std::string resolveByWalking(const std::string& path, bool* missing) {
  PathWalk walk(path[0] == '/');
  std::size_t pos = path[0] == '/' ? 1 : 0;
  for (std::size_t slash; (slash = path.find('/', pos)) != std::string::npos; pos = slash + 1) {
    walk.enter(std::string_view(path).substr(pos, slash - pos));
  }
  const std::string last = path.substr(pos);
  if (last.empty() || last == "." || last == "..") return walk.directory() + last;
  std::string spelled;
  const bool found = walk.find(last, spelled);
  if (missing) *missing = !found;
  return walk.directory() + (found ? spelled : last);
}

}  // namespace

std::string resolvePath(std::string_view sjisName) { return resolveUtf8Path(sjisToUtf8(sjisName)); }

std::string resolveUtf8Path(std::string_view utf8Name, bool* missing) {
  const std::string path = withSlashes(utf8Name);
  if (missing) *missing = false;
  if (path.empty()) return path;
  DirectoryListings look;  // the same look for the name as written and the walk
  // Kept listings answer an absolute path faster than the file system would.
  if ((path[0] != '/' || !look.keepsListings()) && exists(path)) return path;
  return resolveByWalking(path, missing);
}

int keepRegularFile(int fd, off_t* size, int statusFlags) {
  if (regularOnly(fd, size) < 0) return -1;
  if ((statusFlags == -1 && (statusFlags = ::fcntl(fd, F_GETFL)) == -1) ||
      ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) == -1) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int openRegularFile(const std::string& linuxPath, off_t* size) {
  if (linuxPath.empty()) return -1;
  return keepRegularFile(::open(linuxPath.c_str(), kReadFlags | O_CLOEXEC), size, kReadFlags);
}

int openNamedFileForPread(std::string_view utf8Name, off_t* size) {
  const std::string path = withSlashes(utf8Name);
  if (path.empty()) return -1;
  DirectoryListings look;
  // A relative name spelled exactly as on disk opens at the first try, where
  // resolving it would first have looked whether it exists.
  if (path[0] != '/' || !look.keepsListings()) {
    int fd = ::open(path.c_str(), kReadFlags | O_CLOEXEC);
    if (fd >= 0) return regularOnly(fd, size);
  }
  bool missing = false;
  const std::string linuxPath = resolveByWalking(path, &missing);
  if (missing) return -1;
  return regularOnly(::open(linuxPath.c_str(), kReadFlags | O_CLOEXEC), size);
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
