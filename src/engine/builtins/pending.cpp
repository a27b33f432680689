// Themes whose built-ins are not written yet: their numbers run nothing.
// A theme file that registers its built-ins replaces its line here.
#include "engine/builtins/builtin_table.h"

namespace orvo {

void registerDraw2dBuiltins(BuiltinTable&) {}
void registerImageBuiltins(BuiltinTable&) {}
void registerTextDrawBuiltins(BuiltinTable&) {}

}  // namespace orvo
