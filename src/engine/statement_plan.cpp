#include "engine/statement_plan.h"

#include "engine/engine.h"
#include "engine/line_summary.h"
#include "engine/statements.h"

namespace orvo {
namespace {

// Made right after a run of the steps, so the line's remembered scan is the
// one its statement takes; a line whose steps hold a text statement is
// planned (or not) by the text half, which may end the line.
void planStatements(LineSummary& summary) {
  StatementPlan& plan = summary.statementPlan;
  plan.made = true;
  plan.run = (summary.facts & kTextStatementFacts) ? planTextStatement(summary) : planNumericStatement(summary);
}

}  // namespace

bool runStatements(Engine& engine, int lineIndex, LineSummary& summary) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return false;
  engine.activeLine = lineIndex;
  if (summary.statementPlan.run) return summary.statementPlan.run(engine, lineIndex, summary);
  bool ended = false;
  if (summary.facts & kTextStatementFacts) ended = runTextStatements(engine, lineIndex, summary);
  if (!ended && (summary.facts & kNumericStatementFacts)) runNumericStatements(engine, lineIndex, summary);
  if (!summary.statementPlan.made && summary.statementForm()) planStatements(summary);
  return ended;
}

}  // namespace orvo
