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
#include <cstdint>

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
  Literal literal;
};
static_assert(sizeof(WordForm) <= 32);

// One remembered scan of a line's text.
template <int Words>
struct ScanForm {
  static constexpr int kWords = Words;
  const char* format;  // a string constant; null: nothing remembered
  std::uint8_t fields;     // word fields of the scan
  std::uint8_t converted;  // fields the scan converted
  // Whether field i fills word firstPosition + i for every converted field,
  // so that a word's field is found without a search.
  bool consecutive;
  std::uint8_t firstPosition;
  std::uint8_t positions[Words];  // the operand word that each field fills
  WordForm words[Words];
};

using StatementScan = ScanForm<3>;   // the statements' scans
using LineScan = ScanForm<12>;       // a condition's or a built-in's scan

// The words of one scan as the steps of its statement take them: which of
// them still hold the text the scan gave, and the notes about them.
class TakenWords {
 public:
  TakenWords() = default;

  // Word at operand position k as the scan left it, with its notes; null
  // when nothing is remembered, the scan did not reach k, or a step edited
  // the word since.
  WordForm* unedited(int k) { return find(k, unedited_); }
  // The same, for the literal step: the blank that the reference parse puts
  // before "]" cannot change the number at the head of a word.
  WordForm* scanned(int k) { return find(k, scanned_); }
  void edited(int k);

  template <int Words>
  void take(ScanForm<Words>& form) {
    words_ = form.words;
    positions_ = form.positions;
    count_ = form.converted;
    consecutive_ = form.consecutive;
    first_ = form.firstPosition;
    scanned_ = unedited_ = (1u << count_) - 1;
  }

 private:
  WordForm* find(int k, std::uint32_t mask);
  int field(int k) const;

  WordForm* words_ = nullptr;
  const std::uint8_t* positions_ = nullptr;
  int count_ = 0;
  bool consecutive_ = false;
  int first_ = 0;
  std::uint32_t scanned_ = 0;
  std::uint32_t unedited_ = 0;
};

// scanTextInto(text, format, fields, count) for word fields that fill the
// operand words at `positions` (each field kWordBytes long). With a form,
// the scan is remembered there, or copied from it when it was; without one
// (or for more fields than it keeps) the text is scanned afresh and `taken`
// holds nothing.
template <int Words>
int scanWords(const char* text, ScanForm<Words>* form, const char* format, const ScanField* fields,
              const std::uint8_t* positions, int count, TakenWords& taken);

// A statement's scan of `line` into operand words 0 .. count-1.
int scanStatementWords(const char* line, StatementScan* form, const char* format, OperandState& ops,
                       int count, TakenWords& taken);

// The literal step, "%lf" of operand word k into `slot`, from the notes when
// `taken` has them.
bool scanLiteral(const char* word, double& slot, TakenWords& taken, int k);

}  // namespace orvo
