#include "engine/header_pass.h"

#include <cstring>

#include "engine/builtins/sound.h"
#include "engine/declarations.h"
#include "engine/engine.h"
#include "engine/resource_loads.h"
#include "engine/statements.h"
#include "engine/stores.h"
#include "engine/text_edit.h"
#include "engine/window_block.h"

namespace orvo {
namespace {

constexpr int kDeclarationErrorExit = -1;

}  // namespace

int runHeaderPass(Engine& engine) {
  Kit& kit = engine.kit;
  WindowBlock& wb = engine.window;
  const int count = engine.script->count < kLineSlots ? engine.script->count : kLineSlots;
  // Every test is a substring test anywhere in the stored line, and the
  // steps are independent: one line can run several. Steps that delete text
  // from the stored line change what the later steps see.
  for (int i = 0; i < count; ++i) {
    char* line = engine.script->lines[i];
    engine.activeLine = i;
    if (holds(line, "//")) continue;
    if (holds(line, "Window{")) wb.inBlock = 1;
    if (holds(line, "}Window")) {
      kit.start();
      kit.setDrawTarget(kBackBuffer);
      wb.inBlock = 0;
    }
    if (wb.inBlock == 1) runWindowKeys(engine, line);
    if (holds(line, "Loadgraph(")) loadGraphLine(engine, line);
    if (holds(line, "Getwindowsize(")) getWindowSizeLine(engine, line);
    if (holds(line, "Setcameracapablearea3D(")) cameraClipLine(engine, line);
    if (holds(line, "Loadsound(")) loadSoundLine(engine, line);
    if (holds(line, "Loadmodel3D(")) loadModelLine(engine, line);
    if (holds(line, "Loadfont(")) loadFontLine(engine, line);
    if (!runDeclarations(engine, i)) return kDeclarationErrorExit;
    // The play line keeps its ");": only the frame walk's built-in deletes them.
    if (holds(line, "$18(")) playSoundLine(engine, line);
    runStoreLines(engine, i);
    if (runStatements(engine, i)) continue;  // a text concatenation ends the line
    if (holds(line, "OrvoStart{")) {
      wb.startLine = i + 1;
      break;
    }
  }
  return 0;
}

void runOneTime3DSetup(Engine& engine) {
  Kit& kit = engine.kit;
  const Color diffuse = kit.packColor(255, 100, 0);
  const Color specular = kit.packColor(255, 255, 255);
  kit.drawSphere(Vec3{0.0f, 0.0f, 0.0f}, 0.0f, 32, diffuse, specular, 1);
  kit.setDepthTest(1);
  kit.setDepthWrite(1);
  const WindowBlock& wb = engine.window;
  if (wb.nearv != 0 && wb.farv != 0) {
    kit.setClipRange(static_cast<float>(wb.nearv), static_cast<float>(wb.farv));
  }
}

}  // namespace orvo
