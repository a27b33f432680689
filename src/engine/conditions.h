#pragma once
// The condition stack: every walked "if(" line captures a comparison or a
// key test and opens a level, "}else{" turns the innermost level into its
// opposite, "}#" closes it. A line is live when every open level holds, as
// long as no more than five levels are open. Nothing jumps: dead lines are
// still walked, so their own condition lines keep the nesting balanced.
#include "engine/state/condition_stack.h"

namespace orvo {

struct Engine;
struct LineSummary;

// Whether a comparison of this kind holds; NaN makes 1 to 5 false, 6 true.
bool comparisonHolds(int kind, double left, double right);

// 1 when the line at the current depth is live, else 0. Nearly every line
// of a frame stands outside any level, and is answered without a call.
int evaluateOpenConditions(ConditionStack& stack);
inline int evaluateConditions(ConditionStack& stack) {
  return stack.ifDepth == 0 ? 1 : evaluateOpenConditions(stack);
}

// The bookkeeping of one walked line that holds "if(": captures a level from
// the stored line, or nothing when it names no operator. `summary` is the
// line's own, and remembers the capture's scan.
void pushCondition(Engine& engine, const char* line, LineSummary& summary);
// "}else{": the innermost level's comparison becomes its opposite.
void complementCondition(ConditionStack& stack);
// "}#": the innermost level closes; its captured values stay.
void popCondition(ConditionStack& stack);

}  // namespace orvo
