#pragma once
// Declarations of the header pass: "double ", "GRAPH ", "FONT ", "SOUND ",
// "MODEL ", "int " and "string " each take the next row of their kind and
// store an initial value; the name must carry its variable symbol.
#include "engine/engine.h"

namespace orvo {

// Runs the declaration tests of one header line. Returns false when the run
// must end: a name without its symbol, or a declaration beyond its store's
// capacity. The error box has then been shown and the kit shut down; the
// header pass stops and the program ends with exit code -1.
[[nodiscard]] bool runDeclarations(Engine& engine, int lineIndex);

}  // namespace orvo
