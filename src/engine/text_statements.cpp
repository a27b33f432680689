#include "engine/statements.h"

namespace orvo {

bool runTextStatements(Engine& engine, int lineIndex) {
  engine.activeLine = lineIndex;
  return false;
}

}  // namespace orvo
