#include "engine/dispatch.h"

#include "engine/builtins/builtin_table.h"
#include "engine/scan.h"

namespace orvo {

void dispatchBuiltin(Engine& engine, int lineIndex, LineSummary& summary) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  engine.activeLine = lineIndex;
  OperandState& o = engine.ops;
  char* line = engine.script->lines[lineIndex];
  // "if" anywhere, also inside a word ("gift", "a.gif"), keeps the line out.
  if (!summary.holds(kHoldsDollar) || summary.holds(kHoldsIf)) return;
  // The plain form must start the line; the assignment form may be indented.
  if (summary.holds(kHoldsEqualsSign)) {
    scanText(line, "%s = $%d(", {o.var[0], o.funcnum});
  } else {
    scanText(line, "$%d(", {o.funcnum});
  }
  if (BuiltinFn builtin = builtinFor(o.funcnum)) {
    engine.dispatchedSummary = &summary;
    builtin(engine, line);
    engine.dispatchedSummary = nullptr;
    refreshAfterEdit(line, summary);
  }
  o.funcnum = 0;
}

void dispatchBuiltin(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  LineSummary summary = summarizeLine(engine.script->lines[lineIndex]);
  dispatchBuiltin(engine, lineIndex, summary);
}

}  // namespace orvo
