/*
 * Moves the line table to and from disk as one raw image of the ScriptLines object, read in place
 * over the table and written whole.
 */
#include "engine/core_file.h"

#include <cstdio>
#include <cstring>

#include "platform/file_save.h"
#include "platform/files.h"

namespace orvo {

CoreLoad loadCore(std::string_view name, ScriptLines& script) {
  std::FILE* f = platform::openForReading(name);
  if (!f) return CoreLoad::Missing;
  size_t n = std::fread(&script, 1, sizeof script, f);
  std::fclose(f);
  (void)n;  // a short file fills what it covers; the rest stays empty
  // The file may hold any bytes; the forced NUL lets every slot be read as text.
  for (auto& slot : script.lines) slot[kLineTextMax] = '\0';
  if (script.count < 0 || script.count > kLineSlots) {
    std::memset(&script, 0, sizeof script);
    return CoreLoad::BadCount;
  }
  return CoreLoad::Loaded;
}

bool saveCore(std::string_view name, const ScriptLines& script) {
  return platform::saveWholeFile(name, std::string_view(reinterpret_cast<const char*>(&script), sizeof script));
}

}  // namespace orvo
