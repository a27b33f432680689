#pragma once
// The condition stack: every walked "if(" line captures a comparison or a
// key test and opens a level, "}else{" turns the innermost level into its
// opposite, "}#" closes it. A line is live when every open level holds, as
// long as no more than five levels are open. Nothing jumps: dead lines are
// still walked, so their own condition lines keep the nesting balanced.

namespace orvo {

struct Engine;
struct LineSummary;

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
  void reset();
};

// Whether a comparison of this kind holds; NaN makes 1 to 5 false, 6 true.
bool comparisonHolds(int kind, double left, double right);

// 1 when the line at the current depth is live, else 0.
int evaluateConditions(ConditionStack& stack);

// The bookkeeping of one walked line that holds "if(": captures a level from
// the stored line, or nothing when it names no operator. `summary` is the
// line's own, and remembers the capture's scan.
void pushCondition(Engine& engine, const char* line, LineSummary& summary);
// "}else{": the innermost level's comparison becomes its opposite.
void complementCondition(ConditionStack& stack);
// "}#": the innermost level closes; its captured values stay.
void popCondition(ConditionStack& stack);

}  // namespace orvo
