#pragma once
// What a stored line holds, as the line steps ask it: every substring test of
// the walk, the conditions, the statements and the dispatch, answered once
// when the line is summarised instead of by a search per step and frame.
//
// A summary is only as good as the text it was made from. Lines change only
// by deletions of ";" and ");" (the statements and built-ins that run on
// them), and every deletion that changes a line shortens it; whoever may have
// edited a line calls refreshAfterEdit, which summarises it again when its
// length moved.
#include <cstdint>
#include <cstring>

#include "engine/line_words.h"
#include "engine/statement_plan.h"
#include "engine/state/script_lines.h"

namespace orvo {

// One bit per question; the texts are in line_summary.cpp.
enum LineFact : std::uint64_t {
  kHoldsComment = 1ull << 0,        // "//"
  kHoldsIfOpen = 1ull << 1,         // "if("
  kHoldsElse = 1ull << 2,           // "}else{"
  kHoldsBlockEnd = 1ull << 3,       // "}#"
  kHoldsClose = 1ull << 4,          // "OrvoCLOSE"
  kHoldsDollar = 1ull << 5,         // "$"
  kHoldsIf = 1ull << 6,             // "if"
  kHoldsEqualsSign = 1ull << 7,     // "="
  kHoldsHitKey = 1ull << 8,         // "Checkhitkey("
  kHoldsMomentKey = 1ull << 9,      // "Checkmomenthitkey("
  kHoldsBang = 1ull << 10,          // "!"
  kHoldsCompareEqual = 1ull << 11,  // " == "
  kHoldsCompareGe = 1ull << 12,     // " >= "
  kHoldsCompareLe = 1ull << 13,     // " <= "
  kHoldsCompareGt = 1ull << 14,     // " > "
  kHoldsCompareLt = 1ull << 15,     // " < "
  kHoldsCompareNe = 1ull << 16,     // " != "
  kHoldsTextAssign = 1ull << 17,    // "' = "
  kHoldsTextAppend = 1ull << 18,    // "' += "
  kHoldsPlus = 1ull << 19,          // " + "
  kHoldsAssign = 1ull << 20,        // " = "
  kHoldsAddTo = 1ull << 21,         // " += "
  kHoldsSubtractFrom = 1ull << 22,  // " -= "
  kHoldsMultiplyBy = 1ull << 23,    // " *= "
  kHoldsPlusSign = 1ull << 24,      // " +"
  kHoldsMinus = 1ull << 25,         // " - "
  kHoldsTimes = 1ull << 26,         // " * "
  kHoldsDivide = 1ull << 27,        // " / "
  kHoldsSave = 1ull << 28,          // "(SAVE )"
  kHoldsLoad = 1ull << 29,          // "(LOAD )"
  kHoldsSemicolon = 1ull << 30,     // ";"
  kHoldsHash = 1ull << 31,          // "#"
};

struct LineSummary {
  std::uint64_t facts;
  std::uint32_t length;  // of the text summarised
  // The frame walk's summaries remember the steps' scans: a condition's or a
  // built-in's here (a line with "if(" dispatches no built-in, so one serves
  // both; kept apart, as few lines need it), a statement's below. Null:
  // nothing is remembered (a summary made for one run of a line's steps).
  LineScan* lineScan;
  StatementScan statementScan;  // made afresh, empty, with every summary
  StatementPlan statementPlan;  // likewise; made by the statement steps
  // The dispatch's scan of the built-in number: converted fields, the target
  // word's place, the number.
  struct {
    bool made;
    std::uint8_t converted;
    std::uint8_t targetLength;
    std::uint16_t targetStart;
    std::int32_t number;
  } builtinNumber;

  bool holds(LineFact fact) const { return (facts & fact) != 0; }
  StatementScan* statementForm() { return lineScan ? &statementScan : nullptr; }
  LineScan* lineForm() { return lineScan; }
};

// The facts of one stored line.
LineSummary summarizeLine(const char* line);

// After a step that may have deleted text from `line`: the summary again when
// the line's length moved, remembering (from nothing) where it remembered.
inline void refreshAfterEdit(const char* line, LineSummary& summary) {
  if (std::strlen(line) == summary.length) return;
  LineScan* lineScan = summary.lineScan;
  summary = summarizeLine(line);
  summary.lineScan = lineScan;
  if (lineScan) lineScan->format = nullptr;
}

// One summary per line slot, made by the frame loop's set-up, and the room
// for the scans its summaries remember.
struct LineSummaries {
  LineSummary lines[kLineSlots];
  LineScan lineScans[kLineSlots];
};

}  // namespace orvo
