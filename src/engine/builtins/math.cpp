// Mathematics built-ins: scaled trigonometry ($13 $14 $62 $63), single
// functions ($30 $32 $33 $40), the angle of a vector ($31), a power ($64), a
// random number on a grid ($16), distances ($17 $69) and collision tests
// ($70 $71).
//
// Games compare these results bit for bit with what they stored before, so
// every expression keeps its written order of operations: products first,
// then sums, never fused (the build turns contraction off), and angles
// convert with the engine's own pi, 3.14159265358979, not the true one.
#include <climits>
#include <cmath>

#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/engine_pi.h"
#include "engine/references.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

double radians(double degrees) { return scriptRadians(degrees); }

double degrees(double radians) { return (radians * 180.0) / kPi; }

// --- Scaled trigonometry: result = f(angle) * factor + addend ----------------

// Angle, factor and addend in vall 0, 1, 2; the result through dstRow.
template <double (*Wave)(double)>
void scaledWave(Engine& engine, char* line, const char* format) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, format, {0, 1, 3, 4},
               {op::resultRow(0), op::number(1, o.vall[0]), op::number(3, o.vall[1]),
                op::number(4, o.vall[2])});
  const double wave = Wave(o.vall[0]);
  double result = wave * o.vall[1];
  result = result + o.vall[2];
  writeNumber(engine, o.dstRow, o.din[0], result);
}

double cosOf(double angle) { return std::cos(radians(angle)); }
double sinOf(double angle) { return std::sin(radians(angle)); }
double sinOfNegated(double angle) { return std::sin(radians(-angle)); }

// --- Single functions of `val`; the operand's row also goes to src1Row -------

template <double (*Function)(double)>
void single(Engine& engine, char* line, const char* format) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, format, {op::resultRow(0), op::sourceNumber(1, o.val)});
  writeNumber(engine, o.dstRow, o.din[0], Function(o.val));
}

double absoluteOf(double value) { return std::fabs(value); }
double squareRootOf(double value) { return std::sqrt(value); }

// --- Random number on a grid -------------------------------------------------

// The number of grid steps from low to high: the product truncated toward
// zero. A product beyond the 32-bit range stands for the farthest count that
// range holds, so the result keeps to the grid on the side of high; NaN has
// no count at all.
bool gridSteps(double span, int& steps) {
  if (std::isnan(span)) return false;
  if (span >= 2147483647.0) {
    steps = INT_MAX;
  } else if (span <= -2147483648.0) {
    steps = INT_MIN;
  } else {
    steps = static_cast<int>(span);
  }
  return true;
}

// --- Distances and collision tests -------------------------------------------

double distance2d(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double dx2 = dx * dx;
  const double dy2 = dy * dy;
  return std::sqrt(dx2 + dy2);
}

}  // namespace

void scaledCos(Engine& engine, char* line) {
  scaledWave<cosOf>(engine, line, "%s = $13(%s ) * %s + %s");
}

void scaledSin(Engine& engine, char* line) {
  removeAll(line, ";");
  scaledWave<sinOf>(engine, line, "%s = $14(%s ) * %s + %s");
}

void scaledCosAgain(Engine& engine, char* line) {
  scaledWave<cosOf>(engine, line, "%s = $62(%s ) * %s + %s");
}

void scaledSinNegated(Engine& engine, char* line) {
  removeAll(line, ";");
  scaledWave<sinOfNegated>(engine, line, "%s = $63(%s ) * %s + %s");
}

void absoluteValue(Engine& engine, char* line) {
  removeAll(line, ");");
  single<absoluteOf>(engine, line, "%s = $30(%s");
}

void cosine(Engine& engine, char* line) { single<cosOf>(engine, line, "%s = $32(%s"); }

void sine(Engine& engine, char* line) { single<sinOf>(engine, line, "%s = $33(%s"); }

void squareRoot(Engine& engine, char* line) {
  removeAll(line, ");");
  single<squareRootOf>(engine, line, "%s = $40(%s");
}

// --- Two operands ------------------------------------------------------------

// $31: atan2(y, x) in degrees; y in vall 0, x in vall 1.
void vectorAngle(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $31(%s ,%s",
               {op::resultRow(0), op::number(1, o.vall[0]), op::number(2, o.vall[1])});
  writeNumber(engine, o.dstRow, o.din[0], degrees(std::atan2(o.vall[0], o.vall[1])));
}

// $64: base to the power of the exponent.
void power(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $64(%s ,%s",
               {op::resultElement(0), op::number(1, o.vall[0]), op::number(2, o.vall[1])});
  writeRef(engine, 0, std::pow(o.vall[0], o.vall[1]));
}

// $16: low + k / divisions for a k from the kit's generator, 0 to the step
// count (count + 1 to 0 when it is negative). With no divisions per unit the
// grid is the single point low; when the count is not a number (a NaN
// operand) the result is NaN, as the other built-ins give for such input.
void randomOnGrid(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "%s = $16(%s ,%s ,%s",
               {op::resultElement(0), op::number(1, o.vall[0]), op::number(2, o.vall[1]),
                op::number(3, o.vall[2])});
  const double low = o.vall[0];
  const double high = o.vall[1];
  const double divisions = o.vall[2];
  if (divisions == 0.0) {
    writeRef(engine, 0, low);
    return;
  }
  const double span = (high - low) * divisions;
  int steps = 0;
  if (!gridSteps(span, steps)) {
    writeRef(engine, 0, span);
    return;
  }
  const int k = engine.kit.randomInt(steps);
  double result = low * divisions;
  result = static_cast<double>(k) + result;
  result = result / divisions;
  writeRef(engine, 0, result);
}

// $17: the result word is word 4, the points words 0 to 3.
void distance2(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "%s = $17(%s ,%s ,%s ,%s", {4, 0, 1, 2, 3},
               {op::resultElement(4), op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2),
                op::number(3, o.y2)});
  writeRef(engine, 4, distance2d(o.x1, o.y1, o.x2, o.y2));
}

// $69: between two "3d(" points.
void distance3(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "%s = $69(3d(%s ,%s ,%s ) ,3d(%s ,%s ,%s ",
               {op::resultElement(0), op::number(1, o.x1), op::number(2, o.y1), op::number(3, o.z1),
                op::number(4, o.x2), op::number(5, o.y2), op::number(6, o.z2)});
  const double dx = o.x2 - o.x1;
  const double dy = o.y2 - o.y1;
  const double dz = o.z2 - o.z1;
  const double dx2 = dx * dx;
  const double dy2 = dy * dy;
  const double dz2 = dz * dz;
  double sum = dx2 + dy2;
  sum = sum + dz2;
  writeRef(engine, 0, std::sqrt(sum));
}

// $70: circles (x1, y1) radius z1 and (x2, y2) radius z2 touch or overlap.
// A NaN anywhere fails the comparison: 0.
void circlesHit(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "%s = $70(%s ,%s ,%s ,%s ,%s ,%s ",
               {op::resultElement(0), op::number(1, o.x1), op::number(2, o.y1), op::number(3, o.z1),
                op::number(4, o.x2), op::number(5, o.y2), op::number(6, o.z2)});
  const double reach = o.z1 + o.z2;
  writeRef(engine, 0, reach >= distance2d(o.x1, o.y1, o.x2, o.y2) ? 1.0 : 0.0);
}

// $71: point (x1, y1) inside the rectangle at left x2, top y2, width x3 and
// height y3, edges included.
void pointInRectangle(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "%s = $71(%s ,%s ,%s ,%s ,%s ,%s ",
               {op::resultElement(0), op::number(1, o.x1), op::number(2, o.y1), op::number(3, o.x2),
                op::number(4, o.y2), op::number(5, o.x3), op::number(6, o.y3)});
  const bool inside = o.x1 >= o.x2 && o.x2 + o.x3 >= o.x1 && o.y1 >= o.y2 && o.y2 + o.y3 >= o.y1;
  writeRef(engine, 0, inside ? 1.0 : 0.0);
}

}  // namespace orvo
