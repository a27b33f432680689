#pragma once
#include "kit/kit.h"

namespace orvo {

// The program's main routine: kit settings, run mode, packing or loading,
// then the script's run. Returns the exit code.
int runOrvo(Kit& kit);

// The run mode from "Debug.dbg": 1 without the file, 2 when its first line
// does not begin with an integer.
int readRunMode();

}  // namespace orvo
