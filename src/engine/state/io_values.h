#pragma once
// Values that the resource loads and the sound and mouse built-ins keep for
// the whole run beside the shared operand state. Like that state, they carry
// over from the header pass into the frame loop and are never reset.

namespace orvo {

// Element `index` + `offset` of the same variable for the built-ins that
// fill or read neighbouring elements. A sum beyond int gives -1, which no
// variable has, so the bounded store access drops the write (or reads 0.0)
// as it does for any element past 999.
inline int elementAfter(int index, int offset) {
  const long long sum = static_cast<long long>(index) + offset;
  return sum >= 0 && sum <= 2147483647LL ? static_cast<int>(sum) : -1;
}

struct IoValues {
  // Size, thickness and script font type of the last "Loadfont(" line; each
  // keeps its value when its word does not scan.
  int fss = 0;
  int ft = 0;
  int ftt = 0;

  // The sound "$18(" plays; it changes only when the first word of a "$18("
  // names a variable, so a line with a number there plays the previous one.
  double playHandle = 0.0;

  // The mouse position "$67(" copied before its last read.
  int prevX = 0;
  int prevY = 0;
};

}  // namespace orvo
