#include "engine/engine.h"

namespace orvo {

Engine::Engine(Kit& k)
    : kit(k),
      script(std::make_unique<ScriptLines>()),
      store(std::make_unique<VariableStore>()),
      saveStore(std::make_unique<VariableStore>()) {}

}  // namespace orvo
