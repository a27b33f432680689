#pragma once
// What the momentary key and button tests remember between calls.

namespace orvo {

// Edge flags of the momentary tests: 1 while a key or button is known to be
// down since a momentary test last returned 1 for it. All 0 at start, never
// reset. Every code that keyTable gives (scan codes and masks alike) is below
// 256, so one slot per possible code keeps a mask that was once a scan code
// inside its table.
struct EdgeFlags {
  static constexpr int kSlots = 256;
  int momentKeyFlags[kSlots] = {};
  int momentMouseFlags[kSlots] = {};
};

}  // namespace orvo
