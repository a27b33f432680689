#pragma once
// Calls into the C allocator, counted for the whole allocation test program.
// C++ allocations end in malloc, so they are seen with the C library's own:
// through the sanitizer's allocation hooks in sanitized builds, otherwise by
// passing malloc and its relatives through to the C library.

namespace orvo::test {

// Counts from zero until stopCountingHeapCalls, which gives the count.
void startCountingHeapCalls();
long stopCountingHeapCalls();

}  // namespace orvo::test
