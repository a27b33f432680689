/*
 * Each fault lives in an object: its constructor changes process or mount state and its destructor
 * puts that state back.
 */
#include "support/file_faults.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <vector>

namespace orvo::test {

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previousAction_);
  ::getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  // Only the soft limit changes and the hard limit stays, so the destructor may raise the soft
  // limit back without root.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &previous_);
  ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

SmallDisk::SmallDisk(std::string directory, std::size_t bytes) : directory_(std::move(directory)) {
  const std::string options = "size=" + std::to_string(bytes);
  // Mounting is tried only as root; otherwise mounted() stays false and the destructor unmounts
  // nothing.
  mounted_ = ::getuid() == 0 &&
             ::mount("tmpfs", directory_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(const std::string& fillerName) const {
  const std::string path = directory_ + "/" + fillerName;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::vector<char> block(4096, 'f');
  // Writes until a write fails, which on a full tmpfs leaves no room for other files.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

}  // namespace orvo::test
