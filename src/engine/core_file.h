#pragma once
// The core file "OrvoCORE.ovpk": the line table's raw image after packing,
// 10,000,004 bytes, no header.
#include <string_view>

#include "engine/state/script_lines.h"

namespace orvo {

// Missing also stands for a name that is not a regular file.
enum class CoreLoad { Missing, Loaded, BadCount };

// Reads up to a whole image over the table; a short file fills what it
// covers. BadCount when the stored count lies outside 0 to 10,000 (the table
// is then emptied). Every slot ends with a NUL whatever the file holds.
CoreLoad loadCore(std::string_view name, ScriptLines& script);

// Writes the table's image as a whole; false, with any previous core file
// kept, when it cannot be written whole.
bool saveCore(std::string_view name, const ScriptLines& script);

}  // namespace orvo
