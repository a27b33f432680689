#include "engine/references.h"

#include <climits>
#include <cmath>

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

}  // namespace

void parseNumberRef(Engine& engine, int k) { parseRef(engine, k, ":%d:[%s ]", ':'); }

void parseTextRef(Engine& engine, int k) { parseRef(engine, k, "'%d'[%s ]", '\''); }

int truncToInt(double value) {
  // The open interval (INT_MIN - 1, INT_MAX + 1) is what truncation can map.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
  return static_cast<int>(value);
}

double* numberAt(VariableStore& store, int row, int index) {
  if (row < 0 || row >= kNumberVariables || index < 0 || index >= kNumberElements) return nullptr;
  return &store.numbers[row][index];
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

double readNumber(Engine& engine, VariableStore& store, int row, int index) {
  if (const double* place = numberAt(store, row, index)) return *place;
  warnOutsideStores(engine);
  return 0.0;
}

void writeNumber(Engine& engine, VariableStore& store, int row, int index, double value) {
  if (double* place = numberAt(store, row, index)) {
    *place = value;
  } else {
    warnOutsideStores(engine);
  }
}

double readNumber(Engine& engine, int row, int index) {
  return readNumber(engine, *engine.store, row, index);
}

void writeNumber(Engine& engine, int row, int index, double value) {
  writeNumber(engine, *engine.store, row, index, value);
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
