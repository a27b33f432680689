#include "engine/declarations.h"

namespace orvo {

bool runDeclarations(Engine& engine, int lineIndex) {
  engine.activeLine = lineIndex;
  return true;
}

}  // namespace orvo
