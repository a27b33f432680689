// The heap keeps a frame's freed blocks for the next frame, and no more than
// its bound once they are all freed.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "platform/heap_policy.h"

namespace orvo::platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define ORVO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_OWN_ALLOCATOR 1
#endif
#endif

constexpr std::size_t kBlock = 64 << 10;  // the size a software rasteriser bins in

// Allocates `bytes` in blocks, then frees them newest first, as a frame's
// binning does; returns the free bytes the heap holds afterwards.
std::size_t freeBytesAfterAFrameOf(std::size_t bytes) {
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock + 1);  // nothing of ours above the blocks
  for (std::size_t made = 0; made < bytes; made += kBlock) {
    void* block = std::malloc(kBlock);
    static_cast<volatile char*>(block)[0] = 1;
    blocks.push_back(block);
  }
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  return mallinfo2().fordblks;
}

TEST(HeapPolicy, AFramesFreedBlocksStayForTheNextFrame) {
#ifdef ORVO_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator has its own policy";
#endif
  keepFreedMemoryForReuse();
  EXPECT_GE(freeBytesAfterAFrameOf(24 << 20), std::size_t{24 << 20});
}

TEST(HeapPolicy, AnIdleHeapKeepsNoMoreThanTheBound) {
#ifdef ORVO_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator has its own policy";
#endif
  keepFreedMemoryForReuse();
  EXPECT_LT(freeBytesAfterAFrameOf(160 << 20), std::size_t{64 << 20});
}

}  // namespace
}  // namespace orvo::platform
