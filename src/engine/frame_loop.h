#pragma once
// The frame loop: present, messages and clear at the top of every frame, the
// clock stamps, then the walk of every line from the start line to the empty
// slot after the last one, each line through the same fixed steps.
#include "engine/state/frame_loop_values.h"

namespace orvo {

struct Engine;

// The set-up made once before the first frame: the loop's values, the
// condition stack, and the built-in values that start afresh for the loop.
void setUpFrameLoop(Engine& engine);

// A fresh summary of the line for the walk, which remembers the line's scans.
// Whoever writes into a walked line other than by the steps' deletions calls
// it.
void rememberLine(Engine& engine, int index);

// The steps of one line of the walk; returns nothing: the walk goes on
// whatever happened (a close or an error only stops the kit).
void walkLine(Engine& engine, int index);

// One frame's walk, from the first line to the last (inclusive).
void walkFrame(Engine& engine);

// Runs frames until present, message processing or clear reports non-zero.
void runFrameLoop(Engine& engine);

}  // namespace orvo
