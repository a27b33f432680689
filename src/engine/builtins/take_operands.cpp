#include "engine/builtins/take_operands.h"

#include <cstdint>
#include <cstring>

#include "engine/line_summary.h"
#include "engine/line_words.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

bool isNumeric(OperandKind kind) {
  return kind == OperandKind::Number || kind == OperandKind::SourceNumber ||
         kind == OperandKind::NumberRef || kind == OperandKind::NumberElement ||
         kind == OperandKind::ResultRow || kind == OperandKind::ResultElement;
}

bool isTextPlace(OperandKind kind) {
  return kind == OperandKind::TextResultRow || kind == OperandKind::TextElement;
}

bool takesLiteral(OperandKind kind) {
  return kind == OperandKind::Number || kind == OperandKind::SourceNumber;
}

bool validPosition(int word) { return word >= 0 && word < kOperandPositions; }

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
  if (!summary || engine.activeLine < 0 || engine.activeLine >= kLineSlots ||
      line != engine.script->lines[engine.activeLine]) {
    return nullptr;
  }
  // A built-in edits its line only by deleting ");" or ";".
  if (summary->holds(kHoldsSemicolon)) refreshAfterEdit(line, *summary);
  return summary->lineForm();
}

// --- The remembered take ------------------------------------------------------
//
// A take whose every operand names a word that the line's scan reaches, and
// none of which is a text word (whose step may write an operand word anew),
// depends on the line's text and the operand list alone, apart from what the
// steps read from the stores and the index variables. Its first run on a
// line decides which steps act and how; later runs with the same format,
// word positions and operand kinds and words copy the words and run those
// steps (the slots are the call's own).
// A fresh scan of the line is always followed by a new decision.

enum Action : std::uint8_t { kLiteral, kParseNumber, kParseText, kLoadNumber, kLoadFirstRow, kLoadSecondRow };

bool decidable(OperandKind kind) { return kind != OperandKind::TextWord && kind != OperandKind::WholeText; }

class TakeDecision {
 public:
  explicit TakeDecision(const LineScan& form) : form_(form) {}

  // The steps of a take that just ran over the form's scan, in their order
  // (literal, parse, load); false when some step depends on more.
  bool decide(TakeForm& take, std::initializer_list<Operand> operands) {
    if (operands.size() > TakeForm::kOperands) return false;
    int i = 0;
    for (const Operand& operand : operands) {
      if (!decidable(operand.kind) || !validPosition(operand.word) || form_.fieldOf[operand.word] < 0) return false;
      const WordForm& w = word(operand);
      if (takesLiteral(operand.kind)) {
        if (w.literal == WordForm::kLiteralUnmade) return false;
        if (w.literal == WordForm::kLiteral) add(take, kLiteral, i, operand);
      }
      take.kinds[i] = static_cast<std::uint8_t>(operand.kind);
      take.operandWords[i++] = static_cast<std::uint8_t>(operand.word);
    }
    take.literals = static_cast<std::uint8_t>(steps_);
    i = 0;
    for (const Operand& operand : operands) {
      if (isNumeric(operand.kind)) add(take, kParseNumber, i, operand, DecidedRef::of(word(operand), ':'));
      if (isTextPlace(operand.kind)) add(take, kParseText, i, operand, DecidedRef::of(word(operand), '\''));
      ++i;
    }
    take.parses = static_cast<std::uint8_t>(steps_ - take.literals);
    i = 0;
    int results = 0;
    for (const Operand& operand : operands) {
      const WordForm& w = word(operand);
      switch (operand.kind) {
        case OperandKind::Number:
        case OperandKind::SourceNumber:
        case OperandKind::NumberRef:
          if (w.holdsColon) add(take, kLoadNumber, i, operand);
          break;
        case OperandKind::ResultRow:
        case OperandKind::TextResultRow:
          if (operand.kind == OperandKind::ResultRow ? w.holdsColon : w.holdsApostrophe) {
            add(take, results == 0 ? kLoadFirstRow : kLoadSecondRow, i, operand);
          }
          ++results;
          break;
        default:
          break;
      }
      ++i;
    }
    take.loads = static_cast<std::uint8_t>(steps_ - take.literals - take.parses);
    take.operands = static_cast<std::uint8_t>(operands.size());
    return steps_ <= TakeForm::kSteps;
  }

 private:
  const WordForm& word(const Operand& operand) const { return form_.words[form_.fieldOf[operand.word]]; }

  void add(TakeForm& take, Action action, int i, const Operand& operand, DecidedRef ref = {}) {
    if (steps_++ >= TakeForm::kSteps) return;
    take.step[steps_ - 1] = {ref.vn, ref.how, action, static_cast<std::uint8_t>(i),
                             static_cast<std::uint8_t>(operand.word)};
  }

  const LineScan& form_;
  int steps_ = 0;
};

void decideTake(LineScan& form, const char* format, bool byFormat, const std::uint8_t* positions, int count,
                std::initializer_list<Operand> operands) {
  TakeForm& take = form.take;
  take.format = nullptr;
  // The form holds this take's scan only when the scan kept all its fields.
  if (form.format != format || count > TakeForm::kOperands || form.fields != count) return;
  if (!TakeDecision(form).decide(take, operands)) return;
  take.byFormat = byFormat;
  take.fields = static_cast<std::uint8_t>(count);
  std::memcpy(take.positions, positions, static_cast<size_t>(count));
  take.format = format;
}

// Whether `form`'s decision was made for this format and operand list.
bool decidedFor(const LineScan& form, const char* format, std::initializer_list<Operand> operands) {
  const TakeForm& take = form.take;
  if (take.format != format || form.format != format || take.operands != operands.size()) return false;
  int i = 0;
  for (const Operand& operand : operands) {
    if (operand.kind != static_cast<OperandKind>(take.kinds[i]) || operand.word != take.operandWords[i]) return false;
    ++i;
  }
  return true;
}

bool samePositions(const TakeForm& take, std::initializer_list<int> words) {
  if (take.byFormat || take.fields != words.size()) return false;
  const std::uint8_t* position = take.positions;
  for (int w : words) {
    if (*position++ != w) return false;
  }
  return true;
}

void loadNumber(Engine& engine, const Operand& operand, int k) {
  OperandState& o = engine.ops;
  const double value = readNumber(engine, rowOf(o.vn[k]), o.din[k]);
  if (operand.number) *operand.number = value;
  if (operand.integer) *operand.integer = truncToInt(value);
  if (operand.kind == OperandKind::SourceNumber) o.src1Row = rowOf(o.vn[k]);
}

// The decided steps over the line's words.
void applyTake(Engine& engine, const char* line, LineScan& form, const Operand* operands) {
  OperandState& o = engine.ops;
  TakenWords taken;
  copyScannedWords(line, form, o, taken);
  const TakeForm& take = form.take;
  const TakeForm::Step* step = take.step;
  for (const TakeForm::Step* end = step + take.literals; step != end; ++step) {
    double* slot = operands[step->operand].number;
    if (slot) *slot = form.words[form.fieldOf[step->word]].literalValue;
  }
  for (const TakeForm::Step* end = step + take.parses; step != end; ++step) {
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
  if (form && decidedFor(*form, format, operands) && samePositions(form->take, words)) {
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
  if (form && decidedFor(*form, format, operands) && form->take.byFormat) {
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
    ++at;
  }
  scanAndResolve(engine, line, form, format, true, positions, count, operands);
}

void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands) {
  TakenWords nothingRemembered;
  resolveOperands(engine, line, operands, nothingRemembered);
}

void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands,
                     TakenWords& taken) {
  OperandState& o = engine.ops;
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
