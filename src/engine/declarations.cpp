// Declarations: each takes the next row of its kind, stores its initial
// value in element 0 and tests that its name carries the variable symbol.
// The seven tests are independent substring tests; the scan formats begin
// with the keyword, so a keyword elsewhere in the line takes a row without
// reading a name or a value.
#include "engine/declarations.h"

#include <cstring>

#include "engine/message.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

constexpr const char* kNumberSymbolMissing = "KELVAROの変数特殊記号「:」が付与されていません。\n";
constexpr const char* kTextSymbolMissing = "KELVAROの文字列変数特殊記号「'」が付与されていません。\n";
constexpr const char* kNumbersFull = "数値変数の宣言が上限（300個）を超えています。\n";
constexpr const char* kTextsFull = "文字列変数の宣言が上限（64個）を超えています。\n";

bool endRun(Engine& engine, const char* utf8Text, int lineIndex) {
  showLineError(engine.kit, utf8Text, lineIndex + 1);
  engine.kit.shutdown();
  return false;
}

// A numeric declaration into `store`: "<keyword>%s = %lf".
bool declareNumber(Engine& engine, VariableStore& store, const char* format, int lineIndex) {
  int row = store.numberCount;  // a loaded store file may bring any count
  if (row < 0 || row >= kNumberVariables) return endRun(engine, kNumbersFull, lineIndex);
  scanText(engine.script->lines[lineIndex], format, {engine.vs_check, store.numbers[row][0]});
  store.numberCount = row + 1;
  if (!std::strchr(engine.vs_check, ':')) return endRun(engine, kNumberSymbolMissing, lineIndex);
  return true;
}

bool declareText(Engine& engine, int lineIndex) {
  VariableStore& store = *engine.store;
  int row = store.textCount;
  if (row < 0 || row >= kTextVariables) return endRun(engine, kTextsFull, lineIndex);
  // The value is one blank-free word, stored as written, cut to an element.
  char value[kWordBytes];
  if (scanText(engine.script->lines[lineIndex], "string %s = %s", {engine.vs_check, value}) == 2) {
    cutShiftJis(value, kTextMax);
    std::memcpy(store.texts[row][0], value, std::strlen(value) + 1);
  }
  store.textCount = row + 1;
  if (!std::strchr(engine.vs_check, '\'')) return endRun(engine, kTextSymbolMissing, lineIndex);
  return true;
}

}  // namespace

bool runDeclarations(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return true;
  engine.activeLine = lineIndex;
  const char* line = engine.script->lines[lineIndex];
  if (std::strstr(line, "double ")) {
    // "(SAVELOAD )" variables count in the second store only.
    VariableStore& store = std::strstr(line, "(SAVELOAD )") ? *engine.saveStore : *engine.store;
    if (!declareNumber(engine, store, "double %s = %lf", lineIndex)) return false;
  }
  static constexpr const char* kKinds[][2] = {
      {"GRAPH ", "GRAPH %s = %lf"}, {"FONT ", "FONT %s = %lf"}, {"SOUND ", "SOUND %s = %lf"},
      {"MODEL ", "MODEL %s = %lf"}, {"int ", "int %s = %lf"},
  };
  for (const auto& kind : kKinds) {
    if (std::strstr(line, kind[0]) && !declareNumber(engine, *engine.store, kind[1], lineIndex)) {
      return false;
    }
  }
  if (std::strstr(line, "string ")) return declareText(engine, lineIndex);
  return true;
}

}  // namespace orvo
