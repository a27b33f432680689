/*
 * Reads unscrambled bytes from either kind of source. An image is copied and then XORed in the
 * copy. A file is seeked and then read through ReadUnscrambled. At release the file is closed, and
 * the image's recorded ranges are XORed back.
 */
#include "archive/archive_source.h"

#include <cstring>

#include "archive/archive_bytes.h"
#include "platform/plain_file.h"

namespace orvo::archive {

void XorRanges(std::uint8_t* image, const std::vector<ScrambledRange>& ranges, const ArchiveKey& key) {
  for (const ScrambledRange& r : ranges) XorArchiveBytes(image + r.offset, r.size, r.keyPosition, key);
}

bool ArchiveSource::readUnscrambled(void* destination, std::uint64_t count, std::uint64_t offset,
                                    const ArchiveKey& key, std::uint64_t keyPosition) {
  if (image) {
    if (!FitsWithin(offset, count, size)) return false;
    std::memcpy(destination, image + offset, count);
    XorArchiveBytes(destination, count, keyPosition, key);
    return true;
  }
  // The seek takes a signed offset, so a larger one fails here rather than wrapping.
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  if (platform::plainSeek(fileHandle, static_cast<std::int64_t>(offset), 0) != 0) return false;
  // A short read counts as failure.
  return ReadUnscrambled(destination, count, fileHandle, key, keyPosition) == count;
}

void ArchiveSource::scrambleBack(const ArchiveKey& key) {
  // XOR applied twice restores the bytes, so re-XORing each recorded range returns the image to
  // its scrambled form.
  if (image) XorRanges(image, unscrambled, key);
}

void ArchiveSource::release(const ArchiveKey& key) {
  if (fileHandle) platform::plainClose(fileHandle);
  scrambleBack(key);
}

}  // namespace orvo::archive
