// Image built-ins: an image rotated and scaled about its centre ($6), onto
// four corners ($7), as a billboard in the 3D scene ($55), about a centre
// given as fractions of its size ($65); and screen areas saved as BMP files
// ($38, $49). The image operand counts only when it names a variable: the
// handle it reads stays in `imageHandle` for all four drawing built-ins, so
// a number written there draws the last image read.
#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {

void drawRotatedImage(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$6(%s ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.ex), op::number(3, o.ang),
                op::numberRef(4, o.imageHandle), op::number(5, o.f)});
  engine.kit.drawRotatedImage(truncToInt(o.x), truncToInt(o.y), o.ex, scriptRadians(o.ang),
                              o.imageHandle, truncToInt(o.f));
}

void drawImageCorners(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$7(%s ,%s ,%s ,%s ,%s ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.x3), op::number(5, o.y3), op::number(6, o.x4), op::number(7, o.y4),
                op::numberRef(8, o.imageHandle), op::number(9, o.f)});
  engine.kit.drawImageCorners(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2),
                              truncToInt(o.y2), truncToInt(o.x3), truncToInt(o.y3),
                              truncToInt(o.x4), truncToInt(o.y4), o.imageHandle, truncToInt(o.f));
}

void drawBillboard(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$55(3d(%s ,%s ,%s ) ,%s ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.z1), op::number(3, o.x2),
                op::number(4, o.y2), op::number(5, o.vall[0]), op::number(6, o.vall[1]),
                op::numberRef(7, o.imageHandle), op::number(8, o.f)});
  engine.kit.drawBillboard(sceneVector(o.x1, o.y1, o.z1), static_cast<float>(o.x2),
                           static_cast<float>(o.y2), static_cast<float>(o.vall[0]),
                           static_cast<float>(scriptRadians(o.vall[1])), o.imageHandle,
                           truncToInt(o.f));
}

// The image's size lands in `X` and `Y`, where the mouse built-ins keep the
// mouse position: a movement reading later in the frame measures from it.
// A refused handle leaves both as they were.
void drawImageAboutPoint(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$65(%s ,%s ,%s ,%s ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.x3), op::number(5, o.y3), op::number(6, o.ang),
                op::numberRef(7, o.imageHandle), op::number(8, o.f)});
  int width = 0;
  int height = 0;
  if (engine.kit.getImageSize(o.imageHandle, &width, &height) == 0) {
    o.X = width;
    o.Y = height;
  }
  const int centerX = truncToInt(static_cast<double>(o.X) * o.x2);
  const int centerY = truncToInt(static_cast<double>(o.Y) * o.y2);
  engine.kit.drawRotatedImagePivot(truncToInt(o.x1), truncToInt(o.y1), centerX, centerY, o.x3,
                                   o.y3, scriptRadians(o.ang), o.imageHandle, truncToInt(o.f));
}

// The file name is taken without escapes. On a line without "'" the scan
// puts it straight into `str`, so a line too short to reach it saves under
// the name `str` last held; with "'" it comes from word 10, read as a text
// reference.
void saveScreenArea(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  const bool named = holdsTextSymbol(line);
  const ScanField fields[] = {ScanField(o.var[0]), ScanField(o.var[1]), ScanField(o.var[2]),
                              ScanField(o.var[3]),
                              named ? ScanField(o.var[10]) : ScanField(o.str)};
  scanTextInto(line, "$38(%s ,%s ,%s ,%s ,%s", fields, sizeof fields / sizeof fields[0]);
  if (named) {
    resolveOperands(engine, line,
                    {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2),
                     op::number(3, o.y2), op::textWord(10, TextTest::Line, Escapes::Keep)});
  } else {
    resolveOperands(
        engine, line,
        {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2)});
  }
  engine.kit.saveScreenBmp(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2), truncToInt(o.y2),
                           o.str);
}

// The area from (0, 0) to the window block's "Size("; without one it is
// empty and the kit writes nothing. A text reference names the file by its
// whole element, blanks included.
void saveWindowArea(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  const char* name = nullptr;
  takeOperands(engine, line, "$49(%s", {1}, {op::wholeText(1, name)});
  if (holdsTextSymbol(o.var[1])) o.src1Row = rowOf(o.vn[1]);
  engine.kit.saveScreenBmp(0, 0, truncToInt(engine.window.windowWidth),
                           truncToInt(engine.window.windowHeight), name);
}

}  // namespace orvo
