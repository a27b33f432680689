#pragma once
// The line table: the engine's only copy of the script, interpreted from here
// every frame. Its raw bytes are also the core file's layout.
#include <cstddef>
#include <cstdint>

namespace orvo {

constexpr int kLineSlots = 10000;
constexpr size_t kSlotBytes = 1000;
constexpr size_t kLineTextMax = kSlotBytes - 1;  // bytes of text before the NUL

struct ScriptLines {
  int32_t count;
  char lines[kLineSlots][kSlotBytes];  // line k is line k+1 in messages
};

// The core file is the table's raw image: little-endian, no padding.
static_assert(sizeof(ScriptLines) == 10'000'004);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

}  // namespace orvo
