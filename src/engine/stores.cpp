#include "engine/stores.h"

namespace orvo {

void saveVariableStore(Engine& engine, const char* sjisName) { writeStoreFile(*engine.store, sjisName); }
void loadVariableStore(Engine& engine, const char* sjisName) { readStoreFile(*engine.store, sjisName); }
int saveSaveStore(Engine& engine, const char* sjisName) {
  return writeStoreFile(*engine.saveStore, sjisName) ? 1 : 0;
}
int loadSaveStore(Engine& engine, const char* sjisName) {
  return readStoreFile(*engine.saveStore, sjisName) ? 1 : 0;
}

void runStoreLines(Engine& engine, int lineIndex) { engine.activeLine = lineIndex; }

}  // namespace orvo
