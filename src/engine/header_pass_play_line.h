#pragma once
// The play line "$18(" of the header pass: a script can start its music
// before the first frame. It is the play built-in without its deletion of
// ");" from the stored line.

namespace orvo {

struct Engine;

void playSoundHeaderLine(Engine& engine, char* line);

}  // namespace orvo
