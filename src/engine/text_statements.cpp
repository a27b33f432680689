// Text assignment statements: concatenation "'T' = a + b", copy "'T' = a"
// and append "'T' += a". The apostrophe right before the operator's blank
// makes them; a line holding "$" is no copy (a text built-in owns it).
#include <cstring>

#include "engine/line_words.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/statements.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Room for two whole words; the result is cut to one element.
constexpr size_t kJoinBytes = 2 * kWordBytes;

// Writes `text` of `length` bytes (cut to an element without splitting a
// character) into the target element; a target outside the store is warned
// about and dropped. A text that fits is never cut: only its copy is left.
void storeText(Engine& engine, char* text, size_t length) {
  OperandState& o = engine.ops;
  if (length > kTextMax) {
    cutShiftJis(text, kTextMax);
    length = std::strlen(text);
  }
  if (char* target = textPlace(engine, o.dstRow, o.din[0])) copyWord(target, text, length);
}

// A source of a join: its text, of at most a word's bytes, and their count.
struct Source {
  const char* text;
  size_t length;
};

Source sourceOf(const char* text) { return {text, strnlen(text, kWordBytes - 1)}; }

// Returns the joined length.
size_t join(char (&out)[kJoinBytes], Source a, Source b) {
  copyWord(out, a.text, a.length);
  copyWord(out + a.length, b.text, b.length);
  return a.length + b.length;
}

// The symbol tests' answers for a text statement's words: the target's row,
// and the sources' rows with their flags.
void takeTextRows(OperandState& o, const StatementWords& words, bool twoSources) {
  if (words.variables & 1u) o.dstRow = rowOf(o.vn[0]);
  if (words.variables & 2u) {
    o.src1Row = rowOf(o.vn[1]);
    (twoSources ? o.src1IsVar : o.srcIsVar) = 1;
  }
  if (twoSources && (words.variables & 4u)) {
    o.src2Row = rowOf(o.vn[2]);
    o.src2IsVar = 1;
  }
}

// The scan of words 0..count-1 and their parse as text references, with
// their rows.
void takeTextWords(Engine& engine, const char* line, LineSummary& summary, const char* format, int count,
                   StatementWords& words) {
  takeStatementWords(engine, line, summary.statementForm(), format, count, '\'', words);
  takeTextRows(engine.ops, words, count == 3);
}

constexpr const char* kConcatenationFormat = "%s = %s + %s";

// The first blank-free word of a literal source `word` into `out`, which
// is then the source. A word whose notes say its reference parse left it as
// scanned (it holds no "]") is blank-free, so its own first word.
Source firstWordOf(const char* word, char* out, const WordForm* noted) {
  if (noted && noted->ref.shape == RefForm::kPlain) {
    copyWord(out, word, noted->length);
    return {out, noted->length};
  }
  // A word of blanks alone leaves `out` as it was.
  scanFirstWord(word, out, kWordBytes);
  return sourceOf(out);
}

// The concatenation after the scan and the parse of its words.
void finishConcatenation(Engine& engine, const StatementWords& words) {
  OperandState& o = engine.ops;
  // A literal source is its first blank-free word (the reference parse may
  // have put a blank into it).
  Source first{}, second{};
  if (o.src1IsVar == 0) first = firstWordOf(o.var[1], o.var[3], words.noted[1]);
  if (o.src2IsVar == 0) second = firstWordOf(o.var[2], o.var[4], words.noted[2]);
  if (o.src1IsVar) first = sourceOf(readText(engine, o.src1Row, o.din[1]));
  if (o.src2IsVar) second = sourceOf(readText(engine, o.src2Row, o.din[2]));
  // Joined before the target changes, so a target that is also a source
  // gives its old text.
  char joined[kJoinBytes];
  storeText(engine, joined, join(joined, first, second));
  o.src1IsVar = 0;
  o.src2IsVar = 0;
  o.var[3][0] = '\0';
  o.var[4][0] = '\0';
}

void concatenate(Engine& engine, const char* line, LineSummary& summary) {
  StatementWords words;
  takeTextWords(engine, line, summary, kConcatenationFormat, 3, words);
  finishConcatenation(engine, words);
}

// A planned concatenation: the line's remembered words, then its steps.
bool runPlannedConcatenation(Engine& engine, int lineIndex, LineSummary& summary) {
  StatementWords words;
  takeRememberedWords(engine, engine.script->lines[lineIndex], summary.statementScan, 3, '\'', words);
  takeTextRows(engine.ops, words, true);
  finishConcatenation(engine, words);
  return true;
}

void copy(Engine& engine, const char* line, LineSummary& summary) {
  OperandState& o = engine.ops;
  StatementWords words;
  takeTextWords(engine, line, summary, "%s = %s", 2, words);
  const char* source = o.srcIsVar ? readText(engine, o.src1Row, o.din[1]) : o.var[1];
  char word[kJoinBytes];
  // A source without any word leaves the target as it was.
  if (scanFirstWord(source, word, kWordBytes)) storeText(engine, word, std::strlen(word));
  o.srcIsVar = 0;
}

void append(Engine& engine, const char* line, LineSummary& summary) {
  OperandState& o = engine.ops;
  StatementWords words;
  takeTextWords(engine, line, summary, "%s += %s", 2, words);
  const char* source = o.srcIsVar ? readText(engine, o.src1Row, o.din[1]) : o.var[1];
  const char* own = readText(engine, o.dstRow, o.din[0]);
  char joined[kJoinBytes];
  storeText(engine, joined, join(joined, sourceOf(own), sourceOf(source)));
  o.srcIsVar = 0;
}

}  // namespace

bool runTextStatements(Engine& engine, int lineIndex, LineSummary& summary) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return false;
  engine.activeLine = lineIndex;
  const char* line = engine.script->lines[lineIndex];
  if (summary.holds(kHoldsTextAssign)) {
    if (summary.holds(kHoldsPlus)) {
      concatenate(engine, line, summary);
      return true;
    }
    if (!summary.holds(kHoldsDollar)) copy(engine, line, summary);
  }
  if (summary.holds(kHoldsTextAppend)) append(engine, line, summary);
  return false;
}

StatementPlan::Run planTextStatement(const LineSummary& summary) {
  // A concatenation ends the line's steps: nothing else on it runs.
  if (!summary.holds(kHoldsTextAssign) || !summary.holds(kHoldsPlus)) return nullptr;
  if (!remembersWords(summary.statementScan, kConcatenationFormat, 3, '\'')) return nullptr;
  return runPlannedConcatenation;
}

bool runTextStatements(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return false;
  LineSummary summary = summarizeLine(engine.script->lines[lineIndex]);
  return runTextStatements(engine, lineIndex, summary);
}

}  // namespace orvo
