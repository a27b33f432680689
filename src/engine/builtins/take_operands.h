#pragma once
// The one way a built-in takes its line apart. A built-in names its scan
// format, the word of `var` that each "%s" fills, and its operands; the
// helper then runs, over the shared operand state and in this order:
//
//   1. scan      the stored line with the format into the listed words
//                (a word the scan does not reach keeps its old text)
//   2. literal   every L and Ls operand: "%lf" of its word into its slot
//   3. parse     every numeric operand (L V D r R, and Ls): reference parse of
//                its word into its position (word k -> position k); every
//                text place (t Dt) the same as a text reference
//   4. text      every T and W operand: see the kinds below
//   5. load      every L, Ls and V operand whose word holds ":": the slot takes
//                the element the reference names; every r operand whose word
//                holds ":" takes its row (the first r into `dstRow`, the
//                second into `src1Row`); a t whose word holds "'" the same;
//                an Ls whose word holds ":" also gives its row to `src1Row`
//
// Each step runs over the operands in list order before the next begins.
// Deleting ");" or ";" from the line comes before and is the built-in's own
// line (removeAll(line, ");")); conversions and the kit call come after.
//
// Operand kinds:
//   L(k, slot)   number or reference; a literal that does not scan and a word
//                without ":" leave the slot as it was
//   V(k, slot)   reference only; an int slot takes the element truncated
//   Ls(k, slot)  L that is the single source of a one-operand built-in: its
//                row also goes to `src1Row` when the word holds ":"
//   D(k)         reference used as parsed: readRef(engine, k) / writeRef
//   r(k)         result target through a row; write it with
//                writeNumber(engine, ops.dstRow (or src1Row), ops.din[k], v)
//   R(k)         result target used as parsed: writeRef(engine, k, v)
//   t(k)         text result target through a row: its text element is
//                textPlace(engine, ops.dstRow, ops.din[k])
//   Dt(k)        text reference used as parsed, read or written:
//                textPlace(engine, rowOf(ops.vn[k]), ops.din[k])
//   T(k, test, escapes)
//                text word into `ops.str`: when the line (TextTest::Line) or
//                the word (TextTest::Word) holds "'", the word is a text
//                reference and the first blank-free word of its element is
//                copied (an element without a word leaves `str`); otherwise
//                the word itself. Then formatEscapes unless Escapes::Keep.
//   W(k, text)   text word: when the word holds "'", `text` points at the
//                whole element it names; otherwise at the word itself. The
//                pointer is good until the next scan or store change.
//
// Example, the circle "$1(":
//   OperandState& o = engine.ops;
//   removeAll(line, ");");
//   takeOperands(engine, line, "$1(%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s",
//                {op::L(0, o.x), op::L(1, o.y), op::L(2, o.rr), op::L(3, o.r),
//                 op::L(4, o.g), op::L(5, o.b), op::L(6, o.f), op::L(7, o.lt)});
//
// Nothing here allocates; words are bounded to 127 bytes.
#include <initializer_list>

#include "engine/engine.h"
#include "engine/line_words.h"

namespace orvo {

enum class OperandKind : unsigned char { L, Ls, V, D, r, R, t, Dt, T, W };
enum class TextTest : unsigned char { Line, Word };
enum class Escapes : unsigned char { Apply, Keep };

struct Operand {
  OperandKind kind;
  int word;
  double* number = nullptr;      // L, V
  int* integer = nullptr;        // V into an int slot
  const char** text = nullptr;   // W
  TextTest test = TextTest::Word;
  Escapes escapes = Escapes::Apply;
  char* into = nullptr;          // T into a word-sized buffer (null: `str`)
};

namespace op {
inline Operand L(int word, double& slot) { return {OperandKind::L, word, &slot}; }
inline Operand Ls(int word, double& slot) { return {OperandKind::Ls, word, &slot}; }
inline Operand V(int word, double& slot) { return {OperandKind::V, word, &slot}; }
inline Operand V(int word, int& slot) { return {OperandKind::V, word, nullptr, &slot}; }
inline Operand D(int word) { return {OperandKind::D, word}; }
inline Operand r(int word) { return {OperandKind::r, word}; }
inline Operand R(int word) { return {OperandKind::R, word}; }
inline Operand t(int word) { return {OperandKind::t, word}; }
inline Operand Dt(int word) { return {OperandKind::Dt, word}; }
inline Operand T(int word, TextTest test, Escapes escapes = Escapes::Apply) {
  return {OperandKind::T, word, nullptr, nullptr, nullptr, test, escapes};
}
inline Operand T(int word, TextTest test, Escapes escapes, char (&into)[kWordBytes]) {
  return {OperandKind::T, word, nullptr, nullptr, nullptr, test, escapes, into};
}
inline Operand W(int word, const char*& text) {
  return {OperandKind::W, word, nullptr, nullptr, &text};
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
