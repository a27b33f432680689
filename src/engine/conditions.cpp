#include "engine/conditions.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/key_table.h"
#include "engine/line_summary.h"
#include "engine/line_words.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Depth bounds for scripts whose condition lines do not balance: the count
// stops short of overflowing however many frames run.
constexpr int kDepthLimit = 1 << 28;

bool hasSlot(int level) { return level >= 0 && level < ConditionStack::kSlots; }

struct Operator {
  LineFact fact;  // the operator with its blanks: "1==2" is no comparison
  ComparisonKind kind;
  const char* format;
};

// Tried in this order; the first that the line holds decides.
constexpr Operator kOperators[] = {
    {kHoldsCompareEqual, kEqual, "if(%s == %s"}, {kHoldsCompareGe, kGreaterEqual, "if(%s >= %s"},
    {kHoldsCompareLe, kLessEqual, "if(%s <= %s"}, {kHoldsCompareGt, kGreater, "if(%s > %s"},
    {kHoldsCompareLt, kLess, "if(%s < %s"},       {kHoldsCompareNe, kNotEqual, "if(%s != %s"},
};

// What the capture below makes of its line's two words, decided once per
// line text: neither word's parse nor which side is a variable or a literal
// depends on more. Not decided when the scan does not reach both words (the
// other keeps an earlier line's text) or a literal is not noted.
void decideComparison(LineScan& form, const char* format) {
  ComparisonForm& decided = form.comparison;
  decided.format = nullptr;
  if (form.format != format || form.converted != 2) return;
  for (int k = 0; k < 2; ++k) {
    const WordForm& w = form.words[k];
    decided.ref[k] = DecidedRef::of(w, ':');
    decided.variable[k] = w.holdsColon;
    if (!w.holdsColon && w.literal == WordForm::kLiteralUnmade) return;
    decided.literal[k] = !w.holdsColon && w.literal == WordForm::kLiteral;
  }
  decided.format = format;
}

// Reads a variable side: its row goes to `row`.
void readSide(Engine& engine, int k, int& row, double& value) {
  OperandState& o = engine.ops;
  row = rowOf(o.vn[k]);
  value = readNumber(engine, row, o.din[k]);
}

// The capture below as decided for the line whose scan `form` is. The
// captured text is the line's own, less its "#": as fixed as the line.
void applyComparison(Engine& engine, LineScan& form, double (&values)[2]) {
  OperandState& o = engine.ops;
  const ComparisonForm& decided = form.comparison;
  TakenWords taken;
  copyScannedWords(engine.conditions.ifstr, form, o, taken);
  for (int k = 0; k < 2; ++k) {
    if (!decided.ref[k].apply(o, k)) parseNumberRef(engine, k, taken);
  }
  if (decided.variable[0]) readSide(engine, 0, o.dstRow, values[0]);
  if (decided.variable[1]) readSide(engine, 1, o.src1Row, values[1]);
  for (int k = 0; k < 2; ++k) {
    if (decided.literal[k]) values[k] = form.words[k].literalValue;
  }
}

// Both words as numeric references; a variable side is read at once, a
// literal side is scanned, and a side that is neither keeps its last value.
// Both source flags end lowered: a capture is a statement that sets them.
void captureComparison(Engine& engine, LineScan* form, const char* format, double (&values)[2]) {
  OperandState& o = engine.ops;
  if (form && form->format == format && form->comparison.format == format) {
    applyComparison(engine, *form, values);
  } else {
    static constexpr std::uint8_t kPositions[] = {0, 1};
    TakenWords taken;
    scanWords(engine.conditions.ifstr, form, format, o, kPositions, 2, taken);
    parseNumberRef(engine, 0, taken);
    parseNumberRef(engine, 1, taken);
    const bool leftIsVar = holdsSymbol(o.var[0], ':', taken, 0);
    const bool rightIsVar = holdsSymbol(o.var[1], ':', taken, 1);
    if (leftIsVar) readSide(engine, 0, o.dstRow, values[0]);
    if (rightIsVar) readSide(engine, 1, o.src1Row, values[1]);
    if (!leftIsVar) scanLiteral(o.var[0], values[0], taken, 0);
    if (!rightIsVar) scanLiteral(o.var[1], values[1], taken, 1);
    if (form) decideComparison(*form, format);
  }
  o.src1IsVar = 0;
  o.src2IsVar = 0;
}

// "Checkhitkey(" (held now) or "Checkmomenthitkey(" (pressed since the last
// test). Key numbers are literals; a number outside the table keeps the code
// of the last valid one.
void captureKey(Engine& engine, const LineSummary& summary, double (&values)[2]) {
  OperandState& o = engine.ops;
  ConditionStack& c = engine.conditions;
  const bool heldTest = summary.holds(kHoldsHitKey);
  scanText(c.ifstr, heldTest ? "if(Checkhitkey(%s )){" : "if(Checkmomenthitkey(%s )){", {o.var[0]});
  scanInt(o.var[0], c.kc2);
  if (c.kc2 >= kFirstKeyNumber && c.kc2 <= kLastKeyNumber) c.keyCode = keyTable(c.kc2);
  int down;
  if (c.kc2 > kLastKeyboardNumber) {
    down = heldTest ? checkMouseButton(engine.kit, c.keyCode)
                    : checkMomentMouseButton(engine.kit, engine.edges, c.keyCode);
  } else {
    down = heldTest ? (engine.kit.keyState(c.keyCode) != 0 ? 1 : 0)
                    : checkMomentKey(engine.kit, engine.edges, c.keyCode);
  }
  values[0] = down;
  values[1] = summary.holds(kHoldsBang) ? 0.0 : 1.0;
}

}  // namespace

bool comparisonHolds(int kind, double left, double right) {
  switch (kind) {
    case kEqual: return left == right;
    case kGreaterEqual: return left >= right;
    case kLessEqual: return left <= right;
    case kGreater: return left > right;
    case kLess: return left < right;
    case kNotEqual: return left != right;
    default: return false;
  }
}

int evaluateOpenConditions(ConditionStack& stack) {
  const int depth = stack.ifDepth;
  if (depth == 0) return 1;
  if (depth < 0 || depth > ConditionStack::kEvaluatedDepth) return 0;
  for (int level = 0; level < depth; ++level) {
    bool holds = comparisonHolds(stack.ifstart_f[level], stack.ifvar[level][0],
                                 stack.ifvar[level][1]);
    if (level < 4) stack.iftrue[level] = holds ? 1 : 0;
    if (!holds) return 0;
  }
  return 1;
}

void pushCondition(Engine& engine, const char* line, LineSummary& summary) {
  ConditionStack& c = engine.conditions;
  const bool keyTest = summary.holds(kHoldsHitKey) || summary.holds(kHoldsMomentKey);
  const Operator* op = nullptr;
  if (!keyTest) {
    for (const Operator& candidate : kOperators) {
      if (summary.holds(candidate.fact)) {
        op = &candidate;
        break;
      }
    }
    if (!op) return;
  }

  const size_t copied = strnlen(line, sizeof c.ifstr - 1);
  std::memcpy(c.ifstr, line, copied);
  c.ifstr[copied] = '\0';
  if (summary.holds(kHoldsHash)) removeAll(c.ifstr, "#");

  const int depth = c.ifDepth;
  // Beyond the slots the capture still runs (its key test consumes a press,
  // its words and rows are left to the next line) into a spare pair.
  double(&values)[2] = hasSlot(depth) ? c.ifvar[depth] : c.overflowVar;
  if (keyTest) {
    captureKey(engine, summary, values);
  } else {
    captureComparison(engine, summary.lineForm(), op->format, values);
  }
  if (hasSlot(depth)) c.ifstart_f[depth] = keyTest ? kEqual : op->kind;
  if (depth < kDepthLimit) c.ifDepth = depth + 1;
}

void complementCondition(ConditionStack& stack) {
  const int level = stack.ifDepth - 1;
  if (!hasSlot(level)) return;
  int& kind = stack.ifstart_f[level];
  if (kind >= kEqual && kind <= kNotEqual) kind = 7 - kind;
}

void popCondition(ConditionStack& stack) {
  if (stack.ifDepth > -kDepthLimit) --stack.ifDepth;
  if (hasSlot(stack.ifDepth)) stack.ifstart_f[stack.ifDepth] = kNoLevel;
}

}  // namespace orvo
