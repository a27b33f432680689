#include "engine/variable_store.h"

#include <cstdio>

#include "platform/files.h"

namespace orvo {

bool writeStoreFile(const VariableStore& store, const char* sjisName) {
  std::FILE* f = platform::openFile(sjisName, "wb");
  if (!f) return false;
  std::fwrite(&store, 1, sizeof store, f);  // a short write is not examined
  std::fclose(f);
  return true;
}

bool readStoreFile(VariableStore& store, const char* sjisName) {
  std::FILE* f = platform::openFile(sjisName, "rb");
  if (!f) return false;
  std::fread(&store, 1, sizeof store, f);  // a short file replaces what it holds
  std::fclose(f);
  // Every text element ends inside itself, whatever the file held there.
  for (auto& row : store.texts) {
    for (auto& element : row) element[kTextMax] = '\0';
  }
  return true;
}

}  // namespace orvo
