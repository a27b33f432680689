#pragma once
// The built-in dispatch: the number of "$N(" on a line selects one of the 77
// built-ins of the list (engine/builtins/builtin_table.cpp).
#include "engine/engine.h"
#include "engine/line_summary.h"

namespace orvo {

// For a live line of the frame walk that a text concatenation did not end.
// Tests itself that the line holds "$" and no "if"; runs at most one
// built-in and leaves `funcnum` at 0.
void dispatchBuiltin(Engine& engine, int lineIndex);

// The same for a caller that keeps the line's summary: the tests are answered
// from it, and it follows the ");" that the built-in may delete.
void dispatchBuiltin(Engine& engine, int lineIndex, LineSummary& summary);

// The dispatch's own test: a "$", and no "if" anywhere, also inside a word
// ("gift", "a.gif"). The walk asks before it calls.
inline bool dispatchesBuiltin(const LineSummary& summary) {
  return summary.holds(kHoldsDollar) && !summary.holds(kHoldsIf);
}

}  // namespace orvo
