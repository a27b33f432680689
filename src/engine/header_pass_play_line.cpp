// Placeholder: the play handler comes with the sound built-ins; the header
// pass already calls it at its step.
#include "engine/header_pass_play_line.h"

namespace orvo {

void playSoundHeaderLine(Engine&, char*) {}

}  // namespace orvo
