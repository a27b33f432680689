#include "engine/engine.h"

namespace orvo {

// The frame loop: present, message processing and clear at the top of every
// frame; any non-zero result ends the run.
int runScript(Engine& engine) {
  Kit& kit = engine.kit;
  while (kit.present() == 0 && kit.processMessages() == 0 && kit.clearScreen() == 0) {
  }
  kit.shutdown();
  return 0;
}

}  // namespace orvo
