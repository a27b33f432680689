#pragma once
// Key numbers of scripts, and the input tests that conditions and the mouse
// built-ins share: held-now tests and momentary (press edge) tests.
#include "engine/state/edge_flags.h"
#include "kit/kit.h"

namespace orvo {

// Script key numbers 1 to 103: 1-100 give a DirectInput scan code, 101-103
// a mouse button mask (1 left, 2 right, 4 middle).
inline constexpr int kFirstKeyNumber = 1;
inline constexpr int kLastKeyNumber = 103;
inline constexpr int kLastKeyboardNumber = 100;

// The code of a key number; only valid for 1 to 103.
int keyTable(int keyNumber);

// 1 when any bit of mask is among the mouse buttons held now.
int checkMouseButton(Kit& kit, int mask);
// 1 left, else 2 right, else 3 middle, else 0.
int mouseButtonCode(Kit& kit);
// 1 only for the first test that finds the key down after a test found it up.
int checkMomentKey(Kit& kit, EdgeFlags& flags, int scanCode);
// The same for the buttons of a mouse mask.
int checkMomentMouseButton(Kit& kit, EdgeFlags& flags, int mask);

}  // namespace orvo
