/*
 * Owns a decoded archive image and the archive layer state opened over it. open decodes the LZ
 * image twice: the first call, with no destination, gives the size, and the second fills a buffer
 * of that size before the archive is opened on it. entry finds a name and copies that entry's
 * bytes out. close and the destructor release both the state and the image.
 */
#include "kit/file_access_memory.h"

#include "archive/archive_format.h"
#include "archive/lz.h"
#include "archive/memory_archive.h"

namespace orvo {
namespace {

// Built-in archives name their files in plain ASCII; they are asked for in
// code page 1252.
constexpr int kNameCodePage = 1252;

}  // namespace

MemoryArchive::MemoryArchive() : state_(std::make_unique<archive::ArchiveState>()) {}

MemoryArchive::~MemoryArchive() { close(); }

bool MemoryArchive::open(const unsigned char* packedImage, std::size_t packedSize) {
  // Opening again while open keeps the current image and reports success.
  if (open_) return true;
  const std::int64_t size = archive::DecodeLz(packedImage, packedSize, nullptr);
  if (size <= 0) return false;
  image_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
  // A second decode of a different length counts as failure.
  if (archive::DecodeLz(packedImage, packedSize, image_.get()) != size) {
    image_.reset();
    return false;
  }
  archive::ClearArchiveState(*state_);
  if (archive::OpenArchiveMemory(*state_, image_.get(), static_cast<std::uint64_t>(size)) != 0) {
    image_.reset();
    return false;
  }
  // The size bounds each entry's offset and length in entry.
  imageSize_ = static_cast<std::uint64_t>(size);
  open_ = true;
  return true;
}

void MemoryArchive::close() {
  if (!open_) return;
  archive::CloseAndClearArchive(*state_);
  image_.reset();
  imageSize_ = 0;
  open_ = false;
}

std::string MemoryArchive::entry(std::string_view name) const {
  if (!open_) return {};
  std::uint64_t offset = 0, size = 0;
  if (archive::LocateArchiveEntry(*state_, kNameCodePage, name, &offset, &size) != 0) return {};
  // Even the program's own archive: an entry must lie inside the image.
  if (offset > imageSize_ || size > imageSize_ - offset) return {};
  return std::string(reinterpret_cast<const char*>(image_.get() + offset), static_cast<std::size_t>(size));
}

}  // namespace orvo
