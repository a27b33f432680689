#pragma once
// A loaded script's run: header pass, one-time 3D set-up and frame loop.

namespace orvo {

struct Engine;

// Runs the script in the line table; returns the exit code.
int runScript(Engine& engine);

}  // namespace orvo
