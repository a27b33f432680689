#include "engine/statements.h"

namespace orvo {

void runNumericStatements(Engine& engine, int lineIndex) { engine.activeLine = lineIndex; }

bool runStatements(Engine& engine, int lineIndex) {
  if (runTextStatements(engine, lineIndex)) return true;
  runNumericStatements(engine, lineIndex);
  return false;
}

}  // namespace orvo
