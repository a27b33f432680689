// 2D drawing built-ins: circle ($1), line ($2), box ($3), triangle ($34),
// ellipse ($35), regular polygon ($39), and the settings that later drawing
// goes through: blend mode ($8) and brightness ($36). Each deletes the line's
// ");" first; every number goes to the kit truncated toward zero.
#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/polygon.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {

namespace {

// Kit blend modes by script selector; selectors 2 and 3 are both additive.
struct BlendChoice {
  int mode;
  double scale;  // amount 0 to 1 times this, truncated
};
constexpr BlendChoice kBlendChoices[] = {
    {0, 0.0},     // 0 no blending (amount 0)
    {1, 255.0},   // 1 alpha
    {2, 255.0},   // 2 additive
    {2, 255.0},   // 3 additive
    {3, 255.0},   // 4 subtractive
    {11, 255.0},  // 5 multiplicative
    {10, 225.0},  // 6 alpha of the inverted source; scripts were tuned to 225
};

}  // namespace

void drawCircle(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$1(%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.rr), op::number(3, o.r),
                op::number(4, o.g), op::number(5, o.b), op::number(6, o.f), op::number(7, o.lt)});
  const Color color = scriptColor(engine);
  engine.kit.drawCircle(truncToInt(o.x), truncToInt(o.y), truncToInt(o.rr), color,
                        truncToInt(o.f), truncToInt(o.lt));
}

void drawLine(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$2(%s ,%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.r), op::number(5, o.g), op::number(6, o.b), op::number(7, o.lt)});
  const Color color = scriptColor(engine);
  engine.kit.drawLine(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2), truncToInt(o.y2),
                      color, truncToInt(o.lt));
}

void drawBox(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$3(%s ,%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.r), op::number(5, o.g), op::number(6, o.b), op::number(7, o.f)});
  const Color color = scriptColor(engine);
  engine.kit.drawBox(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2), truncToInt(o.y2),
                     color, truncToInt(o.f));
}

void drawTriangle(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$34(%s ,%s ,%s ,%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.x3), op::number(5, o.y3), op::number(6, o.r), op::number(7, o.g),
                op::number(8, o.b), op::number(9, o.f)});
  const Color color = scriptColor(engine);
  engine.kit.drawTriangle(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2), truncToInt(o.y2),
                          truncToInt(o.x3), truncToInt(o.y3), color, truncToInt(o.f));
}

void drawEllipse(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$35(%s ,%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s",
               {op::number(0, o.x1), op::number(1, o.y1), op::number(2, o.x2), op::number(3, o.y2),
                op::number(4, o.r), op::number(5, o.g), op::number(6, o.b), op::number(7, o.f),
                op::number(8, o.val)});
  const Color color = scriptColor(engine);
  engine.kit.drawEllipse(truncToInt(o.x1), truncToInt(o.y1), truncToInt(o.x2), truncToInt(o.y2),
                         color, truncToInt(o.f), truncToInt(o.val));
}

void drawPolygon(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(
      engine, line, "$39(%s ,%s ,%s ,%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s",
      {op::number(0, o.vall[0]), op::number(1, o.x), op::number(2, o.y), op::number(3, o.vall[1]),
       op::number(4, o.ang), op::number(5, o.r), op::number(6, o.g), op::number(7, o.b),
       op::number(8, o.f), op::number(9, o.vall[2])});
  const Color color = scriptColor(engine);
  drawRegularPolygon(engine.kit, truncToInt(o.vall[0]), o.x, o.y, o.vall[1], scriptRadians(o.ang),
                     color, truncToInt(o.f), truncToInt(o.vall[2]));
}

// The selector is an integer word ("2.9" reads as 2) unless it names a
// variable; any selector outside the table leaves the blend mode as it was.
void setBlendMode(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$8(%s ,%s", {});
  scanInt(o.var[0], o.vv1);
  resolveOperands(engine, line, {op::numberRef(0, o.vv1), op::number(1, o.vv2)});
  if (o.vv1 < 0 || o.vv1 >= static_cast<int>(sizeof kBlendChoices / sizeof kBlendChoices[0])) return;
  const BlendChoice& choice = kBlendChoices[o.vv1];
  engine.kit.setBlendMode(choice.mode, choice.mode == 0 ? 0 : truncToInt(o.vv2 * choice.scale));
}

// Levels 0 to 255 per channel, not packed.
void setBrightness(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  removeAll(line, ");");
  takeOperands(engine, line, "$36(getcolor(%s ,%s ,%s",
               {op::number(0, o.r), op::number(1, o.g), op::number(2, o.b)});
  engine.kit.setDrawBrightness(truncToInt(o.r * 255.0), truncToInt(o.g * 255.0),
                               truncToInt(o.b * 255.0));
}

}  // namespace orvo
