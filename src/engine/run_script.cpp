#include "engine/run_script.h"

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/header_pass.h"

namespace orvo {

// The header pass may end the run itself (a declaration error: its box is
// shown, the kit shut down, exit code -1). Otherwise the frame loop runs
// until present, message processing or clear fails, and the run ends with 0.
int runScript(Engine& engine) {
  if (int exitCode = runHeaderPass(engine)) return exitCode;
  runOneTime3DSetup(engine);
  runFrameLoop(engine);
  engine.kit.shutdown();
  return 0;
}

}  // namespace orvo
