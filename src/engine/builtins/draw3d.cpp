// 3D primitive and camera built-ins: camera ($20), field of view ($68), and
// one-colour shapes in the scene: line ($50), sphere ($51), capsule ($52),
// box ($53) and cone ($54).
//
// Every operand is a number or a variable. Coordinates reach the kit as the
// nearest floats; the solids are always lit with a white specular colour,
// which no operand changes. Camera and projection are kit state that lasts
// across frames until replaced.
#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

Color whiteSpecular(Engine& engine) { return engine.kit.packColor(255, 255, 255); }

// Capsule and cone share their operands: two points, radius, divisions,
// colour and fill in words 0 to 11.
void takeRoundSolid(Engine& engine, const char* line, const char* format) {
  OperandState& o = engine.ops;
  takeOperands(
      engine, line, format,
      {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.z1), op::number(3, o.x2),
       op::number(4, o.y2), op::number(5, o.z2), op::number(6, o.vall[0]), op::number(7, o.vall[1]),
       op::number(8, o.r), op::number(9, o.g), op::number(10, o.b), op::number(11, o.f)});
}

}  // namespace

void setCamera(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$20(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s )",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.z1), op::number(3, o.x2),
                op::number(4, o.y2), op::number(5, o.z2)});
  engine.kit.setCamera(sceneVector(o.x1, o.y1, o.z1), sceneVector(o.x2, o.y2, o.z2));
}

void drawLine3D(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$50(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s ) ,getcolor(%s ,%s ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.z1), op::number(3, o.x2),
                op::number(4, o.y2), op::number(5, o.z2), op::number(6, o.r), op::number(7, o.g),
                op::number(8, o.b)});
  engine.kit.drawLine3D(sceneVector(o.x1, o.y1, o.z1), sceneVector(o.x2, o.y2, o.z2),
                        scriptColor(engine));
}

void drawSphere(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$51(3d(%s ,%s ,%s ) ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.z),
                op::number(3, o.vall[0]), op::number(4, o.vall[1]), op::number(5, o.r),
                op::number(6, o.g), op::number(7, o.b), op::number(8, o.f)});
  const Color diffuse = scriptColor(engine);
  const Color specular = whiteSpecular(engine);
  engine.kit.drawSphere(sceneVector(o.x, o.y, o.z), static_cast<float>(o.vall[0]),
                        truncToInt(o.vall[1]), diffuse, specular, truncToInt(o.f));
}

void drawCapsule(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeRoundSolid(engine, line,
                 "$52(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s ) ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s");
  const Color diffuse = scriptColor(engine);
  const Color specular = whiteSpecular(engine);
  engine.kit.drawCapsule(sceneVector(o.x1, o.y1, o.z1), sceneVector(o.x2, o.y2, o.z2),
                         static_cast<float>(o.vall[0]), truncToInt(o.vall[1]), diffuse, specular,
                         truncToInt(o.f));
}

void drawBox3D(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$53(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s ) ,getcolor(%s ,%s ,%s ) ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.z1), op::number(3, o.x2),
                op::number(4, o.y2), op::number(5, o.z2), op::number(6, o.r), op::number(7, o.g),
                op::number(8, o.b), op::number(9, o.f)});
  const Color diffuse = scriptColor(engine);
  const Color specular = whiteSpecular(engine);
  engine.kit.drawBox3D(sceneVector(o.x1, o.y1, o.z1), sceneVector(o.x2, o.y2, o.z2), diffuse,
                       specular, truncToInt(o.f));
}

void drawCone(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeRoundSolid(engine, line,
                 "$54(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s ) ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s");
  const Color diffuse = scriptColor(engine);
  const Color specular = whiteSpecular(engine);
  engine.kit.drawCone(sceneVector(o.x1, o.y1, o.z1), sceneVector(o.x2, o.y2, o.z2),
                      static_cast<float>(o.vall[0]), truncToInt(o.vall[1]), diffuse, specular,
                      truncToInt(o.f));
}

// The vertical field of view, given in degrees.
void setFieldOfView(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$68(%s", {op::number(0, o.val)});
  engine.kit.setPerspective(static_cast<float>(scriptRadians(o.val)));
}

}  // namespace orvo
