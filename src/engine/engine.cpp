/*
 * Binds the kit and allocates each large table zeroed, once, when the engine is built.
 */
#include "engine/engine.h"

#include "engine/line_summary.h"

namespace orvo {

Engine::Engine(Kit& k)
    : kit(k),
      script(makeZeroed<ScriptLines>()),
      summaries(makeZeroed<LineSummaries>()),
      store(makeZeroed<VariableStore>()),
      saveStore(makeZeroed<VariableStore>()) {}

}  // namespace orvo
