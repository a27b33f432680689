// Orbit-camera built-ins: the mouse-drag camera ($56) and the one with wheel
// zoom and an overlay ($57). The state they share lives in `Engine::orbit`;
// see engine/orbit_camera.h for how drag and zoom move the camera.
#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/orbit_camera.h"
#include "engine/references.h"

namespace orvo {
namespace {

Vec3 target(const OperandState& o) {
  return sceneVector(o.x, o.y, o.z);
}

}  // namespace

void orbit(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$56(3d(%s ,%s ,%s ) ,%s",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.z), op::number(3, o.val)});
  orbitCamera(engine.kit, engine.orbit, target(o), o.val);
}

// Words: target x y z, start distance, reset switch, zoom gain, overlay
// switch, and the font, which only a variable changes.
void orbitZoom(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$57(3d(%s ,%s ,%s ) ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.z),
                op::number(3, o.vall[0]), op::number(4, o.vall[1]), op::number(5, o.vall[2]),
                op::number(6, o.vall[3]), op::numberRef(7, o.fontHandle)});
  orbitZoomCamera(engine.kit, engine.orbit, target(o), o.vall[0], truncToInt(o.vall[1]), o.vall[2],
                  truncToInt(o.vall[3]), o.fontHandle);
}

}  // namespace orvo
