#include "engine/dispatch.h"

#include <cstring>

#include "engine/builtins/builtin_table.h"
#include "engine/scan.h"

namespace orvo {

void dispatchBuiltin(Engine& engine, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= kLineSlots) return;
  engine.activeLine = lineIndex;
  OperandState& o = engine.ops;
  char* line = engine.script->lines[lineIndex];
  // "if" anywhere, also inside a word ("gift", "a.gif"), keeps the line out.
  if (!std::strchr(line, '$') || std::strstr(line, "if")) return;
  // The plain form must start the line; the assignment form may be indented.
  if (std::strchr(line, '=')) {
    scanText(line, "%s = $%d(", {o.var[0], o.funcnum});
  } else {
    scanText(line, "$%d(", {o.funcnum});
  }
  if (BuiltinFn builtin = builtinFor(o.funcnum)) builtin(engine, line);
  o.funcnum = 0;
}

}  // namespace orvo
