#pragma once
// Key numbers of scripts, and the input tests that conditions and the mouse
// built-ins share: held-now tests and momentary (press edge) tests.
#include "kit/kit.h"

namespace orvo {

// Script key numbers 1 to 103: 1-100 give a DirectInput scan code, 101-103
// a mouse button mask (1 left, 2 right, 4 middle).
inline constexpr int kFirstKeyNumber = 1;
inline constexpr int kLastKeyNumber = 103;
inline constexpr int kLastKeyboardNumber = 100;

// The code of a key number; only valid for 1 to 103.
int keyTable(int keyNumber);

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

// 1 when any bit of mask is among the mouse buttons held now.
int checkMouseButton(Kit& kit, int mask);
// 1 left, else 2 right, else 3 middle, else 0.
int mouseButtonCode(Kit& kit);
// 1 only for the first test that finds the key down after a test found it up.
int checkMomentKey(Kit& kit, EdgeFlags& flags, int scanCode);
// The same for the buttons of a mouse mask.
int checkMomentMouseButton(Kit& kit, EdgeFlags& flags, int mask);

}  // namespace orvo
