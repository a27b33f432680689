#include "platform/heap_policy.h"

#include <malloc.h>

namespace orvo::platform {
namespace {

// Free memory at the heap top up to this size stays with the process: more
// than one full scene of the software rasteriser's binned triangles.
constexpr int kKeptFreeBytes = 64 << 20;
// Blocks from this size on are mapped on their own and go back to the
// system when freed (large images, long sounds); smaller ones come from the
// heap. glibc's adaptive threshold stops at the same size.
constexpr int kOwnMappingBytes = 32 << 20;

}  // namespace

void keepFreedMemoryForReuse() {
  // Setting either value also stops glibc from moving both on its own.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}

}  // namespace orvo::platform
