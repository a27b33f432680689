/*
 * Finds the built-in number of a "$N(" line and runs the matching built-in, remembering the number
 * scan in the line's summary so later frames of the walk skip the scan.
 */
#include "engine/dispatch.h"

#include "engine/builtins/builtin_table.h"
#include "engine/line_words.h"
#include "engine/scan.h"

namespace orvo {
namespace {

// The plain form must start the line; the assignment form may be indented.
// A walked line's scan is remembered in its summary.
void scanBuiltinNumber(OperandState& o, const char* line, LineSummary& summary) {
  const bool assigns = summary.holds(kHoldsEqualsSign);
  const int fieldCount = assigns ? 2 : 1;
  auto& memory = summary.builtinNumber;
  // Once a walked line has been scanned, its remembered result replaces the scan: the target word
  // is copied back from its recorded span of the line, and funcnum is set only when that first
  // scan converted every field.
  if (summary.lineScan && memory.made) {
    if (assigns && memory.converted >= 1) {
      copyWord(o.var[0], line + memory.targetStart, memory.targetLength);
    }
    if (memory.converted == fieldCount) o.funcnum = memory.number;
    return;
  }
  int number = 0;
  ScanSpan spans[2] = {};
  const ScanField fields[] = {ScanField(o.var[0]), ScanField(number)};
  // Without "=", only the number field is passed, so for "$12(" the scan converts one field and
  // funcnum becomes 12.
  const ScanField* first = assigns ? fields : fields + 1;
  const int converted = scanTextWithSpans(line, assigns ? "%s = $%d(" : "$%d(", first,
                                          static_cast<size_t>(fieldCount), spans);
  if (converted == fieldCount) o.funcnum = number;
  if (!summary.lineScan) return;
  memory.made = true;
  memory.converted = static_cast<std::uint8_t>(converted);
  memory.targetStart = static_cast<std::uint16_t>(spans[0].start);
  memory.targetLength = static_cast<std::uint8_t>(spans[0].length);
  memory.number = number;
}

}  // namespace


void dispatchBuiltin(Engine& engine, int lineIndex, LineSummary& summary) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  engine.activeLine = lineIndex;
  OperandState& o = engine.ops;
  char* line = engine.script->lines[lineIndex];
  if (!dispatchesBuiltin(summary)) return;
  scanBuiltinNumber(o, line, summary);
  if (BuiltinFn builtin = builtinFor(o.funcnum)) {
    engine.dispatchedSummary = &summary;
    builtin(engine, line);
    engine.dispatchedSummary = nullptr;
    // A built-in edits its line only by deleting ");" or ";".
    if (summary.holds(kHoldsSemicolon)) refreshAfterEdit(line, summary);
  }
  // Reset whether or not a built-in ran, so a stale number never selects a built-in on a later
  // line.
  o.funcnum = 0;
}

void dispatchBuiltin(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  LineSummary summary = summarizeLine(engine.script->lines[lineIndex]);
  dispatchBuiltin(engine, lineIndex, summary);
}

}  // namespace orvo
