#pragma once
// The header pass: one walk from the first line to the "OrvoStart{" line that
// starts the kit from the window block, loads resources, takes declarations,
// runs store lines and statements, and finds where every frame's walk begins.
// Then the one-time 3D set-up.

namespace orvo {

struct Engine;

// Runs the pass; 0 when the run goes on to the frame loop, else the exit code
// of a run that a header line ended (the box has been shown and the kit shut
// down).
int runHeaderPass(Engine& engine);

// One sphere of radius 0, depth test and write on, and the clip range of
// "Setcameracapablearea3D(" when both of its values are non-zero.
void runOneTime3DSetup(Engine& engine);

}  // namespace orvo
