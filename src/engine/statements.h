#pragma once
// The statement executor that the header pass and the frame walk run for a
// line: the text statements, then the numeric statements. Each family is
// found by substring tests anywhere in the stored line and runs whatever
// other families the line also holds.
#include <cstdint>

#include "engine/engine.h"
#include "engine/line_summary.h"

namespace orvo {

// Runs the line's statements. Returns true when a text concatenation ended
// the line's work: the caller then skips the line's remaining steps
// ("OrvoStart{" test, built-in dispatch, "OrvoCLOSE" test).
bool runStatements(Engine& engine, int lineIndex);

// The two halves, for tests and for callers that need one of them.
bool runTextStatements(Engine& engine, int lineIndex);  // true: concatenation
void runNumericStatements(Engine& engine, int lineIndex);

// The same steps for a caller that keeps the line's summary (the frame
// walk): the tests are answered from it, and a deletion refreshes it. A
// summary that remembers scans gets the line's plan after the first run,
// and later runs follow it.
bool runStatements(Engine& engine, int lineIndex, LineSummary& summary);

// The families' texts: a line without any of one half's has nothing for it
// to run.
constexpr std::uint64_t kTextStatementFacts = kHoldsTextAssign | kHoldsTextAppend;
constexpr std::uint64_t kNumericStatementFacts = kHoldsAssign | kHoldsAddTo | kHoldsSubtractFrom | kHoldsMultiplyBy;

// Whether runStatements has anything to run: the walk asks before it calls.
inline bool holdsStatement(const LineSummary& summary) {
  return (summary.facts & (kTextStatementFacts | kNumericStatementFacts)) != 0;
}
bool runTextStatements(Engine& engine, int lineIndex, LineSummary& summary);
void runNumericStatements(Engine& engine, int lineIndex, LineSummary& summary);

// The halves' plans (see statement_plan.h) for a line that runStatements has
// just run with its remembered scans: the runner, or null when the half does
// not plan the line.
StatementPlan::Run planTextStatement(const LineSummary& summary);
StatementPlan::Run planNumericStatement(const LineSummary& summary);

}  // namespace orvo
