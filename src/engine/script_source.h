#pragma once
#include "engine/state/script_lines.h"
#include "platform/text_mode.h"

namespace orvo {

// Appends the lines of a source script to the table from slot count on.
// A line longer than 999 bytes goes on in the next slot as a line of its own.
// False when the script needs more slots than the table has; the table then
// holds the lines that fitted.
bool readScriptLines(platform::TextModeReader& source, ScriptLines& script);

}  // namespace orvo
