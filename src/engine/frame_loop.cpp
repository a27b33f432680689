#include "engine/frame_loop.h"

#include "engine/conditions.h"
#include "engine/dispatch.h"
#include "engine/engine.h"
#include "engine/line_summary.h"
#include "engine/statements.h"
#include "engine/text_edit.h"

namespace orvo {

void rememberLine(Engine& engine, int index) {
  if (index < 0 || index >= kLineSlots) return;
  LineSummary& summary = engine.summaries->lines[index];
  summary = summarizeLine(engine.script->lines[index]);
  summary.lineScan = &engine.summaries->lineScans[index];
  summary.lineScan->format = nullptr;
}

void setUpFrameLoop(Engine& engine) {
  FrameLoopValues& f = engine.frame;
  int count = engine.script->count;
  if (count < 0) count = 0;
  if (count > kLineSlots) count = kLineSlots;
  f.firstLine = engine.window.startLine;
  f.lastLine = count;
  f.curLine = f.firstLine;
  f.lineLive = 0;
  // The lines as the header pass left them; from here on only the walk's own
  // deletions change them, and the steps that delete refresh the summary.
  const int walkedEnd = f.lastLine < kLineSlots ? f.lastLine + 1 : kLineSlots;
  for (int i = f.firstLine < 0 ? 0 : f.firstLine; i < walkedEnd; ++i) {
    rememberLine(engine, i);
  }
  f.nowCount = 0;
  f.prevCount = 0;
  engine.conditions.reset();
  OperandState& o = engine.ops;
  o.X = 0;
  o.Y = 0;
  o.vv1 = 0;
  o.vv2 = 0.0;
  o.fontHandle = 0;
}

void walkLine(Engine& engine, int index) {
  char* line = engine.script->lines[index];
  LineSummary& summary = engine.summaries->lines[index];
  engine.activeLine = index;
  FrameLoopValues& f = engine.frame;
  // A "//" anywhere, also inside a text, makes the whole line a comment.
  if (summary.holds(kHoldsComment)) return;
  // Element 0 of numeric variable 1 starts every walked line at 0.0: a value
  // put there is seen only by the rest of its own line.
  engine.store->numbers[0][0] = 0.0;
  // Liveness comes before the line's own condition bookkeeping: an "if("
  // line runs under its enclosing block, "}else{" and "}#" under the branch
  // they close.
  f.lineLive = evaluateConditions(engine.conditions);
  if (line[0] == '\0') return;
  if (summary.holds(kHoldsIfOpen)) pushCondition(engine, line, summary);
  if (summary.holds(kHoldsElse)) {
    complementCondition(engine.conditions);
  } else if (summary.holds(kHoldsBlockEnd)) {
    popCondition(engine.conditions);
  }
  if (f.lineLive != 1) return;
  // Both steps would set `activeLine`, which holds the line already; a
  // planned statement line runs its plan straight.
  if (const StatementPlan::Run planned = summary.statementPlan.run) {
    if (planned(engine, index, summary)) return;  // a concatenation ends the line
  } else if (holdsStatement(summary) && runStatements(engine, index, summary)) {
    return;
  }
  if (dispatchesBuiltin(summary)) dispatchBuiltin(engine, index, summary);
  if (summary.holds(kHoldsClose)) engine.kit.shutdown();
}

void walkFrame(Engine& engine) {
  FrameLoopValues& f = engine.frame;
  engine.kit.setBlendMode(0, 0);
  // The walk covers the empty slot after the last line too, unless the table
  // is full.
  const int end = f.lastLine < kLineSlots ? f.lastLine + 1 : kLineSlots;
  int line = f.firstLine;
  for (; line < end; ++line) {
    f.curLine = line;
    walkLine(engine, line);
  }
  f.curLine = line;
}

void runFrameLoop(Engine& engine) {
  Kit& kit = engine.kit;
  FrameLoopValues& f = engine.frame;
  setUpFrameLoop(engine);
  for (;;) {
    if (kit.present() != 0) break;
    if (kit.processMessages() != 0) break;
    if (kit.clearScreen() != 0) break;
    f.prevCount = f.nowCount;
    f.nowCount = kit.clockMicroseconds();
    walkFrame(engine);
  }
}

}  // namespace orvo
