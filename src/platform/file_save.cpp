#include "platform/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace orvo::platform {
namespace {

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Gives a file back the length it had before an append; false when even
// that fails, which leaves nothing more to try.
bool cutBack(int fd, off_t length) { return ::ftruncate(fd, length) == 0; }
bool cutBack(const std::string& path, off_t length) { return ::truncate(path.c_str(), length) == 0; }

// The path that a save replaces: a symbolic link is followed so that the link
// stays and its file takes the new contents, as a write in place did.
std::string replacedPath(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char real[PATH_MAX];
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

// The directory part of a path, without the last separator ("." for none).
std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file in `directory` that no other save uses: its name goes to
// `name`. -1 when none can be created.
int createTemporary(const std::string& directory, std::string& name) {
  static std::atomic<unsigned> serial{0};
  const std::string prefix = directory + (directory == "/" ? "" : "/") + ".orvo-save-" +
                             std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + std::to_string(serial.fetch_add(1));
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool saveWholeFile(std::string_view sjisName, std::string_view bytes) {
  const std::string resolved = resolvePath(sjisName);
  return !resolved.empty() && replaceWholeFile(resolved, bytes);
}

bool replaceWholeFile(const std::string& linuxPath, std::string_view bytes) {
  const std::string path = replacedPath(linuxPath);
  struct stat old;
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && (!S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0)) return false;

  std::string temporary;
  int fd = createTemporary(directoryOf(path), temporary);
  if (fd < 0) return false;
  // The new file keeps the old one's permissions, as a write in place did.
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool appendToFile(std::string_view sjisName, std::string_view bytes) {
  const std::string path = resolvePath(sjisName);
  if (path.empty()) return false;
  // Without blocking: a named pipe must not wait for a reader.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
  bool created = false;
  int fd = ::open(path.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  off_t before = 0;
  fd = keepRegularFile(fd, &before);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (!ok && !created) cutBack(fd, before);
  if (::close(fd) != 0 && ok) {
    // A file system that reports the failure only at the close (NFS).
    ok = false;
    if (!created) cutBack(path, before);
  }
  if (!ok && created) ::unlink(path.c_str());
  return ok;
}

}  // namespace orvo::platform
