#pragma once
// File-system faults for tests of saves that must survive them: a file-size
// limit, which any user may set, and a small disk, which needs root.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <string>

namespace orvo::test {

// Limits the size of every file that this process, and each program it
// starts while the limit lasts, writes: a write beyond `bytes` fails (EFBIG)
// instead of raising SIGXFSZ, which is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  struct sigaction previousAction_ {};
};

// A tmpfs of `bytes` mounted over `directory` while the object lives. Only
// root may mount: mounted() tells whether it worked, so that a test can skip.
class SmallDisk {
 public:
  SmallDisk(std::string directory, std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  // Fills what is left of the disk with a file of that name.
  void fill(const std::string& fillerName) const;

 private:
  std::string directory_;
  bool mounted_ = false;
};

}  // namespace orvo::test
