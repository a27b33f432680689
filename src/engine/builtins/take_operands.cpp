/*
 * Splits a built-in's stored line into operand words and resolves them over the shared
 * OperandState in the steps that take_operands.h lists. Each takeOperands first asks
 * rememberedScan for the walked line's remembered form. When that form has already decided this
 * format and operand list, applyTake replays it and nothing is scanned. Otherwise the positions to
 * fill are worked out, scanWords fills them and records in TakenWords what it did, resolveOperands
 * runs the steps, and decideTake stores the outcome on the form for the line's later runs.
 */
#include "engine/builtins/take_operands.h"

#include <cstdint>
#include <cstring>

#include "engine/builtins/operand_steps.h"
#include "engine/builtins/remembered_take.h"
#include "engine/line_summary.h"
#include "engine/line_words.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {

using namespace operand_steps;

namespace {

// Picks the destination, then copies either the first blank-free word of the referenced element or
// the word itself; TakenWords is told of the parse and of any operand word the copy overwrote.
void takeTextWord(Engine& engine, const char* line, const Operand& operand, TakenWords& taken) {
  OperandState& o = engine.ops;
  const int k = operand.word;
  static_assert(sizeof o.str == kWordBytes);
  char* into = operand.into ? operand.into : o.str;
  bool isReference = operand.test == TextTest::Line ? holdsTextSymbol(line) : holdsTextSymbol(o.var[k]);
  if (isReference) {
    parseTextRef(engine, k);
    taken.edited(k);
    // An element without any word leaves the destination as it was.
    scanFirstWord(readText(engine, rowOf(o.vn[k]), o.din[k]), into, kWordBytes);
  } else if (into != o.var[k]) {
    std::memcpy(into, o.var[k], std::strlen(o.var[k]) + 1);
  }
  if (operand.escapes == Escapes::Apply) formatEscapes(into);
  // A destination that is an operand word holds a new text now.
  const auto offset = reinterpret_cast<std::uintptr_t>(into) - reinterpret_cast<std::uintptr_t>(o.var[0]);
  if (offset < sizeof o.var) taken.rewritten(static_cast<int>(offset / kWordBytes));
}

void takeWholeText(Engine& engine, const Operand& operand) {
  OperandState& o = engine.ops;
  const int k = operand.word;
  if (holdsTextSymbol(o.var[k])) {
    parseTextRef(engine, k);
    *operand.text = readText(engine, rowOf(o.vn[k]), o.din[k]);
  } else {
    *operand.text = o.var[k];
  }
}

// The walked line's remembered scan, when `line` is the line being
// dispatched; its summary is brought up to the built-in's own deletions first.
LineScan* rememberedScan(Engine& engine, const char* line) {
  LineSummary* summary = engine.dispatchedSummary;
  // Only the very line being dispatched, compared by pointer, may use the remembered scan; a copy
  // of it or any other line is scanned afresh.
  if (!summary || engine.activeLine < 0 || engine.activeLine >= kLineSlots ||
      line != engine.script->lines[engine.activeLine]) {
    return nullptr;
  }
  // A built-in edits its line only by deleting ");" or ";".
  if (summary->holds(kHoldsSemicolon)) refreshAfterEdit(line, *summary);
  return summary->lineForm();
}

// The take run step by step; then decided for the line, when it remembers.
void scanAndResolve(Engine& engine, const char* line, LineScan* form, const char* format, bool byFormat,
                    const std::uint8_t* positions, int count, std::initializer_list<Operand> operands) {
  TakenWords taken;
  scanWords(line, form, format, engine.ops, positions, count, taken);
  resolveOperands(engine, line, operands, taken);
  if (form) decideTake(*form, format, byFormat, positions, count, operands);
}

}  // namespace

void takeOperands(Engine& engine, const char* line, const char* format,
                  std::initializer_list<int> words, std::initializer_list<Operand> operands) {
  LineScan* form = rememberedScan(engine, line);
  // A form that has already decided this format, word list and operands replays its take, skipping
  // the scan and the steps.
  if (form && decidedFor(*form, format, words, operands)) {
    applyTake(engine, line, *form, operands.begin());
    return;
  }
  std::uint8_t positions[kOperandWords];
  int count = 0;
  for (int w : words) {
    if (w < 0 || w >= kOperandWords || count == kOperandWords) break;  // a built-in's own mistake
    positions[count++] = static_cast<std::uint8_t>(w);
  }
  scanAndResolve(engine, line, form, format, false, positions, count, operands);
}

void takeOperands(Engine& engine, const char* line, const char* format,
                  std::initializer_list<Operand> operands) {
  LineScan* form = rememberedScan(engine, line);
  if (form && decidedFor(*form, format, operands)) {
    applyTake(engine, line, *form, operands.begin());
    return;
  }
  std::uint8_t positions[kOperandWords];
  int count = 0;
  // Every "%s" of the format takes the next word; the format is a
  // built-in's own, short, read once per drawn line.
  for (const char* at = format; *at != '\0' && count < kOperandWords; ++at) {
    if (at[0] != '%' || at[1] != 's') continue;
    positions[count] = static_cast<std::uint8_t>(count);
    ++count;
    // Steps past the 's', so the search resumes after the conversion; "$21(%s ,%s" gives positions
    // 0 and 1, count 2.
    ++at;
  }
  scanAndResolve(engine, line, form, format, true, positions, count, operands);
}

void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands) {
  // A fresh TakenWords records nothing, so every step works from the words exactly as they were
  // scanned.
  TakenWords nothingRemembered;
  resolveOperands(engine, line, operands, nothingRemembered);
}

void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands,
                     TakenWords& taken) {
  OperandState& o = engine.ops;
  // Each of the four loops is one step of the header, run over every operand before the next loop
  // starts.
  for (const Operand& operand : operands) {
    if (takesLiteral(operand.kind) && validPosition(operand.word) && operand.number) {
      scanLiteral(o.var[operand.word], *operand.number, taken, operand.word);
    }
  }
  for (const Operand& operand : operands) {
    if (isNumeric(operand.kind)) parseNumberRef(engine, operand.word, taken);
    if (isTextPlace(operand.kind)) parseTextRef(engine, operand.word, taken);
  }
  for (const Operand& operand : operands) {
    if (!validPosition(operand.word)) continue;
    if (operand.kind == OperandKind::TextWord) takeTextWord(engine, line, operand, taken);
    if (operand.kind == OperandKind::WholeText && operand.text) takeWholeText(engine, operand);
  }
  int results = 0;
  for (const Operand& operand : operands) {
    if (!validPosition(operand.word)) continue;
    const int k = operand.word;
    switch (operand.kind) {
      case OperandKind::Number:
      case OperandKind::SourceNumber:
      case OperandKind::NumberRef:
        if (holdsSymbol(o.var[k], ':', taken, k)) loadNumber(engine, operand, k);
        break;
      case OperandKind::ResultRow:
        // The count grows even when the word holds no ":", so when the first result is not a
        // reference, the second result still goes to src1Row and never to dstRow.
        if (holdsSymbol(o.var[k], ':', taken, k)) (results == 0 ? o.dstRow : o.src1Row) = rowOf(o.vn[k]);
        ++results;
        break;
      case OperandKind::TextResultRow:
        if (holdsTextSymbol(o.var[k])) (results == 0 ? o.dstRow : o.src1Row) = rowOf(o.vn[k]);
        ++results;
        break;
      default:
        break;
    }
  }
}

}  // namespace orvo
