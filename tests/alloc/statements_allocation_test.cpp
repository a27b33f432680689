// The frame walk's statements and dispatch allocate nothing: counted by
// replacing the global allocation functions for this test program.
#include <atomic>
#include <cstdlib>
#include <new>

#include "unit/engine_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Every unaligned form, so that a library pairing them differently (nothrow
// new, plain delete) still frees what malloc gave: sanitizers check the pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace orvo::test {
namespace {

// Built-ins here call no kit operation: the recording kit allocates for
// every call it records. The drawing built-ins are counted on the null kit
// by the frame-walk program.
TEST_F(EngineTest, StatementsAndDispatchAllocateNothing) {
  setScript({":1: = :2: + 3;", ":3:[:1:] += 2 * :1:", "'1' = abc + '2'", "'2' = '1'", "'3' += x]y",
             ":4: = :5: (SAVE )", ":6: = 1.5e3", ":7: = $13(:1: ) * 2 + 1", "$30(1 ,2 ,3 )", "x -= 1",
             "no statement here"});
  runLines();  // first run: one-time set-up such as the built-in table
  frameLines();
  counting = true;
  for (int frame = 0; frame < 3; ++frame) frameLines();
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace orvo::test
