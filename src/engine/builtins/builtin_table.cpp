#include "engine/builtins/builtin_table.h"

namespace orvo {
namespace {

BuiltinTable makeTable() {
  BuiltinTable table;
  registerStoreBuiltins(table);
  registerTextBuiltins(table);
  registerFileBuiltins(table);
  registerDraw2dBuiltins(table);
  registerImageBuiltins(table);
  registerTextDrawBuiltins(table);
  registerDraw3dBuiltins(table);
  registerModelBuiltins(table);
  registerOrbitBuiltins(table);
  registerSoundBuiltins(table);
  registerInputBuiltins(table);
  registerMathBuiltins(table);
  return table;
}

}  // namespace

const BuiltinTable& builtinTable() {
  static const BuiltinTable table = makeTable();
  return table;
}

}  // namespace orvo
