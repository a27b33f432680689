#pragma once
// The values of the window block ("Window{" ... "}Window") and the other
// values the header pass keeps for the rest of the run.

namespace orvo {

struct WindowBlock {
  int startLine = 0;  // line after the "OrvoStart{" line, 0 without one
  int inBlock = 0;    // 1 between "Window{" and "}Window"
  char title[64] = {};  // caption word of "Title(": 63 bytes and a NUL
  int iconn = 0;        // icon resource number of "Icon("
  int w = 0, h = 0;     // last "Size(" scan
  double windowWidth = 0.0, windowHeight = 0.0;  // read by "Getwindowsize(" and built-ins
  int nearv = 0, farv = 0;  // clip range of "Setcameracapablearea3D("
};

}  // namespace orvo
