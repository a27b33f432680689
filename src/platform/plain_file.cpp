/*
 * Each handle holds a shared descriptor plus its own position, end-of-file mark and read-ahead
 * window. plainOpen makes the first handle, and plainShare makes more on the same descriptor.
 * plainReadBytes first copies whatever the window holds. It then either preads a large remainder
 * straight into the caller's buffer or refills the window from the position. plainSeek only moves
 * the position, so the window is reused when a later read lands inside it.
 */
#include "platform/plain_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files.h"
#include "platform/utf16.h"

namespace orvo::platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// The descriptor is shared by every handle made with plainShare and closed
// with the last of them. Reads use pread, so handles never move each other.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

struct PlainFile {
  std::shared_ptr<Descriptor> descriptor;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
  bool atEnd = false;
  // Small reads are served from a window of the file read ahead of them.
  std::unique_ptr<unsigned char[]> buffer;
  std::uint64_t bufferStart = 0;
  std::size_t bufferLength = 0;
};

namespace {

// pread until `size` bytes or the end of the file; the bytes read.
std::size_t readAt(int fd, unsigned char* dst, std::size_t size, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, dst + done, size - done, static_cast<off_t>(offset + done));
    // A signal that interrupts pread is retried; 0 (end of file) or any other error stops the loop
    // with what was read so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

PlainFile* plainOpen(const char16_t* path, int, int, int) {
  if (!path || !*path) return nullptr;
  off_t size = 0;
  int fd = openNamedFileForPread(utf16ToUtf8(std::u16string_view(path)), &size);
  if (fd < 0) return nullptr;
  // The descriptor takes the fd before the handle is checked, so when the handle cannot be made,
  // the descriptor's destructor closes the fd.
  auto* file = new (std::nothrow) PlainFile;
  auto descriptor = std::make_shared<Descriptor>();
  descriptor->fd = fd;
  if (!file) return nullptr;
  file->descriptor = std::move(descriptor);
  file->size = static_cast<std::uint64_t>(size);
  return file;
}

PlainFile* plainShare(PlainFile* file) {
  if (!file) return nullptr;
  auto* copy = new (std::nothrow) PlainFile;
  if (!copy) return nullptr;
  // Position, end mark and window start fresh in the copy; only the descriptor and the size are
  // shared.
  copy->descriptor = file->descriptor;
  copy->size = file->size;
  return copy;
}

void plainClose(PlainFile* file) { delete file; }

std::int64_t plainTell(PlainFile* file) { return static_cast<std::int64_t>(file->position); }

int plainSeek(PlainFile* file, std::int64_t offset, int origin) {
  std::int64_t base = origin == 1   ? static_cast<std::int64_t>(file->position)
                      : origin == 2 ? static_cast<std::int64_t>(file->size)
                                    : 0;
  // An origin other than 0, 1 or 2 fails, and the base computed above is discarded. The overflow
  // test keeps base + offset within int64_t. Seeking past the end succeeds, and later reads from
  // there return 0.
  if (origin < 0 || origin > 2) return -1;
  if ((offset < 0 && base + offset < 0) ||
      (offset > 0 && base > INT64_MAX - offset)) {
    return -1;
  }
  file->position = static_cast<std::uint64_t>(base + offset);
  file->atEnd = false;
  return 0;
}

std::size_t plainReadBytes(void* buffer, std::size_t size, PlainFile* file) {
  auto* dst = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  // What the read-ahead window already holds.
  if (file->bufferLength > 0 && file->position >= file->bufferStart &&
      file->position < file->bufferStart + file->bufferLength) {
    // Example: the window starts at 1000 with 4096 bytes, the position is 1500 and the size is
    // 100. Then at = 500, n = 100, and the whole read is served from memory.
    std::size_t at = static_cast<std::size_t>(file->position - file->bufferStart);
    std::size_t n = std::min(size, file->bufferLength - at);
    std::memcpy(dst, file->buffer.get() + at, n);
    done = n;
    file->position += n;
  }
  std::size_t left = size - done;
  // With 32 KiB or more left, copying through the window gains nothing, so pread goes straight
  // into dst and the window is left as it was.
  if (left >= kBufferSize / 2) {
    std::size_t n = readAt(file->descriptor->fd, dst + done, left, file->position);
    done += n;
    file->position += n;
  } else if (left > 0) {
    if (!file->buffer) file->buffer.reset(new (std::nothrow) unsigned char[kBufferSize]);
    if (file->buffer) {
      // The window restarts at the position even when part of this read came from the old window,
      // so it holds the bytes just after those returned.
      file->bufferStart = file->position;
      file->bufferLength = readAt(file->descriptor->fd, file->buffer.get(), kBufferSize, file->position);
      std::size_t n = std::min(left, file->bufferLength);
      std::memcpy(dst + done, file->buffer.get(), n);
      done += n;
      file->position += n;
    } else {
      // Without a window, the small read goes to the file directly.
      std::size_t n = readAt(file->descriptor->fd, dst + done, left, file->position);
      done += n;
      file->position += n;
    }
  }
  // Any short read sets the mark, including one cut short by a read error.
  if (done < size) file->atEnd = true;
  return done;
}

std::size_t plainRead(void* buffer, std::size_t size, std::size_t count, PlainFile* file) {
  if (size == 0 || count == 0) return 0;
  // Clamping keeps size * count from overflowing. Dividing by size drops a trailing partial
  // element, but its bytes have still moved the position.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  return plainReadBytes(buffer, size * count, file) / size;
}

int plainEof(PlainFile* file) { return file->atEnd ? 1 : 0; }

int plainCheckReady(PlainFile*) { return 1; }

std::uint64_t plainSize(PlainFile* file) { return file->size; }

}  // namespace orvo::platform
