#include "engine/store_files.h"

#include <cstdio>

#include "platform/file_save.h"
#include "platform/files.h"

namespace orvo {

bool writeStoreFile(const VariableStore& store, const char* sjisName) {
  return platform::saveWholeFile(sjisName, std::string_view(reinterpret_cast<const char*>(&store), sizeof store));
}

bool readStoreFile(VariableStore& store, const char* sjisName) {
  std::FILE* f = platform::openForReading(sjisName);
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
