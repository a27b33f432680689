#pragma once
// A statement line's plan: what the statement steps run on the line, decided
// once from the line's summary, so that the walk runs a warmed line's one
// statement straight, without testing the families and operators again or
// checking its remembered scan. The plan lives in the line's summary and is
// made afresh (empty) with it, so it always describes the line's text.
//
// A line gets a plan only when its steps are one statement whose scan reached
// every word and which deletes nothing from the line; its runner then does
// exactly what the statement steps do on it.
#include <cstdint>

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
