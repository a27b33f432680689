#pragma once
// The one way a built-in takes its line apart. A built-in names its scan
// format, the word of `var` that each "%s" fills, and its operands (op::
// below, each named by what its word is for); the helper then runs, over the
// shared operand state and in this order:
//
//   1. scan      the stored line with the format into the listed words
//                (a word the scan does not reach keeps its old text)
//   2. literal   number, sourceNumber: "%lf" of the word into the slot
//   3. parse     every numeric operand: number reference parse of its word
//                into its position (word k -> position k); textResultRow and
//                textElement: the same as a text reference
//   4. text      textWord, wholeText: the word or the text it refers to
//   5. load      number, sourceNumber, numberRef whose word holds ":": the
//                slot takes the element the reference names; resultRow whose
//                word holds ":" and textResultRow whose word holds "'": the
//                row (the first such operand into `dstRow`, the second into
//                `src1Row`); sourceNumber also gives its row to `src1Row`
//
// Each step runs over the operands in list order before the next begins.
// Deleting ");" or ";" from the line comes before and is the built-in's own
// line (removeAll(line, ");")); conversions and the kit call come after.
//
// Example, the circle "$1(":
//   OperandState& o = engine.ops;
//   removeAll(line, ");");
//   takeOperands(engine, line, "$1(%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s",
//                {op::number(0, o.x), op::number(1, o.y), op::number(2, o.rr),
//                 op::number(3, o.r), op::number(4, o.g), op::number(5, o.b),
//                 op::number(6, o.f), op::number(7, o.lt)});
//
// A walked line's take is remembered: its later runs take the decided steps
// of remembered_take.h, with the same effect.
//
// Nothing here allocates; words are bounded to 127 bytes.
#include <initializer_list>

#include "engine/engine.h"
#include "engine/line_words.h"

namespace orvo {

enum class OperandKind : unsigned char {
  Number,
  SourceNumber,
  NumberRef,
  NumberElement,
  ResultRow,
  ResultElement,
  TextResultRow,
  TextElement,
  TextWord,
  WholeText,
};
enum class TextTest : unsigned char { Line, Word };
enum class Escapes : unsigned char { Apply, Keep };

struct Operand {
  OperandKind kind;
  int word;
  double* number = nullptr;     // number, sourceNumber, numberRef
  int* integer = nullptr;       // numberRef into an int slot
  const char** text = nullptr;  // wholeText
  TextTest test = TextTest::Word;
  Escapes escapes = Escapes::Apply;
  char* into = nullptr;  // textWord into a word-sized buffer (null: `str`)
};

namespace op {
// A number written out or a number reference ("5", ":3:[2]"); steps
// literal, parse, load. A literal that does not scan and a word without ":"
// leave the slot as it was.
inline Operand number(int word, double& slot) { return {OperandKind::Number, word, &slot}; }
// A number that is the single source of a one-operand built-in: as number,
// and its load also gives the variable's row to `src1Row`.
inline Operand sourceNumber(int word, double& slot) {
  return {OperandKind::SourceNumber, word, &slot};
}
// A number reference only (handles, mostly); steps parse, load. A number
// written in its place is not read; an int slot takes the element truncated.
inline Operand numberRef(int word, double& slot) { return {OperandKind::NumberRef, word, &slot}; }
inline Operand numberRef(int word, int& slot) {
  return {OperandKind::NumberRef, word, nullptr, &slot};
}
// A number variable's element, read or written where the parse left it:
// readRef(engine, k) / writeRef; step parse.
inline Operand numberElement(int word) { return {OperandKind::NumberElement, word}; }
// A result target through a row; steps parse, load. Written with
// writeNumber(engine, ops.dstRow (or src1Row), ops.din[k], v).
inline Operand resultRow(int word) { return {OperandKind::ResultRow, word}; }
// A result target where the parse left it: writeRef(engine, k, v); step parse.
inline Operand resultElement(int word) { return {OperandKind::ResultElement, word}; }
// A text result target through a row; steps parse, load. Its element is
// textPlace(engine, ops.dstRow, ops.din[k]).
inline Operand textResultRow(int word) { return {OperandKind::TextResultRow, word}; }
// A text variable's element, read or written where the parse left it:
// textPlace(engine, rowOf(ops.vn[k]), ops.din[k]); step parse.
inline Operand textElement(int word) { return {OperandKind::TextElement, word}; }
// A text word into `ops.str` (or `into`); step text. When the line
// (TextTest::Line) or the word (TextTest::Word) holds "'", the word is a text
// reference and the first blank-free word of its element is copied (an
// element without a word leaves the destination); otherwise the word itself.
// Then formatEscapes unless Escapes::Keep.
inline Operand textWord(int word, TextTest test, Escapes escapes = Escapes::Apply) {
  return {OperandKind::TextWord, word, nullptr, nullptr, nullptr, test, escapes};
}
inline Operand textWord(int word, TextTest test, Escapes escapes, char (&into)[kWordBytes]) {
  return {OperandKind::TextWord, word, nullptr, nullptr, nullptr, test, escapes, into};
}
// A text word whose whole text counts; step text. When the word holds "'",
// `text` points at the whole element it names, otherwise at the word itself;
// good until the next scan or store change.
inline Operand wholeText(int word, const char*& text) {
  return {OperandKind::WholeText, word, nullptr, nullptr, &text};
}
}  // namespace op

// Runs steps 1 to 5 above. `words` lists, for each conversion of the format
// in order, the word of `var` it fills (0 to 63); operands name words below
// kOperandPositions.
void takeOperands(Engine& engine, const char* line, const char* format,
                  std::initializer_list<int> words, std::initializer_list<Operand> operands);

// The same, when the format's k "%s" fill words 0 to k - 1 in order, as
// most built-ins' do.
void takeOperands(Engine& engine, const char* line, const char* format,
                  std::initializer_list<Operand> operands);

// Steps 2 to 5 alone, for a built-in that scans by hand.
void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands);
// The same after a remembered scan (line_words.h).
void resolveOperands(Engine& engine, const char* line, std::initializer_list<Operand> operands,
                     TakenWords& taken);

}  // namespace orvo
