#pragma once
// The scans of a stored line that a frame repeats on the same text (the
// statements' "%s = %s + %s", a condition's "if(%s > %s", a built-in's
// format), remembered with what the steps after them make of each word: the
// first scan notes where its words lie in the text, and the reference parse
// and the literal step note what they made of each word. A later scan with
// the same format copies the words from there, and the steps apply what they
// noted instead of reading the word again.
//
// Applying a note writes exactly what the step writes (each converted word
// and its NUL, every reference field the parse sets, and nothing it leaves);
// a parse whose effect depends on what an earlier line left behind (an index
// text that its scan did not reach) is never noted and runs afresh. The
// line's summary holds the notes, and a summary is made afresh whenever the
// line changes, so the notes always describe the line's text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/state/operand_state.h"
#include "engine/scan.h"

namespace orvo {

// What the reference parse makes of one word, when the word alone decides it.
struct RefForm {
  enum Shape : std::uint8_t { kUnmade, kAfresh, kPlain, kIndexed };
  enum Sets : std::uint8_t { kVn = 1, kDin = 2, kDimn = 4, kIndexIsVariable = 8 };
  std::int32_t vn;
  std::int32_t din;
  std::int32_t dimn;
  char symbol;             // ':' or '\'': the kind of parse it was made for
  Shape shape;
  std::uint8_t sets;       // Sets bits
  std::uint8_t bracket;    // kIndexed: where the first "]" stands in the word
  std::uint8_t dinsStart;  // kIndexed: the index text in the edited word
  std::uint8_t dinsLength;
};

// Packed so that a line's notes take few cache lines: the walk reads them
// for every line of every frame.
struct WordForm {
  enum Literal : std::uint8_t { kLiteralUnmade, kNoLiteral, kLiteral };
  double literalValue;
  RefForm ref;
  std::uint16_t start;  // in the scanned text
  std::uint8_t length;  // bytes kept: at most 127
  // The symbol tests' answers, which no step's edit of the word changes (the
  // parse only inserts a blank).
  Literal literal : 2;
  bool holdsColon : 1;
  bool holdsApostrophe : 1;
};
static_assert(sizeof(WordForm) <= 32);

// One remembered scan of a line's text.
template <int Words>
struct ScanForm {
  static constexpr int kWords = Words;
  const char* format;  // a string constant; null: nothing remembered
  std::uint8_t fields;     // word fields of the scan
  std::uint8_t converted;  // fields the scan converted
  // The symbol (':' or '\'') whose reference notes every converted word
  // holds, once a statement has parsed them all; 0 until then.
  char parsedAs;
  // Bit i: field i's word holds ':' (colonFields) or '\'' (apostropheFields).
  std::uint16_t colonFields;
  std::uint16_t apostropheFields;
  std::uint8_t positions[Words];  // the operand word that each field fills
  // The converted field that holds operand word k's text, or -1: a later
  // field that fills the same word holds it.
  std::int8_t fieldOf[kOperandPositions];
  WordForm words[Words];
};

using StatementScan = ScanForm<3>;   // the statements' scans

// A word's reference parse as its notes decide it once: a word without an
// index sets its variable number (when it gives one) and element 0, which
// the caller applies inline; every other word takes the noted parse
// (references.h) when it runs, as its index may name a variable.
struct DecidedRef {
  enum How : std::uint8_t { kNoted, kPlain, kPlainElementOnly };
  How how;
  std::int32_t vn;

  static DecidedRef of(const WordForm& w, char symbol) {
    if (w.ref.shape != RefForm::kPlain || w.ref.symbol != symbol) return {kNoted, 0};
    return {(w.ref.sets & RefForm::kVn) ? kPlain : kPlainElementOnly, w.ref.vn};
  }
  // Applies a plain word's parse to position k; false: the noted parse must run.
  bool apply(OperandState& ops, int k) const {
    if (how == kNoted) return false;
    if (how == kPlain) ops.vn[k] = vn;
    ops.din[k] = 0;
    return true;
  }
};

// What a built-in's take of operands decided from its line's text and its
// operand list (remembered_take.h): the steps that act, in the order the
// take runs them. Good while the scan it was made with is the line's.
struct TakeForm {
  static constexpr int kOperands = 12;
  // A literal, a parse and a load per operand at most; nearly every operand
  // is a literal or a variable, and a take with more steps is not decided.
  static constexpr int kSteps = 2 * kOperands;
  // Eight bytes, so that a take's steps share a cache line or two.
  struct Step {
    std::int32_t vn;  // vn and how: a parse step's DecidedRef
    DecidedRef::How how;
    std::uint8_t action;   // remembered_take.cpp's Action
    std::uint8_t operand;  // in the call's list
    std::uint8_t word;
    DecidedRef ref() const { return {how, vn}; }
  };
  static_assert(sizeof(Step) == 8);
  const char* format;  // null: nothing decided
  bool byFormat;       // the format alone placed the words (0, 1, ...)
  std::uint8_t fields;
  std::uint8_t operands;
  // The steps of each kind, in this order in `step`.
  std::uint8_t literals;
  std::uint8_t parses;
  std::uint8_t loads;
  std::uint8_t positions[kOperands];  // the word each field fills
  // Each operand's kind and word: what tells two operand lists of one
  // format apart (the slots are the call's own, looked at when used).
  std::uint8_t kinds[kOperands];
  std::uint8_t operandWords[kOperands];
  Step step[kSteps];
};

// What a condition's capture (conditions.cpp) decided from its line's text:
// each side's parse, whether it is read as a variable, and whether it is a
// literal. Good while the scan it was made with is the line's.
struct ComparisonForm {
  const char* format;  // null: nothing decided
  DecidedRef ref[2];
  bool variable[2];
  bool literal[2];
};

// A condition's or a built-in's scan of a line (a line with "if(" runs no
// built-in), with what the steps after it decided.
struct LineScan : ScanForm<12> {
  ComparisonForm comparison;
  TakeForm take;
};

// The words of one scan as the steps of its statement take them: which of
// them still hold the text the scan gave, and the notes about them.
class TakenWords {
 public:
  TakenWords() = default;

  // Word at operand position k as the scan left it, with its notes; null
  // when nothing is remembered, the scan did not reach k, or a step edited
  // the word since.
  WordForm* unedited(int k) { return find(k, unedited_); }
  // The same, for the literal step and the symbol tests: the blank that the
  // reference parse puts before "]" cannot change the number at the head of
  // a word, nor which symbols it holds.
  WordForm* scanned(int k) { return find(k, scanned_); }
  // Word k was edited (its notes on the reference parse no longer hold), or
  // written anew (none of its notes hold).
  void edited(int k) { forget(k, unedited_); }
  void rewritten(int k) {
    forget(k, unedited_);
    forget(k, scanned_);
  }

  template <int Words>
  void take(ScanForm<Words>& form) {
    words_ = form.words;
    fieldOf_ = form.fieldOf;
    scanned_ = unedited_ = (1u << form.converted) - 1;
  }

 private:
  WordForm* find(int k, std::uint32_t mask) {
    const int i = field(k);
    return i >= 0 && ((mask >> i) & 1u) ? &words_[i] : nullptr;
  }
  void forget(int k, std::uint32_t& mask) {
    const int i = field(k);
    if (i >= 0) mask &= ~(1u << i);
  }
  // The converted field that holds word k's text, or -1 (nothing taken, or
  // a word that no operand position names).
  int field(int k) const { return fieldOf_ && k >= 0 && k < kOperandPositions ? fieldOf_[k] : -1; }

  WordForm* words_ = nullptr;
  const std::int8_t* fieldOf_ = nullptr;
  std::uint32_t scanned_ = 0;
  std::uint32_t unedited_ = 0;
};

// The scan of `text` with `format`, whose count "%s" fields fill the operand
// words at `positions` (0 to 63). With a form, the scan is remembered there,
// or copied from it when it was; without one (or for more fields than it
// keeps) the text is scanned afresh and `taken` holds nothing.
template <int Words>
int scanWords(const char* text, ScanForm<Words>* form, const char* format, OperandState& ops,
              const std::uint8_t* positions, int count, TakenWords& taken);

// A statement's scan of `line` into operand words 0 .. count-1.
int scanStatementWords(const char* line, StatementScan* form, const char* format, OperandState& ops,
                       int count, TakenWords& taken);

// The literal step, "%lf" of operand word k into `slot`, from the notes when
// `taken` has them.
bool scanNotedLiteral(const char* word, double& slot, WordForm* noted);
// The same with the notes of the word (null: none).
inline bool scanLiteral(const char* word, double& slot, WordForm* noted) {
  if (noted && noted->literal == WordForm::kLiteral) {
    slot = noted->literalValue;
    return true;
  }
  if (noted && noted->literal == WordForm::kNoLiteral) return false;
  return scanNotedLiteral(word, slot, noted);
}
inline bool scanLiteral(const char* word, double& slot, TakenWords& taken, int k) {
  return scanLiteral(word, slot, taken.scanned(k));
}

// Whether a (short) word holds byte c: strchr's answer without the call,
// which every word of every walked line pays several times.
inline bool wordHolds(const char* word, char c) {
  for (; *word != '\0'; ++word) {
    if (*word == c) return true;
  }
  return false;
}

// The symbol test of operand word k (after its reference parse), from the
// notes when `taken` has them.
inline bool holdsSymbol(const char* word, char symbol, TakenWords& taken, int k) {
  if (const WordForm* w = taken.scanned(k)) return symbol == ':' ? w->holdsColon : w->holdsApostrophe;
  return wordHolds(word, symbol);
}

// Copies `length` bytes, sizeof(Chunk) <= length <= 2 * sizeof(Chunk), as a
// head and a tail chunk that may overlap.
template <typename Chunk>
inline void copyEnds(char* to, const char* from, size_t length) {
  Chunk head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + length - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + length - sizeof tail, &tail, sizeof tail);
}

// Copies a word of `length` bytes and its NUL; short words, which nearly
// all are, without a call.
inline void copyWord(char* to, const char* from, size_t length) {
  if (length >= 16) {
    std::memcpy(to, from, length);
  } else if (length >= 8) {
    copyEnds<std::uint64_t>(to, from, length);
  } else if (length >= 4) {
    copyEnds<std::uint32_t>(to, from, length);
  } else if (length >= 2) {
    copyEnds<std::uint16_t>(to, from, length);
  } else if (length == 1) {
    to[0] = from[0];
  }
  to[length] = '\0';
}

// A remembered scan applied: its converted words copied from `text`, which
// is the text it was made from, and `taken` given their notes.
template <int Words>
void copyScannedWords(const char* text, ScanForm<Words>& form, OperandState& ops, TakenWords& taken) {
  for (int i = 0; i < form.converted; ++i) {
    const WordForm& w = form.words[i];
    copyWord(ops.var[form.positions[i] % kOperandWords], text + w.start, w.length);
  }
  taken.take(form);
}

}  // namespace orvo
