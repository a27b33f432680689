// Model built-ins: draw at a position and rotation ($19), draw where the
// model stands ($25), position ($26) and rotation ($27). The kit keeps a
// model's position and rotation with the model, so a setting holds for every
// later draw until it is set again.
//
// The model handle lives in `mh`, shared by all four. Only "$25(" reads a
// number there; the others take the handle from a variable and otherwise act
// on the model `mh` already names. A value that is no live model handle (a
// failed load's -1, an empty variable's 0) is refused by the kit silently.
#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Angles in degrees to a rotation in radians.
Vec3 rotation(double x, double y, double z) {
  return sceneVector(scriptRadians(x), scriptRadians(y), scriptRadians(z));
}

void drawModelAt(Kit& kit, int model, Vec3 position, Vec3 turn) {
  kit.setModelPosition(model, position);
  kit.setModelRotation(model, turn);
  kit.drawModel(model);
}

// "$26(" and "$27(": the model's variable and one "3d(" vector in x y z.
void takeModelVector(Engine& engine, const char* line, const char* format) {
  OperandState& o = engine.ops;
  takeOperands(
      engine, line, format,
      {op::numberRef(0, o.mh), op::number(1, o.x), op::number(2, o.y), op::number(3, o.z)});
}

}  // namespace

void drawModelPlaced(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(
      engine, line, "$19(%s ,3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s )",
      {op::numberRef(0, o.mh), op::number(1, o.x1), op::number(2, o.y1), op::number(3, o.z1),
       op::number(4, o.x2), op::number(5, o.y2), op::number(6, o.z2)});
  drawModelAt(engine.kit, truncToInt(o.mh), sceneVector(o.x1, o.y1, o.z1),
              rotation(o.x2, o.y2, o.z2));
}

void drawModel(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$25(%s", {op::number(0, o.mh)});
  engine.kit.drawModel(truncToInt(o.mh));
}

void setModelPosition(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeModelVector(engine, line, "$26(%s ,3d(%s ,%s ,%s )");
  engine.kit.setModelPosition(truncToInt(o.mh), sceneVector(o.x, o.y, o.z));
}

void setModelRotation(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeModelVector(engine, line, "$27(%s ,3d(%s ,%s ,%s )");
  engine.kit.setModelRotation(truncToInt(o.mh), rotation(o.x, o.y, o.z));
}

}  // namespace orvo
