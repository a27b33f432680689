#include "engine/key_table.h"

namespace orvo {
namespace {

// Decimal DirectInput scan codes (Japanese keyboard for yen, circumflex,
// colon and at sign), then the three mouse masks; index = key number - 1.
constexpr int kKeyCodes[kLastKeyNumber] = {
    14, 15, 28, 42, 54, 29, 157, 1, 57,                                      // 1-9
    201, 209, 207, 199, 203, 200, 205, 208, 210, 211,                        // 10-19
    12, 125, 144, 52, 53, 56, 184, 70,                                       // 20-27
    39, 146, 26, 27, 145, 43, 51, 58, 197,                                   // 28-36
    82, 79, 80, 81, 75, 76, 77, 71, 72, 73,                                  // 37-46: keypad 0-9
    55, 78, 74, 83, 181, 156,                                                // 47-52
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88,                          // 53-64: F1-F12
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,                      // 65-77: A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,                      // 78-90: N-Z
    11, 2, 3, 4, 5, 6, 7, 8, 9, 10,                                          // 91-100: 0-9
    1, 2, 4,                                                                 // 101-103: mouse
};

bool inFlagTable(int code) { return code >= 0 && code < EdgeFlags::kSlots; }

// The edge step shared by keys and buttons: a code outside the flag table
// has no flag to remember a press by, so it never reports one.
int momentEdge(int (&flags)[EdgeFlags::kSlots], int code, bool down) {
  if (!inFlagTable(code)) return 0;
  if (!down) {
    flags[code] = 0;
    return 0;
  }
  if (flags[code] == 0) {
    flags[code] = 1;
    return 1;
  }
  return 0;
}

}  // namespace

int keyTable(int keyNumber) {
  if (keyNumber < kFirstKeyNumber || keyNumber > kLastKeyNumber) return 0;
  return kKeyCodes[keyNumber - 1];
}

int checkMouseButton(Kit& kit, int mask) { return (kit.mouseButtons() & mask) != 0 ? 1 : 0; }

int mouseButtonCode(Kit& kit) {
  int bits = kit.mouseButtons();
  if (bits & 1) return 1;
  if (bits & 2) return 2;
  if (bits & 4) return 3;
  return 0;
}

int checkMomentKey(Kit& kit, EdgeFlags& flags, int scanCode) {
  return momentEdge(flags.momentKeyFlags, scanCode, kit.keyState(scanCode) != 0);
}

int checkMomentMouseButton(Kit& kit, EdgeFlags& flags, int mask) {
  return momentEdge(flags.momentMouseFlags, mask, (kit.mouseButtons() & mask) != 0);
}

}  // namespace orvo
