#include "engine/stores.h"

#include <cstring>

#include "engine/scan.h"
#include "engine/store_files.h"

namespace orvo {

void saveVariableStore(Engine& engine, const char* sjisName) { writeStoreFile(*engine.store, sjisName); }

void loadVariableStore(Engine& engine, const char* sjisName) { readStoreFile(*engine.store, sjisName); }

int saveSaveStore(Engine& engine, const char* sjisName) {
  return writeStoreFile(*engine.saveStore, sjisName) ? 1 : 0;
}

int loadSaveStore(Engine& engine, const char* sjisName) {
  return readStoreFile(*engine.saveStore, sjisName) ? 1 : 0;
}

void runStoreLines(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  engine.activeLine = lineIndex;
  const char* line = engine.script->lines[lineIndex];
  char* word = engine.ops.var[0];
  // The name is the word as written, up to the first blank: no reference, no
  // escapes. A line that does not begin with its keyword passes whatever the
  // last scan left in word 0.
  if (std::strstr(line, "$28(")) {
    scanText(line, "$28(%s", {ScanField(word, kWordBytes)});
    saveVariableStore(engine, word);
  }
  if (std::strstr(line, "$29(")) {
    scanText(line, "$29(%s", {ScanField(word, kWordBytes)});
    loadVariableStore(engine, word);
  }
  if (std::strstr(line, "$72(")) {
    scanText(line, "$72(%s", {ScanField(word, kWordBytes)});
    saveSaveStore(engine, word);
  }
  if (std::strstr(line, "$73(")) {
    scanText(line, "$73(%s", {ScanField(word, kWordBytes)});
    loadSaveStore(engine, word);
  }
}

}  // namespace orvo
