#pragma once
// Where the frame loop stands: the walk's bounds, the line being walked and
// whether it is live, and the clock stamps of this frame and the last.
#include <cstdint>

namespace orvo {

struct FrameLoopValues {
  int firstLine = 0;  // where every walk begins: the header pass's start line
  int lastLine = 0;   // the line count: the always empty slot after the last line
  int curLine = 0;    // the line being walked
  int lineLive = 0;   // 1 when the current line is live
  std::int64_t nowCount = 0;   // microsecond clock at the start of this frame
  std::int64_t prevCount = 0;  // nowCount of the previous frame (0 in the first)
};

}  // namespace orvo
