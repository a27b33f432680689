#pragma once
// The play step of "$18(", shared by the built-in of the frame walk and the
// play line of the header pass, which differ only in that the built-in first
// deletes ");" from the stored line.
#include "engine/engine.h"

namespace orvo {

void playSoundLine(Engine& engine, const char* line);

}  // namespace orvo
