#pragma once
// The engine's large tables come zeroed from the allocator: calloc hands out
// fresh pages that are already zero, so a 10 MB table costs nothing until its
// pages are touched, where a value-initialising new would write every byte.
// Only for implicit-lifetime types (plain aggregates of numbers and bytes),
// whose objects calloc's memory holds as it is.
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace orvo {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

template <typename T>
using Zeroed = std::unique_ptr<T, FreeDeleter>;

template <typename T>
Zeroed<T> makeZeroed() {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
  void* memory = std::calloc(1, sizeof(T));
  if (!memory) throw std::bad_alloc();
  return Zeroed<T>(static_cast<T*>(memory));
}

}  // namespace orvo
