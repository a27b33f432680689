// Mouse and calendar built-ins: cursor visibility ($9), position ($10), the
// cursor kept off the window edges ($11), button held ($15), wheel ($66),
// movement ($67), cursor move ($74) and the local date and time ($77).
//
// The position built-ins address their targets through the shared rows:
// the first operand's variable is `dstRow`, the second's `src1Row`, and a
// word without ":" uses the row that the last statement or built-in left.
// `X` and `Y` hold the last position read (or an image size from "$65("),
// and "$67(" measures from whatever they hold.
#include <cstdint>
#include <cstring>

#include "engine/builtins/builtins.h"
#include "engine/builtins/take_operands.h"
#include "engine/keep_mouse_inside.h"
#include "engine/key_table.h"
#include "engine/references.h"

namespace orvo {
namespace {

// Words 0 and 1 as targets (or, for "$74(", sources) through the rows.
void takeTwoRowOperands(Engine& engine, const char* line, const char* format) {
  takeOperands(engine, line, format, {op::resultRow(0), op::resultRow(1)});
}

// The difference of two 32-bit positions, wrapping as 32-bit arithmetic does
// instead of overflowing.
int difference(int now, int before) {
  return static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(before));
}

}  // namespace

// The word is tested as text: "1" anywhere shows the cursor, then "0"
// anywhere hides it, so "10" ends hidden and ":1:" shows.
void showCursor(Engine& engine, char* line) {
  takeOperands(engine, line, "$9(%s", {});
  const char* word = engine.ops.var[0];
  if (std::strchr(word, '1')) engine.kit.setCursorVisible(1);
  if (std::strchr(word, '0')) engine.kit.setCursorVisible(0);
}

void mousePosition(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeTwoRowOperands(engine, line, "$10(%s ,%s");
  engine.kit.getMousePosition(&o.X, &o.Y);
  writeNumber(engine, o.dstRow, o.din[0], o.X);
  writeNumber(engine, o.src1Row, o.din[1], o.Y);
}

// Takes no operands: the rest of the line is not read. `X` and `Y` keep the
// position from before a move.
void keepCursorInside(Engine& engine, char*) {
  OperandState& o = engine.ops;
  engine.kit.getMousePosition(&o.X, &o.Y);
  keepMouseInside(engine.kit, o.X, o.Y, truncToInt(engine.window.windowWidth),
                  truncToInt(engine.window.windowHeight));
}

void mouseButton(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $15();", {op::resultRow(0)});
  writeNumber(engine, o.dstRow, o.din[0], mouseButtonCode(engine.kit));
}

// Reads and clears the wheel, so within a frame the first reader (this or the
// orbit-zoom camera) gets the rotation and the next one 0.
void mouseWheel(Engine& engine, char* line) {
  takeOperands(engine, line, "%s = $66(", {op::resultElement(0)});
  writeRef(engine, 0, static_cast<double>(engine.kit.readWheel(1)));
}

void mouseMovement(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  IoValues& io = engine.io;
  takeTwoRowOperands(engine, line, "$67(%s ,%s");
  io.prevX = o.X;
  io.prevY = o.Y;
  engine.kit.getMousePosition(&o.X, &o.Y);
  o.vall[0] = difference(o.X, io.prevX);
  o.vall[1] = difference(o.Y, io.prevY);
  writeNumber(engine, o.dstRow, o.din[0], o.vall[0]);
  writeNumber(engine, o.src1Row, o.din[1], o.vall[1]);
}

// The position is read from the two elements the rows name; `X` and `Y` stay.
void moveCursor(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeTwoRowOperands(engine, line, "$74(%s ,%s");
  const double x = readNumber(engine, o.dstRow, o.din[0]);
  const double y = readNumber(engine, o.src1Row, o.din[1]);
  engine.kit.setMousePosition(truncToInt(x), truncToInt(y));
}

// The date is read before the line is scanned. Six elements from the target's
// on: those past element 999 are dropped, never written into the next
// variable.
void dateTime(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  engine.kit.getLocalDateTime(o.dtdtdtdtdt);
  takeOperands(engine, line, "%s = $77(", {op::resultElement(0)});
  const int row = rowOf(o.vn[0]);
  for (int i = 0; i < 6; ++i) {
    writeNumber(engine, row, elementAfter(o.din[0], i), o.dtdtdtdtdt[i]);
  }
}

}  // namespace orvo
