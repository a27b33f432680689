/*
 * Swaps standard error for an in-memory file while the object lives. The constructor saves
 * descriptor 2 and points it at that file. end(), reached from release(), drop() or the
 * destructor, restores descriptor 2 and then copies or forgets what was held. Afterwards both
 * descriptors are -1, so later calls do nothing.
 */
#include "platform/held_stderr.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace orvo::platform {

HeldStderr::HeldStderr() {
  // A file in memory: a pipe could fill up and stop the writer for good.
  held_ = ::memfd_create("orvorun-held-stderr", MFD_CLOEXEC);
  if (held_ < 0) return;
  std::fflush(stderr);
  // Copied to 3 or above, so the saved descriptor never lands on 0, 1 or 2.
  savedStderr_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
  if (savedStderr_ < 0 || ::dup2(held_, 2) < 0) {
    if (savedStderr_ >= 0) ::close(savedStderr_);
    ::close(held_);
    savedStderr_ = held_ = -1;
  }
}

HeldStderr::~HeldStderr() { end(true); }

void HeldStderr::release() { end(true); }

void HeldStderr::drop() { end(false); }

void HeldStderr::end(bool show) {
  if (held_ < 0) return;
  std::fflush(stderr);
  ::dup2(savedStderr_, 2);
  ::close(savedStderr_);
  if (show && ::lseek(held_, 0, SEEK_SET) == 0) {
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(held_, chunk, sizeof chunk)) > 0) {
      for (ssize_t done = 0; done < got;) {
        const ssize_t put = ::write(2, chunk + done, static_cast<size_t>(got - done));
        if (put <= 0) break;
        done += put;
      }
    }
  }
  ::close(held_);
  savedStderr_ = held_ = -1;
}

}  // namespace orvo::platform
