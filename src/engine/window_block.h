#pragma once
// The window block of the header pass ("Window{" ... "}Window") and the
// header lines that read or set its values.
#include "engine/state/window_block.h"

namespace orvo {

struct Engine;

// Step 4 of the header pass: the window keys of one line inside the block,
// in their fixed order. Some keys delete ");" from the stored line first.
void runWindowKeys(Engine& engine, char* line);

// "Getwindowsize(": the last "Size(" values into two numeric references.
void getWindowSizeLine(Engine& engine, const char* line);

// "Setcameracapablearea3D(": near and far clip for the one-time 3D set-up.
void cameraClipLine(Engine& engine, const char* line);

}  // namespace orvo
