/*
 * Opens, reads, seeks and closes one file inside an archive, reading through the stream's own
 * share of the archive's file handle. OpenArchiveEntry checks that the entry's stored bytes lie
 * within the archive file; for a packed entry it also reads those bytes whole and then unscrambles
 * and decodes them. Reads of an unpacked entry unscramble each piece using the key position that
 * matches its offset. In async mode that unscrambling or decoding is recorded as a pending step,
 * which finishStep completes once the handle reports ready; each other call waits for it first.
 */
#include "archive/entry_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "archive/archive_bytes.h"
#include "archive/lz.h"
#include "platform/plain_file.h"

namespace orvo::archive {
namespace {

// A packed entry can hold at most this many decoded bytes per packed byte:
// three token bytes give at most 8,195.
constexpr std::uint64_t kMostLzExpansion = 2732;

std::uint64_t dataOffset(const EntryStream& s) { return s.state->header.dataStart + s.entry.dataAddress; }

// Unscrambles and decodes a packed entry's stored bytes. A failure leaves the
// entry empty.
bool decodePacked(EntryStream& s) {
  // Packed bytes are unscrambled as one piece, from key position 0 of the entry.
  XorArchiveBytes(s.packed.get(), s.entry.packedSize, EntryKeyPosition(*s.state, s.entry, 0), s.state->key);
  // The decoder writes as many bytes as its header says: they must be the
  // entry's own size, which the buffer holds.
  bool ok = ReadU32(s.packed.get()) == s.entry.dataSize &&
            DecodeLz(s.packed.get(), s.entry.packedSize, s.decoded.get()) ==
            static_cast<std::int64_t>(s.entry.dataSize);
  // The stored bytes are released whether or not decoding succeeded.
  s.packed.reset();
  if (!ok) {
    s.decoded.reset();
    s.size = 0;
  }
  return ok;
}

void finishStep(EntryStream& s) {
  if (s.pendingStep == 1) {
    decodePacked(s);
  } else if (s.pendingStep == 2) {
    // pendingOffset was the file offset at the start of the read, so this is the entry position
    // the key has to match.
    std::uint64_t index = s.pendingOffset - dataOffset(s);
    XorArchiveBytes(s.pendingDestination, s.pendingSize, EntryKeyPosition(*s.state, s.entry, index), s.state->key);
  }
  s.pendingStep = 0;
  s.pendingDestination = nullptr;
  s.pendingSize = 0;
}

void waitForStep(EntryStream& s) {
  while (CheckArchiveEntryReady(s) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int failOpen(EntryStream& s) {
  if (s.fileHandle) platform::plainClose(s.fileHandle);
  // Resets the stream so that a failed open leaves no handle or buffer behind.
  s = EntryStream{};
  return -1;
}

}  // namespace

int OpenArchiveEntry(EntryStream& stream, ArchiveState& state, std::string_view name, int async) {
  stream = EntryStream{};
  stream.state = &state;
  stream.async = async ? 1 : 0;
  // Entries read through a handle of their own, which shares the archive's
  // open file but not its position: streams never disturb one another.
  stream.fileHandle = platform::plainShare(state.fileHandle);
  if (!stream.fileHandle) return failOpen(stream);

  std::optional<FileEntry> entry = FindFileEntry(state, name);
  if (!entry) return failOpen(stream);
  stream.entry = *entry;
  stream.packedEntry = IsPackedEntry(state, *entry);
  stream.size = entry->dataSize;
  // The first check catches an overflowing data offset; the second requires the stored bytes to
  // end within the archive file's size.
  if (!FitsWithin(state.header.dataStart, entry->dataAddress, ~std::uint64_t{0}) ||
      !FitsWithin(dataOffset(stream), StoredSize(state, *entry), state.size)) {
    return failOpen(stream);
  }
  if (!stream.packedEntry) return 0;

  const std::uint64_t packedSize = entry->packedSize;
  // Bounds the claimed size by what the payload could expand to, e.g. 3 payload bytes allow at
  // most 8,196 decoded bytes; this runs before anything is allocated.
  if (packedSize < kLzHeaderSize || entry->dataSize > (packedSize - kLzHeaderSize) * kMostLzExpansion) {
    return failOpen(stream);
  }
  // At least one byte, so even an empty entry has a buffer.
  stream.decoded.reset(new (std::nothrow) std::uint8_t[entry->dataSize ? entry->dataSize : 1]);
  stream.packed.reset(new (std::nothrow) std::uint8_t[packedSize]);
  if (!stream.decoded || !stream.packed) return failOpen(stream);
  stream.pendingOffset = dataOffset(stream);
  platform::plainSeek(stream.fileHandle, static_cast<std::int64_t>(stream.pendingOffset), 0);
  if (platform::plainReadBytes(stream.packed.get(), packedSize, stream.fileHandle) != packedSize) {
    return failOpen(stream);
  }
  // The read has already finished; only the decoding is deferred until CheckArchiveEntryReady
  // finishes it.
  if (stream.async) {
    stream.pendingStep = 1;
    return 0;
  }
  if (!decodePacked(stream)) return failOpen(stream);
  return 0;
}

std::uint64_t ReadArchiveEntry(EntryStream& s, void* destination, std::uint64_t size) {
  // Lets a deferred decode or unscramble finish before the stream's state is used.
  if (s.async && s.pendingStep) waitForStep(s);
  if (s.atEnd) return 0;
  if (s.position >= s.size) {
    s.atEnd = 1;
    return 0;
  }
  std::uint64_t n = std::min(size, s.size - s.position);
  // A null destination reads nothing and leaves the position unchanged.
  if (!destination) n = 0;
  if (s.packedEntry) {
    std::memcpy(destination, s.decoded.get() + s.position, n);
  } else {
    const std::uint64_t offset = dataOffset(s) + s.position;
    s.pendingOffset = offset;
    // Other reads may have moved the handle, so it seeks only when its position differs.
    if (static_cast<std::uint64_t>(platform::plainTell(s.fileHandle)) != offset) {
      platform::plainSeek(s.fileHandle, static_cast<std::int64_t>(offset), 0);
    }
    auto* dst = static_cast<std::uint8_t*>(destination);
    std::uint64_t got = platform::plainReadBytes(dst, n, s.fileHandle);
    if (s.async) {
      s.pendingDestination = dst;
      // The pending step unscrambles only the bytes actually read.
      s.pendingSize = got;
      s.pendingStep = 2;
    } else {
      XorArchiveBytes(dst, got, EntryKeyPosition(*s.state, s.entry, s.position), s.state->key);
    }
    if (got == 0 && n > 0) {
      // The archive file has become shorter than its directory says.
      s.atEnd = 1;
      return 0;
    }
    n = got;
  }
  s.position += n;
  s.atEnd = 0;
  return n;
}

int SeekArchiveEntry(EntryStream& s, std::int64_t offset, int origin) {
  waitForStep(s);
  // Sizes past INT64_MAX are clamped so the arithmetic stays signed.
  const std::int64_t size = static_cast<std::int64_t>(std::min<std::uint64_t>(s.size, INT64_MAX));
  std::int64_t base = origin == 1 ? static_cast<std::int64_t>(s.position) : origin == 2 ? size : 0;
  std::int64_t target;
  // On overflow the position clamps to the nearer end; otherwise, e.g. size 100, origin 2, offset
  // -30 gives 70, and offset 50 gives 150, clamped to 100.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  if (target < 0) target = 0;
  if (target > size) target = size;
  s.position = static_cast<std::uint64_t>(target);
  s.atEnd = 0;
  return 0;
}

std::int64_t TellArchiveEntry(EntryStream& s) {
  waitForStep(s);
  return static_cast<std::int64_t>(s.position);
}

int ArchiveEntryEof(EntryStream& s) {
  waitForStep(s);
  return s.atEnd ? -1 : 0;
}

int CheckArchiveEntryReady(EntryStream& s) {
  // Synchronous streams never have anything pending.
  if (!s.async || !s.pendingStep) return 1;
  if (!platform::plainCheckReady(s.fileHandle)) return 0;
  finishStep(s);
  return 1;
}

int CloseArchiveEntry(EntryStream& s) {
  if (s.fileHandle) {
    // Waits first, so a pending unscramble finishes before the handle closes.
    waitForStep(s);
    platform::plainClose(s.fileHandle);
  }
  s = EntryStream{};
  return 0;
}

}  // namespace orvo::archive
