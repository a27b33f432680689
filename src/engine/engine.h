#pragma once
// The interpreter's state: one object that every statement, condition and
// built-in receives. Its large tables live on the heap, allocated once.
#include <memory>

#include "engine/script_lines.h"
#include "kit/kit.h"

namespace orvo {

struct Engine {
  explicit Engine(Kit& kit);

  Kit& kit;
  std::unique_ptr<ScriptLines> script;  // zeroed
};

// Header pass, one-time 3D set-up and frame loop; returns the exit code.
int runScript(Engine& engine);

}  // namespace orvo
