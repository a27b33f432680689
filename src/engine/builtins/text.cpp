// Text built-ins: replace ($41) and remove ($43) inside a text element,
// print numbers into one ($42) and scan them out of one ($44), text to number
// ($45 truncated, $46), number to text ($47) and truncation ($48).
//
// A text element keeps at most 63 bytes; every result longer than that is cut
// there without splitting a Shift-JIS character. Script formats go through
// the format check, so no format reads or writes a value that was not passed.
#include <cstdio>
#include <cstring>

#include "engine/builtins/builtins.h"
#include "engine/builtins/take_operands.h"
#include "engine/builtins/text_element.h"
#include "engine/format_check.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Working room for an edited element. A search longer than the 63-byte
// element never matches, so every byte that the capacity-aware edit cuts or
// misses lies past the first 64, which are all that the element keeps.
constexpr size_t kEditBytes = 3 * kTextBytes;

// The target's own text in the working room, so that a search or pattern
// that is the target element itself stays whole while the copy changes.
void takeElement(char (&room)[kEditBytes], const char* element) {
  size_t n = strnlen(element, kTextMax);
  std::memcpy(room, element, n);
  room[n] = '\0';
}

// $45 and $46: the number at the start of the source (leading blanks
// skipped); a source that begins with no number gives the last `val`.
void textToNumber(Engine& engine, char* line, const char* format, bool truncate) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, format, {op::resultRow(0), op::textElement(1)});
  scanNumber(wholeTextOf(engine, 1), o.val);
  double result = truncate ? static_cast<double>(truncToInt(o.val)) : o.val;
  writeNumber(engine, o.dstRow, o.din[0], result);
  o.srcIsVar = 0;
}

}  // namespace

// $41: every occurrence of the search replaced, left to right, inserted text
// never searched again. An empty search is refused: the text stays.
void replaceText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  // All three words are parsed as text references, in word order, whatever
  // they hold; a literal search or replacement is used as its first word,
  // kept in word 3 or 4 for the call.
  takeOperands(engine, line, "%s = $41(%s ,%s",
               {op::textResultRow(0), op::textElement(1), op::textElement(2)});
  const char* search = o.var[3];
  const char* replacement = o.var[4];
  if (holdsTextSymbol(o.var[1])) {
    search = wholeTextOf(engine, 1);
  } else {
    scanFirstWord(o.var[1], o.var[3], kWordBytes);
  }
  if (holdsTextSymbol(o.var[2])) {
    replacement = wholeTextOf(engine, 2);
  } else {
    scanFirstWord(o.var[2], o.var[4], kWordBytes);
  }
  char* target = textPlace(engine, o.dstRow, o.din[0]);
  if (target && search[0] != '\0') {
    char room[kEditBytes];
    takeElement(room, target);
    replaceAll(room, sizeof room, search, replacement);
    storeTextElement(target, room);
  }
  o.src1IsVar = 0;
  o.src2IsVar = 0;
  o.var[3][0] = '\0';
  o.var[4][0] = '\0';
}

// $42: the format printed with five values into the target element.
void printNumbers(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $42(%s ,%s ,%s ,%s ,%s ,%s", {0, 10, 5, 6, 7, 8, 9},
               {op::textElement(0), op::number(5, o.vall[0]), op::number(6, o.vall[1]),
                op::number(7, o.vall[2]), op::number(8, o.vall[3]), op::number(9, o.vall[4]),
                op::textWord(10, TextTest::Word)});
  // One byte past the element, so that the cut can see a whole last character.
  char printed[kTextBytes + 1];
  printScriptFormat(printed, sizeof printed, o.str, o.vall, 5);
  storeTextElement(textPlace(engine, rowOf(o.vn[0]), o.din[0]), printed);
}

// $43: every occurrence of the pattern cut, the search resuming at the cut.
// An empty pattern is refused: the text stays.
void removeText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $43(%s", {op::textResultRow(0), op::textElement(1)});
  const char* pattern = wholeTextOf(engine, 1);
  char* target = textPlace(engine, o.dstRow, o.din[0]);
  if (target && pattern[0] != '\0') {
    char room[kEditBytes];
    takeElement(room, target);
    removeAll(room, pattern);
    storeTextElement(target, room);
  }
  o.srcIsVar = 0;
}

// $44: the source element scanned with the format into five numeric
// targets; targets whose conversion does not happen keep their values.
void scanNumbers(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(
      engine, line, "$44(%s ,%s ,%s ,%s ,%s ,%s ,%s", {0, 10, 5, 6, 7, 8, 9},
      {op::textElement(0), op::resultElement(5), op::resultElement(6), op::resultElement(7),
       op::resultElement(8), op::resultElement(9), op::textWord(10, TextTest::Word)});
  double values[kMaxFormatValues];
  int stored = scanScriptFormat(readText(engine, rowOf(o.vn[0]), o.din[0]), o.str, values, 5);
  for (int i = 0; i < stored; ++i) writeRef(engine, 5 + i, values[i]);
}

void textToWholeNumber(Engine& engine, char* line) {
  textToNumber(engine, line, "%s = $45(%s", true);
}

void textToDecimalNumber(Engine& engine, char* line) {
  textToNumber(engine, line, "%s = $46(%s", false);
}

// $47: the value in fixed notation with six decimals. The target word comes
// first on the line but is word 1; the value is word 0.
void numberToText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $47(%s", {1, 0},
               {op::number(0, o.vall[0]), op::textResultRow(1)});
  char printed[kTextBytes + 1];
  std::snprintf(printed, sizeof printed, "%f", o.vall[0]);
  storeTextElement(textPlace(engine, o.dstRow, o.din[1]), printed);
  o.srcIsVar = 0;
}

// $48: the value truncated toward zero to a 32-bit integer; NaN and values
// outside that range give -2147483648.
void truncateNumber(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $48(%s", {op::resultRow(0), op::number(1, o.val)});
  writeNumber(engine, o.dstRow, o.din[0], static_cast<double>(truncToInt(o.val)));
}

}  // namespace orvo
