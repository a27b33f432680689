#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/codepage.h"

namespace orvo::platform {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool equalsIgnoringAsciiCase(const char* a, const std::string& b) {
  size_t n = std::strlen(a);
  if (n != b.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The entry of `dir` whose name matches `name` ignoring case, or `name`.
std::string matchInDirectory(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    if (equalsIgnoringAsciiCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string resolvePath(std::string_view sjisName) { return resolveUtf8Path(sjisToUtf8(sjisName)); }

std::string resolveUtf8Path(std::string_view utf8Name) {
  std::string path(utf8Name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || exists(path)) return path;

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
    std::string dir = resolved;
    if (!part.empty() && part != "." && part != "..") {
      std::string candidate = resolved + part;
      if (!exists(candidate)) part = matchInDirectory(dir, part);
    }
    resolved += part;
    if (slash < path.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

int keepRegularFile(int fd, off_t* size) {
  if (fd < 0) return -1;
  struct stat st;
  int flags = -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (flags = ::fcntl(fd, F_GETFL)) == -1 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    ::close(fd);
    return -1;
  }
  if (size) *size = st.st_size;
  return fd;
}

int openRegularFile(const std::string& linuxPath, off_t* size) {
  if (linuxPath.empty()) return -1;
  return keepRegularFile(::open(linuxPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), size);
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
