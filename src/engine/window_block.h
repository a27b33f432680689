#pragma once
// The window block of the header pass ("Window{" ... "}Window") and the other
// values the pass keeps for the rest of the run.

namespace orvo {

struct Engine;

struct WindowBlock {
  int startLine = 0;  // line after the "OrvoStart{" line, 0 without one
  int inBlock = 0;    // 1 between "Window{" and "}Window"
  char title[64] = {};  // caption word of "Title(": 63 bytes and a NUL
  int iconn = 0;        // icon resource number of "Icon("
  int w = 0, h = 0;     // last "Size(" scan
  double windowWidth = 0.0, windowHeight = 0.0;  // read by "Getwindowsize(" and built-ins
  int nearv = 0, farv = 0;  // clip range of "Setcameracapablearea3D("
};

// Step 4 of the header pass: the window keys of one line inside the block,
// in their fixed order. Some keys delete ");" from the stored line first.
void runWindowKeys(Engine& engine, char* line);

// "Getwindowsize(": the last "Size(" values into two numeric references.
void getWindowSizeLine(Engine& engine, const char* line);

// "Setcameracapablearea3D(": near and far clip for the one-time 3D set-up.
void cameraClipLine(Engine& engine, const char* line);

}  // namespace orvo
