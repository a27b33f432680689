#pragma once
// Variable references and the steps that turn operand words into values or
// places. A numeric reference is ":N:", ":N:[i]" or ":N:[:M:]"; a text
// reference the same with "'". Every step works on the shared operand state:
// word k of `var` goes to position k of `vn`, `din` and `dins`.
//
// Steps, which each user applies in its own order:
//   literal   scanNumber(word, slot)   ("%lf" into a slot of the user's)
//   parse     parseNumberRef / parseTextRef
//   symbol    holdsNumberSymbol / holdsTextSymbol: the word is a variable
//
// Store access is bounded: an element outside a store is no place. Reads of
// it give 0.0 (an empty text), writes are dropped, and the line that tried
// is named once on the warning sink.
#include <cstring>

#include "engine/engine.h"
#include "engine/line_words.h"

namespace orvo {

// Reference parse of word k into position k (0 <= k < kOperandPositions).
// A word with "]" gets a blank inserted before its first "]", in the word
// itself; an index given by a variable reads its element 0, truncated.
void parseNumberRef(Engine& engine, int k);
void parseTextRef(Engine& engine, int k);

// The same parses for a word that a remembered scan gave (see line_words.h):
// the word's note is applied, or made first; a word that a step edited since
// the scan, or whose parse depends on more than its text, is parsed afresh.
void parseNumberRef(Engine& engine, int k, TakenWords& taken);
void parseTextRef(Engine& engine, int k, TakenWords& taken);

// What a statement's later steps need of its words after the scan and the
// parse.
struct StatementWords {
  unsigned variables;  // the symbol tests' answers: bit k when word k holds the symbol
  WordForm* noted[3];  // word k's notes for the literal step; null: none
};

// A statement's scan of `line` with `format` into words 0 .. count-1 (at
// most 3), then the reference parse of each word in word order, as numeric
// (':') or text ('\'') references. With a form, the scan and the parses are
// remembered there, or applied from it when they were.
void takeStatementWords(Engine& engine, const char* line, StatementScan* form, const char* format,
                        int count, char symbol, StatementWords& words);

// Whether `form` remembers a statement's scan with `format` into `count`
// words and their parse as `symbol` references.
inline bool remembersWords(const StatementScan& form, const char* format, int count, char symbol) {
  return form.format == format && form.fields == count && form.parsedAs == symbol;
}

// takeRememberedWord for a word whose notes name no plain reference: an
// index to apply, or a parse afresh. Out of line: nearly every word is plain.
[[gnu::noinline]] void takeNotedWord(Engine& engine, const char* line, const WordForm& w, int k, char symbol);

// Word k of a remembered scan (see remembersWords), copied from `line`, and
// its notes applied.
inline void takeRememberedWord(Engine& engine, const char* line, const WordForm& w, int k, char symbol) {
  if (w.ref.shape != RefForm::kPlain) {
    takeNotedWord(engine, line, w, k, symbol);
    return;
  }
  // The reference parse of a word without index, from its notes.
  OperandState& o = engine.ops;
  copyWord(o.var[k], line + w.start, w.length);
  if (w.ref.sets & RefForm::kVn) o.vn[k] = w.ref.vn;
  o.din[k] = 0;
}

// Words k .. count-1 of a statement that its scan did not reach: they keep
// an earlier text, parsed afresh.
[[gnu::noinline]] void parseUnreachedWords(Engine& engine, int k, int count, char symbol, StatementWords& words);

// takeStatementWords for a form that remembers the statement's words: words
// 0 .. count-1 (count: the form's fields, at most 3). Those the scan reached
// are copied from `line` with their notes applied, the others parsed afresh.
// A statement plan takes its words with this alone, and with a constant
// count.
inline void takeRememberedWords(Engine& engine, const char* line, StatementScan& form, int count, char symbol,
                                StatementWords& words) {
  words.variables = symbol == ':' ? form.colonFields : form.apostropheFields;
#pragma GCC unroll 3
  for (int k = 0; k < count; ++k) {
    if (k >= form.converted) {
      parseUnreachedWords(engine, k, count, symbol, words);
      return;
    }
    takeRememberedWord(engine, line, form.words[k], k, symbol);
    words.noted[k] = &form.words[k];
  }
}

// The row of variable number vn (vn - 1); -1, which is no row, for vn <= 0.
inline int rowOf(int vn) { return vn > 0 ? vn - 1 : -1; }

inline bool holdsNumberSymbol(const char* word) { return wordHolds(word, ':'); }
inline bool holdsTextSymbol(const char* word) { return wordHolds(word, '\''); }

// A double truncated toward zero to int; NaN and values outside int give
// INT_MIN, as the processor's truncating conversion does.
int truncToInt(double value);

// Store places; null outside the store.
inline double* numberAt(VariableStore& store, int row, int index) {
  if (row < 0 || row >= kNumberVariables || index < 0 || index >= kNumberElements) return nullptr;
  return &store.numbers[row][index];
}
char* textAt(VariableStore& store, int row, int index);

// Reports `activeLine` on the warning sink, once per line for the run.
void warnOutsideStores(Engine& engine);

// Bounded store access for the steps; `activeLine` names the line in the
// warning.
inline double readNumber(Engine& engine, VariableStore& store, int row, int index) {
  if (const double* place = numberAt(store, row, index)) return *place;
  warnOutsideStores(engine);
  return 0.0;
}
inline void writeNumber(Engine& engine, VariableStore& store, int row, int index, double value) {
  if (double* place = numberAt(store, row, index)) {
    *place = value;
  } else {
    warnOutsideStores(engine);
  }
}
inline double readNumber(Engine& engine, int row, int index) {  // main store
  return readNumber(engine, *engine.store, row, index);
}
inline void writeNumber(Engine& engine, int row, int index, double value) {
  writeNumber(engine, *engine.store, row, index, value);
}
// Text element of the main store, or an empty text outside it.
const char* readText(Engine& engine, int row, int index);
// Writable text element of the main store; null (and warned) outside it.
char* textPlace(Engine& engine, int row, int index);

// The numeric element that position k's reference names (vn[k] - 1, din[k]).
double readRef(Engine& engine, int k);
void writeRef(Engine& engine, int k, double value);

}  // namespace orvo
