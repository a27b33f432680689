// Store built-ins: save and load the main store ($28, $29) and the second
// store ($72, $73, and $75, $76 with success as a number).
#include "engine/builtins/builtin_table.h"
#include "engine/stores.h"

namespace orvo {

void registerStoreBuiltins(BuiltinTable&) {}

}  // namespace orvo
