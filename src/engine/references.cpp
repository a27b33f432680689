#include "engine/references.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// The reference parse shared by both kinds: `symbol` is ':' or '\''.
// `wordFormat` reads "<sym>N<sym>[index ]"; a word without "]" is read as
// "<sym>%d" would read it.
void parseRef(Engine& engine, int k, const char* wordFormat, char symbol) {
  if (k < 0 || k >= kOperandPositions) return;
  OperandState& o = engine.ops;
  char* word = o.var[k];
  if (wordHolds(word, ']')) {
    replaceFirst(word, kWordBytes, "]", " ]");
    scanText(word, wordFormat, {o.vn[k], ScanField(o.dins[k], kIndexTextBytes)});
    scanInt(o.dins[k], o.din[k]);
    // An index variable is always numeric, whatever the reference's kind.
    scanText(o.dins[k], ":%d", {o.dimn});
    if (wordHolds(o.dins[k], ':')) o.din[k] = truncToInt(readNumber(engine, rowOf(o.dimn), 0));
  } else {
    if (word[0] == symbol) scanInt(word + 1, o.vn[k]);
    o.din[k] = 0;
  }
}

// What parseRef makes of `word`, as a note; kAfresh when the effect depends
// on more than the word: an index text that the scan did not reach keeps
// what an earlier parse left there, and a word of 127 bytes loses its last
// byte to the inserted blank.
RefForm describeRef(const char* word, const char* wordFormat, char symbol) {
  RefForm form{};
  form.symbol = symbol;
  form.shape = RefForm::kAfresh;
  const char* bracket = std::strchr(word, ']');
  if (!bracket) {
    form.shape = RefForm::kPlain;
    if (word[0] == symbol && scanInt(word + 1, form.vn)) form.sets |= RefForm::kVn;
    return form;
  }
  const size_t length = std::strlen(word);
  if (length + 1 >= kWordBytes) return form;
  char edited[kWordBytes];
  std::memcpy(edited, word, length + 1);
  replaceFirst(edited, kWordBytes, "]", " ]");
  char dins[kIndexTextBytes];
  const ScanField fields[] = {ScanField(form.vn), ScanField(dins)};
  ScanSpan spans[2];
  if (scanTextWithSpans(edited, wordFormat, fields, 2, spans) != 2) return form;
  form.shape = RefForm::kIndexed;
  form.sets = RefForm::kVn;
  form.bracket = static_cast<std::uint8_t>(bracket - word);
  form.dinsStart = static_cast<std::uint8_t>(spans[1].start);
  form.dinsLength = static_cast<std::uint8_t>(spans[1].length);
  if (scanInt(dins, form.din)) form.sets |= RefForm::kDin;
  if (scanText(dins, ":%d", {form.dimn}) == 1) form.sets |= RefForm::kDimn;
  if (wordHolds(dins, ':')) form.sets |= RefForm::kIndexIsVariable;
  return form;
}

// parseRef's writes of an indexed reference once word k holds the blank
// before its "]": the index text and the element.
void applyIndex(Engine& engine, int k, const RefForm& form) {
  OperandState& o = engine.ops;
  copyWord(o.dins[k], o.var[k] + form.dinsStart, form.dinsLength);
  if (form.sets & RefForm::kDin) o.din[k] = form.din;
  if (form.sets & RefForm::kDimn) o.dimn = form.dimn;
  if (form.sets & RefForm::kIndexIsVariable) o.din[k] = truncToInt(readNumber(engine, rowOf(o.dimn), 0));
}

// parseRef's writes, from the note of the word that word k holds unedited.
void applyRef(Engine& engine, int k, const RefForm& form, size_t wordLength) {
  OperandState& o = engine.ops;
  if (form.sets & RefForm::kVn) o.vn[k] = form.vn;
  if (form.shape == RefForm::kPlain) {
    o.din[k] = 0;
    return;
  }
  char* word = o.var[k];
  std::memmove(word + form.bracket + 1, word + form.bracket, wordLength - form.bracket + 1);
  word[form.bracket] = ' ';
  applyIndex(engine, k, form);
}

// A word whose note says "no index": the parse sets its variable number,
// when the word gives one, and element 0.
bool applyPlainRef(OperandState& o, int k, const WordForm* w, char symbol) {
  if (!w || w->ref.shape != RefForm::kPlain || w->ref.symbol != symbol) return false;
  if (w->ref.sets & RefForm::kVn) o.vn[k] = w->ref.vn;
  o.din[k] = 0;
  return true;
}

// Every other case: a note to make first, an index to apply, or a parse
// afresh. Kept out of the callers, which nearly always take the path above.
[[gnu::noinline]] void parseNotedRef(Engine& engine, int k, TakenWords& taken, const char* wordFormat,
                                     char symbol) {
  WordForm* w = taken.unedited(k);
  if (w && (w->ref.shape == RefForm::kUnmade || w->ref.symbol != symbol)) {
    w->ref = describeRef(engine.ops.var[k], wordFormat, symbol);
  }
  if (!w || w->ref.shape == RefForm::kAfresh) {
    parseRef(engine, k, wordFormat, symbol);
    taken.edited(k);
    return;
  }
  applyRef(engine, k, w->ref, w->length);
  if (w->ref.shape == RefForm::kIndexed) taken.edited(k);
}

void parseTakenRef(Engine& engine, int k, TakenWords& taken, const char* wordFormat, char symbol) {
  if (k < 0 || k >= kOperandPositions) return;
  if (!applyPlainRef(engine.ops, k, taken.unedited(k), symbol)) parseNotedRef(engine, k, taken, wordFormat, symbol);
}

constexpr const char* kNumberRefFormat = ":%d:[%s ]";
constexpr const char* kTextRefFormat = "'%d'[%s ]";

const char* refFormat(char symbol) { return symbol == ':' ? kNumberRefFormat : kTextRefFormat; }

}  // namespace

void parseNumberRef(Engine& engine, int k) { parseRef(engine, k, kNumberRefFormat, ':'); }

void parseTextRef(Engine& engine, int k) { parseRef(engine, k, kTextRefFormat, '\''); }

void parseNumberRef(Engine& engine, int k, TakenWords& taken) {
  parseTakenRef(engine, k, taken, kNumberRefFormat, ':');
}

void parseTextRef(Engine& engine, int k, TakenWords& taken) {
  parseTakenRef(engine, k, taken, kTextRefFormat, '\'');
}

namespace {

// The first take of a statement's words, or one with another format or
// symbol: scanned, and each word's notes made (or the word parsed afresh).
// Returns the words the scan reached.
[[gnu::noinline]] int takeWordsAfresh(Engine& engine, const char* line, StatementScan* form, const char* format,
                                      int count, char symbol, StatementWords& words) {
  const char* wordFormat = refFormat(symbol);
  TakenWords taken;
  scanStatementWords(line, form, format, engine.ops, count, taken);
  int k = 0;
  for (; k < count; ++k) {
    // Word k is as its scan left it: scanned and unedited are one here.
    WordForm* w = taken.scanned(k);
    if (!w) break;
    if (!applyPlainRef(engine.ops, k, w, symbol)) parseNotedRef(engine, k, taken, wordFormat, symbol);
    if (symbol == ':' ? w->holdsColon : w->holdsApostrophe) words.variables |= 1u << k;
    words.noted[k] = w;
  }
  if (form && form->format == format) form->parsedAs = symbol;
  return k;
}

}  // namespace

void parseUnreachedWords(Engine& engine, int k, int count, char symbol, StatementWords& words) {
  if (count > StatementScan::kWords) count = StatementScan::kWords;
  const char* wordFormat = refFormat(symbol);
  for (; k < count; ++k) {
    parseRef(engine, k, wordFormat, symbol);
    if (wordHolds(engine.ops.var[k], symbol)) words.variables |= 1u << k;
    words.noted[k] = nullptr;
  }
}

void takeNotedWord(Engine& engine, const char* line, const WordForm& w, int k, char symbol) {
  char* word = engine.ops.var[k];
  if (w.ref.shape != RefForm::kIndexed) {
    copyWord(word, line + w.start, w.length);
    parseRef(engine, k, refFormat(symbol), symbol);
    return;
  }
  // The word as parseRef leaves it, with its blank before the first "]",
  // copied in two pieces: the same bytes, and no more, than a copy of the
  // word and the blank's insertion write.
  const RefForm& form = w.ref;
  if (form.sets & RefForm::kVn) engine.ops.vn[k] = form.vn;
  copyWord(word, line + w.start, form.bracket);
  word[form.bracket] = ' ';
  copyWord(word + form.bracket + 1, line + w.start + form.bracket, w.length - form.bracket);
  applyIndex(engine, k, form);
}

void takeStatementWords(Engine& engine, const char* line, StatementScan* form, const char* format,
                        int count, char symbol, StatementWords& words) {
  if (count > StatementScan::kWords) count = StatementScan::kWords;
  if (!form || !remembersWords(*form, format, count, symbol)) {
    words.variables = 0;
    const int reached = takeWordsAfresh(engine, line, form, format, count, symbol, words);
    if (reached < count) parseUnreachedWords(engine, reached, count, symbol, words);
    return;
  }
  takeRememberedWords(engine, line, *form, count, symbol, words);
}

int truncToInt(double value) {
  // The open interval (INT_MIN - 1, INT_MAX + 1) is what truncation can map.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
  return static_cast<int>(value);
}

char* textAt(VariableStore& store, int row, int index) {
  if (row < 0 || row >= kTextVariables || index < 0 || index >= kTextElements) return nullptr;
  return store.texts[row][index];
}

void warnOutsideStores(Engine& engine) {
  int line = engine.activeLine;
  if (line < 0 || line > kLineSlots) line = kLineSlots;
  if (engine.warnedLine[line]) return;
  engine.warnedLine[line] = true;
  if (engine.warningSink) {
    std::fprintf(engine.warningSink,
                 "orvorun: line %d: a variable reference lies outside the variable stores "
                 "(reads give 0, writes are dropped)\n",
                 line + 1);
  }
}

const char* readText(Engine& engine, int row, int index) {
  if (const char* place = textAt(*engine.store, row, index)) return place;
  warnOutsideStores(engine);
  return "";
}

char* textPlace(Engine& engine, int row, int index) {
  char* place = textAt(*engine.store, row, index);
  if (!place) warnOutsideStores(engine);
  return place;
}

double readRef(Engine& engine, int k) {
  if (k < 0 || k >= kOperandPositions) return 0.0;
  return readNumber(engine, rowOf(engine.ops.vn[k]), engine.ops.din[k]);
}

void writeRef(Engine& engine, int k, double value) {
  if (k < 0 || k >= kOperandPositions) return;
  writeNumber(engine, rowOf(engine.ops.vn[k]), engine.ops.din[k], value);
}

}  // namespace orvo
