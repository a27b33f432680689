#pragma once
// A statement line's plan: what the statement steps run on the line, decided
// once from the line's summary, so that the walk runs a warmed line's one
// statement straight, without testing the families and operators again or
// checking its remembered scan. The plan lives in the line's summary and is
// made afresh (empty) with it, so it always describes the line's text.
//
// A line gets a plan only when its steps run one statement, which takes its
// words from the one scan the line remembers and deletes nothing from the
// line; the runner then does exactly what the statement steps do on it.
// Words the scan did not reach are parsed afresh by the runner as by the
// steps: what an earlier line left in them is read live, never planned.
//
// What keeps a plan true: only the line's one statement scans into the
// summary's statement scan, so the scan stays the one the plan was made
// with; and the line changes only by deletions, after which the summary, and
// with it the plan, is made afresh (refreshAfterEdit).

namespace orvo {

struct Engine;
struct LineSummary;

struct StatementPlan {
  // Runs the line's statement; returns what runStatements returns.
  using Run = bool (*)(Engine& engine, int lineIndex, LineSummary& summary);
  bool made;  // decided; `run` null: the line keeps the statement steps
  Run run;
};

}  // namespace orvo
