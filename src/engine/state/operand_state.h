#pragma once
// The operand working state: the one set of operand words, reference fields,
// rows, source flags and value slots that statements, condition captures and
// built-ins fill and leave to each other, across lines and frames. Nothing
// resets it between lines; a field that a scan does not reach keeps its
// previous content, and a row changes only when a word carries its symbol.
#include <cstddef>

namespace orvo {

constexpr int kOperandWords = 64;
constexpr size_t kWordBytes = 128;           // a word keeps at most 127 bytes
constexpr int kOperandPositions = 20;        // positions of vn and din
constexpr int kIndexTexts = 50;
constexpr size_t kIndexTextBytes = 50;       // an index text keeps at most 49 bytes

struct OperandState {
  // Operand words of the last scans: word k is operand position k.
  char var[kOperandWords][kWordBytes] = {};

  // Reference fields per position: variable number, element index, the index
  // text between "[" and "]"; dimn is the variable that gave the last index.
  int vn[kOperandPositions] = {};
  int din[kOperandPositions] = {};
  char dins[kIndexTexts][kIndexTextBytes] = {};
  int dimn = 0;

  // Rows (variable number - 1) of the last target, first source and second
  // source that carried their symbol; never reset. Rows of numbers or of
  // texts alike: whichever statement set them last.
  int dstRow = 0;
  int src1Row = 0;
  int src2Row = 0;

  // 1 while the single, first or second source of the running statement is
  // a variable; back to 0 at the end of every statement that sets them.
  int srcIsVar = 0;
  int src1IsVar = 0;
  int src2IsVar = 0;

  // Literal slots of the numeric statements; 0.0 again after each statement.
  double vd = 0.0;
  double vd1 = 0.0;
  double vd2 = 0.0;

  // Built-in number of the line being dispatched; 0 between dispatches.
  int funcnum = 0;

  // The text word of a built-in after its reference is resolved.
  char str[128] = {};

  // Numeric slots of the built-ins, one per meaning.
  double x = 0.0, y = 0.0, z = 0.0;
  double x1 = 0.0, y1 = 0.0, z1 = 0.0;
  double x2 = 0.0, y2 = 0.0, z2 = 0.0;
  double x3 = 0.0, y3 = 0.0;
  double x4 = 0.0, y4 = 0.0;
  double rr = 0.0, f = 0.0, lt = 0.0, ex = 0.0, ang = 0.0, val = 0.0, st = 0.0;
  double vall[20] = {};

  // Colour components of "getcolor(", meant 0 to 1.
  double r = 255.0, g = 255.0, b = 255.0;

  // Blend selector and amount; also the value operand of sound built-ins.
  int vv1 = 0;
  double vv2 = 0.0;

  // Handle slots: taken from operands that are references, kept otherwise.
  int imageHandle = 0;
  int fontHandle = 0;
  double mh = 0.0;  // model handle

  // Mouse position of the mouse built-ins (image size after "$65(").
  int X = 0, Y = 0;

  // Date and time of the date built-in: year, month, day, hour, minute, second.
  int dtdtdtdtdt[6] = {};
};

}  // namespace orvo
