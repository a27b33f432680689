/*
 * Counts calls into the C allocator while counting is on. Sanitized builds install the sanitizer's
 * malloc and free hooks during static initialization. Other builds define malloc, calloc and
 * realloc so that each one counts and then forwards to the C library's own function. Frees are
 * never counted.
 */
#include "alloc/heap_calls.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gHeapCalls{0};

inline void countCall() {
  if (gCounting.load(std::memory_order_relaxed)) gHeapCalls.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define ORVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVO_ASAN 1
#endif
#endif

#ifdef ORVO_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));

namespace {
void onMalloc(const volatile void*, std::size_t) { countCall(); }
// Frees are left uncounted; the hook pair still needs a free callback.
void onFree(const volatile void*) {}
const int gHooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
}  // namespace
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
  countCall();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  countCall();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  countCall();
  return __libc_realloc(p, size);
}
}
#endif

namespace orvo::test {

void startCountingHeapCalls() {
  // The count is zeroed before counting turns on, so the result holds only calls made after this
  // returns.
  gHeapCalls = 0;
  gCounting = true;
}

long stopCountingHeapCalls() {
  gCounting = false;
  return gHeapCalls.load();
}

}  // namespace orvo::test
