#include "engine/script_source.h"

#include <cstring>

namespace orvo {

bool readScriptLines(platform::TextModeReader& source, ScriptLines& script) {
  char spill[kSlotBytes];
  while (script.count < kLineSlots) {
    char* slot = script.lines[script.count];
    if (!source.readLine(slot, kSlotBytes)) return true;
    if (char* lf = std::strchr(slot, '\n')) *lf = '\0';
    ++script.count;
  }
  // The table is full: any further line is more than it can hold.
  return !source.readLine(spill, sizeof spill);
}

}  // namespace orvo
