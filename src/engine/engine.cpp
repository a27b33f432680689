#include "engine/engine.h"

namespace orvo {

Engine::Engine(Kit& k) : kit(k), script(std::make_unique<ScriptLines>()) {}

}  // namespace orvo
