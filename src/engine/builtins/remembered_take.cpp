/*
 * Records which literal, parse and load steps a take performed on a line, so that a later take of
 * the same line can replay only those steps. decideTake checks that the scan still holds the
 * take's format and every field. TakeDecision then notes each operand's kind and word and lays out
 * the steps grouped as literals, parses, loads, storing a count per group. decidedFor matches a
 * later call's format, positions and operand kinds and words against the record. applyTake copies
 * the scanned words into the operand state and runs the three groups in that order. A null
 * take.format means no decision is held.
 */
#include "engine/builtins/remembered_take.h"

#include <cstring>

#include "engine/builtins/operand_steps.h"
#include "engine/references.h"

namespace orvo {

using namespace operand_steps;

namespace {

// What a decided step does; parse steps carry their DecidedRef as well.
enum Action : std::uint8_t { kLiteral, kParseNumber, kParseText, kLoadNumber, kLoadFirstRow, kLoadSecondRow };

// A text word or whole-text operand makes the whole list undecidable, so such a take is never
// remembered.
bool decidable(OperandKind kind) { return kind != OperandKind::TextWord && kind != OperandKind::WholeText; }

// The steps of a take that just ran over the line's scan, in the take's
// order: every literal, then every parse, then every load.
class TakeDecision {
 public:
  TakeDecision(const LineScan& form, TakeForm& take) : form_(form), take_(take) {}

  // False when some step depends on more than the line and the list.
  bool decide(std::initializer_list<Operand> operands) {
    // A list longer than kOperands is refused before any of its kinds or words are noted. The
    // literal pass also rejects every operand it cannot decide.
    if (operands.size() > TakeForm::kOperands || !decideLiterals(operands)) return false;
    take_.literals = static_cast<std::uint8_t>(steps_);
    decideParses(operands);
    // Group sizes come from the running step count. For example, 2 literals and then 5 steps after
    // the parses give parses = 3.
    take_.parses = static_cast<std::uint8_t>(steps_ - take_.literals);
    decideLoads(operands);
    take_.loads = static_cast<std::uint8_t>(steps_ - take_.literals - take_.parses);
    take_.operands = static_cast<std::uint8_t>(operands.size());
    // add keeps counting after it stops writing, so a step count above kSteps shows up here and
    // refuses the decision.
    return steps_ <= TakeForm::kSteps;
  }

 private:
  // Also tells whether every operand can be decided, and notes its kind and
  // word. A literal's note was made by the take's own literal step, unless
  // its slot was null.
  bool decideLiterals(std::initializer_list<Operand> operands) {
    int i = 0;
    for (const Operand& operand : operands) {
      const int k = operand.word;
      // A negative fieldOf means the scan never reached that word, so its value cannot be known
      // from the line.
      if (!decidable(operand.kind) || !validPosition(k) || form_.fieldOf[k] < 0) return false;
      if (takesLiteral(operand.kind)) {
        const WordForm::Literal literal = word(operand).literal;
        // An unmade literal note leaves the step unknown. A word that is not a literal gets no
        // literal step and is left to the parse.
        if (literal == WordForm::kLiteralUnmade) return false;
        if (literal == WordForm::kLiteral) add(kLiteral, i, operand);
      }
      take_.kinds[i] = static_cast<std::uint8_t>(operand.kind);
      take_.operandWords[i++] = static_cast<std::uint8_t>(k);
    }
    return true;
  }

  void decideParses(std::initializer_list<Operand> operands) {
    int i = 0;
    for (const Operand& operand : operands) {
      // A kind that is neither numeric nor a text place gets no parse step. It still advances i,
      // so every step keeps its operand's index.
      if (isNumeric(operand.kind)) add(kParseNumber, i, operand, DecidedRef::of(word(operand), ':'));
      if (isTextPlace(operand.kind)) add(kParseText, i, operand, DecidedRef::of(word(operand), '\''));
      ++i;
    }
  }

  // The symbol tests' answers are noted; the first result row goes to
  // `dstRow`, the second to `src1Row`, whether or not the first loads.
  void decideLoads(std::initializer_list<Operand> operands) {
    int i = 0;
    int results = 0;
    for (const Operand& operand : operands) {
      const WordForm& w = word(operand);
      switch (operand.kind) {
        case OperandKind::Number:
        case OperandKind::SourceNumber:
        case OperandKind::NumberRef:
          if (w.holdsColon) add(kLoadNumber, i, operand);
          break;
        case OperandKind::ResultRow:
        case OperandKind::TextResultRow:
          // A numeric result row loads when its word holds ":", a text result row when it holds an
          // apostrophe.
          if (operand.kind == OperandKind::ResultRow ? w.holdsColon : w.holdsApostrophe) {
            add(results == 0 ? kLoadFirstRow : kLoadSecondRow, i, operand);
          }
          // Counted even when no load step is added, so the second result always maps to src1Row.
          ++results;
          break;
        default:
          break;
      }
      ++i;
    }
  }

  const WordForm& word(const Operand& operand) const { return form_.words[form_.fieldOf[operand.word]]; }

  void add(Action action, int i, const Operand& operand, DecidedRef ref = {}) {
    // Post-increment means an overflowing step is still counted, though not stored.
    if (steps_++ >= TakeForm::kSteps) return;
    take_.step[steps_ - 1] = {ref.vn, ref.how, action, static_cast<std::uint8_t>(i),
                              static_cast<std::uint8_t>(operand.word)};
  }

  const LineScan& form_;
  TakeForm& take_;
  int steps_ = 0;
};

bool sameOperands(const TakeForm& take, std::initializer_list<Operand> operands) {
  if (take.operands != operands.size()) return false;
  int i = 0;
  for (const Operand& operand : operands) {
    if (operand.kind != static_cast<OperandKind>(take.kinds[i]) || operand.word != take.operandWords[i]) return false;
    ++i;
  }
  return true;
}

bool samePositions(const TakeForm& take, std::initializer_list<int> words) {
  if (take.fields != words.size()) return false;
  const std::uint8_t* position = take.positions;
  for (int w : words) {
    if (*position++ != w) return false;
  }
  return true;
}

}  // namespace

void decideTake(LineScan& form, const char* format, bool byFormat, const std::uint8_t* positions, int count,
                std::initializer_list<Operand> operands) {
  TakeForm& take = form.take;
  // Cleared first so that every early return leaves no decision behind.
  take.format = nullptr;
  // The form holds this take's scan only when the scan kept all its fields.
  if (form.format != format || count > TakeForm::kOperands || form.fields != count) return;
  if (!TakeDecision(form, take).decide(operands)) return;
  take.byFormat = byFormat;
  take.fields = static_cast<std::uint8_t>(count);
  std::memcpy(take.positions, positions, static_cast<size_t>(count));
  // Set last, so take.format is non-null only for a finished decision.
  take.format = format;
}

bool decidedFor(const LineScan& form, const char* format, std::initializer_list<Operand> operands) {
  const TakeForm& take = form.take;
  // A decision made by word list never serves a take by format, and the same holds the other way
  // round.
  return take.format == format && form.format == format && take.byFormat && sameOperands(take, operands);
}

bool decidedFor(const LineScan& form, const char* format, std::initializer_list<int> words,
                std::initializer_list<Operand> operands) {
  const TakeForm& take = form.take;
  return take.format == format && form.format == format && !take.byFormat && samePositions(take, words) &&
         sameOperands(take, operands);
}

void applyTake(Engine& engine, const char* line, LineScan& form, const Operand* operands) {
  OperandState& o = engine.ops;
  TakenWords taken;
  // The steps read the copied words in o, so the copy must come before any step.
  copyScannedWords(line, form, o, taken);
  const TakeForm& take = form.take;
  const TakeForm::Step* step = take.step;
  for (const TakeForm::Step* end = step + take.literals; step != end; ++step) {
    double* slot = operands[step->operand].number;
    // A null slot skips the literal, matching the step-by-step take.
    if (slot) *slot = form.words[form.fieldOf[step->word]].literalValue;
  }
  for (const TakeForm::Step* end = step + take.parses; step != end; ++step) {
    // When the decided reference resolves the word, the generic parse is skipped. Otherwise the
    // word is parsed in full as a text or number reference.
    if (step->ref().apply(o, step->word)) continue;
    if (step->action == kParseText) {
      parseTextRef(engine, step->word, taken);
    } else {
      parseNumberRef(engine, step->word, taken);
    }
  }
  for (const TakeForm::Step* end = step + take.loads; step != end; ++step) {
    const int k = step->word;
    if (step->action == kLoadNumber) {
      loadNumber(engine, operands[step->operand], k);
    } else {
      (step->action == kLoadFirstRow ? o.dstRow : o.src1Row) = rowOf(o.vn[k]);
    }
  }
}

}  // namespace orvo
