#pragma once
// The condition stack's levels: what each open "if(" level captured and how
// deep the walk is nested. The steps that push, complement and pop levels
// are in conditions.h.
#include <cstring>

namespace orvo {

// Comparison kinds of a level; 7 - kind is the opposite comparison.
enum ComparisonKind : int {
  kNoLevel = 0,
  kEqual = 1,
  kGreaterEqual = 2,
  kLessEqual = 3,
  kGreater = 4,
  kLess = 5,
  kNotEqual = 6,
};

struct ConditionStack {
  static constexpr int kSlots = 10;          // levels that can hold a capture
  static constexpr int kEvaluatedDepth = 5;  // deeper lines are never live
  // Open levels; may leave 0..kSlots when a script's "if(" and "}#" lines do
  // not balance: a negative depth leaves every line dead, and levels past the
  // slots are counted but capture nothing.
  int ifDepth = 0;
  int ifstart_f[kSlots] = {};  // ComparisonKind per level
  double ifvar[kSlots][2] = {};  // captured left and right value per level
  int iftrue[kSlots] = {};     // truth of levels 0 to 3 during one evaluation
  char ifstr[256] = {};        // working copy of the "if(" line being captured
  double overflowVar[2] = {};  // capture of an "if(" line past the slots
  int kc2 = 0;                 // key number of the last key test
  int keyCode = 0;             // code keyTable gave for the last valid key number

  // The frame loop's set-up: no level open, every slot empty. keyCode is
  // not part of it: it only ever takes codes from the key table.
  void reset() {
    ifDepth = 0;
    std::memset(ifstart_f, 0, sizeof ifstart_f);
    std::memset(ifvar, 0, sizeof ifvar);
    std::memset(iftrue, 0, sizeof iftrue);
    kc2 = 0;
  }
};

}  // namespace orvo
