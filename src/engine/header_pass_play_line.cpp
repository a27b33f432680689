// The header's play line keeps its ");": only the frame walk's built-in
// deletes them from the stored line.
#include "engine/header_pass_play_line.h"

#include "engine/builtins/sound.h"

namespace orvo {

void playSoundHeaderLine(Engine& engine, char* line) { playSoundLine(engine, line); }

}  // namespace orvo
