#include "engine/core_file.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace orvo {

CoreLoad loadCore(std::string_view name, ScriptLines& script) {
  std::FILE* f = platform::openFile(name, "rb");
  if (!f) return CoreLoad::Missing;
  size_t n = std::fread(&script, 1, sizeof script, f);
  std::fclose(f);
  (void)n;  // a short file fills what it covers; the rest stays empty
  for (auto& slot : script.lines) slot[kLineTextMax] = '\0';
  if (script.count < 0 || script.count > kLineSlots) {
    std::memset(&script, 0, sizeof script);
    return CoreLoad::BadCount;
  }
  return CoreLoad::Loaded;
}

bool saveCore(std::string_view name, const ScriptLines& script) {
  std::FILE* f = platform::openFile(name, "wb");
  if (!f) return false;
  bool ok = std::fwrite(&script, 1, sizeof script, f) == sizeof script;
  return std::fclose(f) == 0 && ok;
}

}  // namespace orvo
