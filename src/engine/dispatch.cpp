#include "engine/dispatch.h"

#include "engine/builtins/builtin_table.h"

namespace orvo {

void dispatchBuiltin(Engine& engine, int lineIndex) {
  engine.activeLine = lineIndex;
  engine.ops.funcnum = 0;
}

}  // namespace orvo
