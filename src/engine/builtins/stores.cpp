// Store built-ins: save and load the main store ($28, $29) and the second
// store ($72, $73, and $75, $76 with success as a number).
#include "engine/stores.h"
#include "engine/builtins/builtins.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/scan.h"

namespace orvo {

// $28 and $29 take the name as written, as the header's store lines do.
void saveMainStore(Engine& engine, char* line) {
  char* word = engine.ops.var[0];
  scanText(line, "$28(%s", {ScanField(word, kWordBytes)});
  saveVariableStore(engine, word);
}

void loadMainStore(Engine& engine, char* line) {
  char* word = engine.ops.var[0];
  scanText(line, "$29(%s", {ScanField(word, kWordBytes)});
  loadVariableStore(engine, word);
}

// The second store's name is a text word under the line test, without
// escapes: on a line holding "'" the first word of the element it names.
void saveSecondStore(Engine& engine, char* line) {
  takeOperands(engine, line, "$72(%s", {op::textWord(0, TextTest::Line, Escapes::Keep)});
  saveSaveStore(engine, engine.ops.str);
}

void loadSecondStore(Engine& engine, char* line) {
  takeOperands(engine, line, "$73(%s", {op::textWord(0, TextTest::Line, Escapes::Keep)});
  loadSaveStore(engine, engine.ops.str);
}

void saveSecondStoreChecked(Engine& engine, char* line) {
  takeOperands(engine, line, "%s = $75(%s",
               {op::resultElement(0), op::textWord(1, TextTest::Line, Escapes::Keep)});
  writeRef(engine, 0, saveSaveStore(engine, engine.ops.str) ? 1.0 : 0.0);
}

void loadSecondStoreChecked(Engine& engine, char* line) {
  takeOperands(engine, line, "%s = $76(%s",
               {op::resultElement(0), op::textWord(1, TextTest::Line, Escapes::Keep)});
  writeRef(engine, 0, loadSaveStore(engine, engine.ops.str) ? 1.0 : 0.0);
}

}  // namespace orvo
