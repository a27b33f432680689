// Numeric assignment statements: the families " = ", " += ", " -= " and
// " *= ", each with one operator between two sources or a single source.
// The families are independent substring tests on the stored line, so one
// line runs every family whose text it holds; within a family the first
// operator test that matches decides.
#include <cstring>

#include "engine/line_words.h"
#include "engine/message.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/statements.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

enum class Family { Assign, AddTo, SubtractFrom, MultiplyBy };
enum class Operator { Add, Subtract, Multiply, Divide };

// The symbol tests' answers for a single-source statement's words: the
// target's row, and the source's row and flag when it is a variable.
void takeSingleSourceRows(OperandState& o, const StatementWords& words) {
  if (words.variables & 1u) o.dstRow = rowOf(o.vn[0]);
  if (words.variables & 2u) {
    o.src1Row = rowOf(o.vn[1]);
    o.srcIsVar = 1;
  }
}

void divisionByZero(Engine& engine, int lineIndex) {
  showLineError(engine.kit, "1.#IO\n0で割られました。\n", lineIndex + 1);
  engine.kit.shutdown();
}

// Deletes every ";" of the stored line, for the forms that do; the summary
// follows the line.
void deleteSemicolons(char* line, LineSummary& summary) {
  if (!summary.holds(kHoldsSemicolon)) return;
  removeAll(line, ";");
  refreshAfterEdit(line, summary);
}

// The steps of "D = a op b" and its compound forms after the scan and the
// reference parse of the words. Inlined into each planned form, where the
// family and the operator are constants.
[[gnu::always_inline]] inline void finishTwoOperand(Engine& engine, int lineIndex, Family family,
                                                    Operator op, const StatementWords& words) {
  OperandState& o = engine.ops;
  if (words.variables & 1u) o.dstRow = rowOf(o.vn[0]);
  if (words.variables & 2u) {
    o.src1Row = rowOf(o.vn[1]);
    o.src1IsVar = 1;
  }
  if (words.variables & 4u) {
    o.src2Row = rowOf(o.vn[2]);
    o.src2IsVar = 1;
  }
  // The flags are read as they stand: a built-in may have left one set.
  if (o.src1IsVar == 0) scanLiteral(o.var[1], o.vd1, words.noted[1]);
  if (o.src2IsVar == 0) scanLiteral(o.var[2], o.vd2, words.noted[2]);

  double x = o.src1IsVar ? readNumber(engine, o.src1Row, o.din[1]) : o.vd1;
  double y = o.src2IsVar ? readNumber(engine, o.src2Row, o.din[2]) : o.vd2;
  bool refused = false;
  double t = 0.0;
  switch (op) {
    case Operator::Add: t = x + y; break;
    case Operator::Subtract: t = x - y; break;
    case Operator::Multiply: t = x * y; break;
    case Operator::Divide:
      // Only the plain family refuses a zero divisor (both zeros; NaN is no
      // zero); the compound ones divide as IEEE arithmetic does.
      if (family == Family::Assign && y == 0.0) {
        divisionByZero(engine, lineIndex);
        refused = true;
      } else {
        t = x / y;
      }
      break;
  }
  if (!refused) {
    if (family == Family::Assign) {
      writeNumber(engine, o.dstRow, o.din[0], t);
    } else {
      double d = readNumber(engine, o.dstRow, o.din[0]);
      double result = family == Family::AddTo          ? t + d
                      : family == Family::SubtractFrom ? d - t
                                                       : t * d;
      writeNumber(engine, o.dstRow, o.din[0], result);
    }
  }
  o.src1IsVar = 0;
  o.src2IsVar = 0;
  o.vd1 = 0.0;
  o.vd2 = 0.0;
}

// The single-source compound forms after the scan and the parse: D + v,
// D - v, D * v.
[[gnu::always_inline]] inline void finishCompoundSingle(Engine& engine, Family family,
                                                        const StatementWords& words) {
  OperandState& o = engine.ops;
  takeSingleSourceRows(o, words);
  if (o.srcIsVar == 0) scanLiteral(o.var[1], o.vd, words.noted[1]);
  double v = o.srcIsVar ? readNumber(engine, o.src1Row, o.din[1]) : o.vd;
  double d = readNumber(engine, o.dstRow, o.din[0]);
  double result = family == Family::AddTo          ? d + v
                  : family == Family::SubtractFrom ? d - v
                                                   : d * v;
  writeNumber(engine, o.dstRow, o.din[0], result);
  o.srcIsVar = 0;
  o.vd = 0.0;
}

// The plain " = " after the scan and the parse: a copy from `source` into
// `target`. A literal source is scanned straight into the target, so one
// that is no number changes nothing.
[[gnu::always_inline]] inline void finishPlainAssign(Engine& engine, VariableStore& target,
                                                     VariableStore& source, const StatementWords& words) {
  OperandState& o = engine.ops;
  takeSingleSourceRows(o, words);
  if (o.srcIsVar) {
    double v = readNumber(engine, source, o.src1Row, o.din[1]);
    writeNumber(engine, target, o.dstRow, o.din[0], v);
  } else {
    double v = 0.0;
    if (scanLiteral(o.var[1], v, words.noted[1])) writeNumber(engine, target, o.dstRow, o.din[0], v);
  }
  o.srcIsVar = 0;
}

void twoOperandForm(Engine& engine, int lineIndex, LineSummary& summary, Family family, Operator op,
                    const char* format, bool deletesSemicolon) {
  char* line = engine.script->lines[lineIndex];
  if (deletesSemicolon) deleteSemicolons(line, summary);
  StatementWords words;
  takeStatementWords(engine, line, summary.statementForm(), format, 3, ':', words);
  finishTwoOperand(engine, lineIndex, family, op, words);
}

void compoundSingle(Engine& engine, int lineIndex, LineSummary& summary, Family family,
                    const char* format, bool deletesSemicolon) {
  char* line = engine.script->lines[lineIndex];
  if (deletesSemicolon) deleteSemicolons(line, summary);
  StatementWords words;
  takeStatementWords(engine, line, summary.statementForm(), format, 2, ':', words);
  finishCompoundSingle(engine, family, words);
}

// The plain " = ": within the main store, or with "(SAVE )" into the second
// store, or with "(LOAD )" out of it.
void plainAssign(Engine& engine, int lineIndex, LineSummary& summary, const char* format) {
  const char* line = engine.script->lines[lineIndex];
  StatementWords words;
  takeStatementWords(engine, line, summary.statementForm(), format, 2, ':', words);
  VariableStore* target = engine.store.get();
  VariableStore* source = engine.store.get();
  if (summary.holds(kHoldsSave)) {
    target = engine.saveStore.get();
  } else if (summary.holds(kHoldsLoad)) {
    source = engine.saveStore.get();
  }
  finishPlainAssign(engine, *target, *source, words);
}

// The planned forms: the line's remembered words, then the form's steps.
template <Family F, Operator Op>
bool runPlannedTwoOperand(Engine& engine, int lineIndex, LineSummary& summary) {
  StatementWords words;
  takeRememberedWords(engine, engine.script->lines[lineIndex], summary.statementScan, 3, ':', words);
  finishTwoOperand(engine, lineIndex, F, Op, words);
  return false;
}

template <Family F>
bool runPlannedCompoundSingle(Engine& engine, int lineIndex, LineSummary& summary) {
  StatementWords words;
  takeRememberedWords(engine, engine.script->lines[lineIndex], summary.statementScan, 2, ':', words);
  finishCompoundSingle(engine, F, words);
  return false;
}

// Plain " = " within the main store only.
bool runPlannedPlainAssign(Engine& engine, int lineIndex, LineSummary& summary) {
  StatementWords words;
  takeRememberedWords(engine, engine.script->lines[lineIndex], summary.statementScan, 2, ':', words);
  finishPlainAssign(engine, *engine.store, *engine.store, words);
  return false;
}

template <Family F>
constexpr StatementPlan::Run kTwoOperandPlans[4] = {
    runPlannedTwoOperand<F, Operator::Add>, runPlannedTwoOperand<F, Operator::Subtract>,
    runPlannedTwoOperand<F, Operator::Multiply>, runPlannedTwoOperand<F, Operator::Divide>};

struct FamilyForms {
  Family family;
  LineFact test;
  LineFact operatorTests[4];  // in the order Add, Subtract, Multiply, Divide
  const char* formats[4];
  bool deletesSemicolon[4];
  const char* plainFormat;
  bool plainDeletesSemicolon;
  const StatementPlan::Run* plans;  // per operator
  StatementPlan::Run plainPlan;     // null: the single-source form is never planned
};

// The addition test of " = " is " +" alone: "x = +5" is an addition whose
// second word is whatever the last scan left there.
constexpr FamilyForms kFamilies[] = {
    {Family::Assign, kHoldsAssign, {kHoldsPlusSign, kHoldsMinus, kHoldsTimes, kHoldsDivide},
     {"%s = %s + %s", "%s = %s - %s", "%s = %s * %s", "%s = %s / %s"},
     {true, true, true, true}, "%s = %s", false,
     kTwoOperandPlans<Family::Assign>, runPlannedPlainAssign},
    {Family::AddTo, kHoldsAddTo, {kHoldsPlus, kHoldsMinus, kHoldsTimes, kHoldsDivide},
     {"%s += %s + %s", "%s += %s - %s", "%s += %s * %s", "%s += %s / %s"},
     {true, true, false, false}, "%s += %s", true,
     kTwoOperandPlans<Family::AddTo>, runPlannedCompoundSingle<Family::AddTo>},
    {Family::SubtractFrom, kHoldsSubtractFrom, {kHoldsPlus, kHoldsMinus, kHoldsTimes, kHoldsDivide},
     {"%s -= %s + %s", "%s -= %s - %s", "%s -= %s * %s", "%s -= %s / %s"},
     {false, false, false, false}, "%s -= %s", false,
     kTwoOperandPlans<Family::SubtractFrom>, runPlannedCompoundSingle<Family::SubtractFrom>},
    {Family::MultiplyBy, kHoldsMultiplyBy, {kHoldsPlus, kHoldsMinus, kHoldsTimes, kHoldsDivide},
     {"%s *= %s + %s", "%s *= %s - %s", "%s *= %s * %s", "%s *= %s / %s"},
     {true, true, false, false}, "%s *= %s", false,
     kTwoOperandPlans<Family::MultiplyBy>, runPlannedCompoundSingle<Family::MultiplyBy>},
};

// The operator whose test decides the family's form on the line; 4: none
// holds, the single-source form runs.
int formOf(const LineSummary& summary, const FamilyForms& forms) {
  int i = 0;
  while (i < 4 && !summary.holds(forms.operatorTests[i])) ++i;
  return i;
}

void runFamily(Engine& engine, int lineIndex, LineSummary& summary, const FamilyForms& forms) {
  const int i = formOf(summary, forms);
  if (i < 4) {
    twoOperandForm(engine, lineIndex, summary, forms.family, static_cast<Operator>(i), forms.formats[i],
                   forms.deletesSemicolon[i]);
  } else if (forms.family == Family::Assign) {
    plainAssign(engine, lineIndex, summary, forms.plainFormat);
  } else {
    compoundSingle(engine, lineIndex, summary, forms.family, forms.plainFormat,
                   forms.plainDeletesSemicolon);
  }
}

// Whether a form's words come from the line's remembered scan every time:
// it deletes no ";" from the line, and the form's scan is the one remembered.
bool takesRememberedWords(const LineSummary& summary, const char* format, int count,
                          bool deletesSemicolon) {
  if (deletesSemicolon && summary.holds(kHoldsSemicolon)) return false;
  return remembersWords(summary.statementScan, format, count, ':');
}

}  // namespace

StatementPlan::Run planNumericStatement(const LineSummary& summary) {
  if (summary.facts & kTextStatementFacts) return nullptr;
  const FamilyForms* held = nullptr;
  for (const FamilyForms& forms : kFamilies) {
    if (!summary.holds(forms.test)) continue;
    // Several families: each runs on the words the one before it left.
    if (held) return nullptr;
    held = &forms;
  }
  if (!held) return nullptr;
  const int i = formOf(summary, *held);
  if (i < 4) {
    return takesRememberedWords(summary, held->formats[i], 3, held->deletesSemicolon[i]) ? held->plans[i]
                                                                                          : nullptr;
  }
  if (held->family == Family::Assign && (summary.holds(kHoldsSave) || summary.holds(kHoldsLoad))) {
    return nullptr;
  }
  return takesRememberedWords(summary, held->plainFormat, 2, held->plainDeletesSemicolon) ? held->plainPlan
                                                                                          : nullptr;
}

void runNumericStatements(Engine& engine, int lineIndex, LineSummary& summary) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  engine.activeLine = lineIndex;
  for (const FamilyForms& forms : kFamilies) {
    // Each test sees the line as the families before it left it.
    if (summary.holds(forms.test)) runFamily(engine, lineIndex, summary, forms);
  }
}

void runNumericStatements(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  LineSummary summary = summarizeLine(engine.script->lines[lineIndex]);
  runNumericStatements(engine, lineIndex, summary);
}

bool runStatements(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return false;
  LineSummary summary = summarizeLine(engine.script->lines[lineIndex]);
  return runStatements(engine, lineIndex, summary);
}

}  // namespace orvo
