// Text drawing built-ins: a formatted text in the default font ($4), in a
// font ($5), centred across x ($58), the width of a formatted text ($37),
// and the frames-per-second box in the window's bottom-right corner ($12).
// The format is a text word after its escapes; its values go to the kit as
// doubles. The font operand counts only when it names a variable: the
// handle stays in `fontHandle`, shared with the orbit camera's overlay.
#include "engine/builtins/text_draw.h"

#include <cstdint>

#include "engine/builtins/builtins.h"
#include "engine/builtins/script_values.h"
#include "engine/builtins/take_operands.h"
#include "engine/format_check.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {

namespace {

// Values of "$5(", "$58(" and "$37("; "$4(" passes one more.
constexpr int kFontTextValues = 4;
constexpr int kDefaultTextValues = 5;

int boundCount(int count) {
  return count < 0 ? 0 : count > kMaxFormatValues ? kMaxFormatValues : count;
}

}  // namespace

int drawScriptText(Kit& kit, int x, int y, Color color, const char* format, const double* values,
                   int count) {
  char checked[kCheckedFormatBytes];
  count = boundCount(count);
  checkPrintFormat(format, count, checked, sizeof checked);
  return kit.drawText(x, y, color, checked, values, count);
}

int drawScriptFontText(Kit& kit, int x, int y, Color color, int font, const char* format,
                       const double* values, int count) {
  char checked[kCheckedFormatBytes];
  count = boundCount(count);
  checkPrintFormat(format, count, checked, sizeof checked);
  return kit.drawFontText(x, y, color, font, checked, values, count);
}

int scriptTextWidth(Kit& kit, int font, const char* format, const double* values, int count) {
  char checked[kCheckedFormatBytes];
  count = boundCount(count);
  checkPrintFormat(format, count, checked, sizeof checked);
  return kit.getTextWidth(font, checked, values, count);
}

namespace {

// The operands of "$5(" and "$58(". The font word is also read as a number
// into `vall`[4], which neither passes but "$4(" may later draw.
void takeFontTextOperands(Engine& engine, const char* line, const char* format) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, format,
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.r), op::number(3, o.g),
                op::number(4, o.b), op::numberRef(5, o.fontHandle), op::textWord(6, TextTest::Line),
                op::number(7, o.vall[0]), op::number(8, o.vall[1]), op::number(9, o.vall[2]),
                op::number(10, o.vall[3])});
  scanNumber(o.var[5], o.vall[4]);
}

}  // namespace

// "$4(" deletes the line's ");" only when the line holds "'": there the
// format word is a text reference and would otherwise end in ");".
void drawDefaultFontText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  if (holdsTextSymbol(line)) removeAll(line, ");");
  takeOperands(engine, line, "$4(%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s ,%s ,%s ,%s ,%s",
               {op::number(0, o.x), op::number(1, o.y), op::number(2, o.r), op::number(3, o.g),
                op::number(4, o.b), op::textWord(5, TextTest::Line), op::number(6, o.vall[0]),
                op::number(7, o.vall[1]), op::number(8, o.vall[2]), op::number(9, o.vall[3]),
                op::number(10, o.vall[4])});
  const Color color = scriptColor(engine);
  drawScriptText(engine.kit, truncToInt(o.x), truncToInt(o.y), color, o.str, o.vall,
                 kDefaultTextValues);
}

void drawFontText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeFontTextOperands(engine, line, "$5(%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s ,%s ,%s ,%s ,%s");
  const Color color = scriptColor(engine);
  drawScriptFontText(engine.kit, truncToInt(o.x), truncToInt(o.y), color, o.fontHandle, o.str,
                     o.vall, kFontTextValues);
}

// The text's middle on x, to within the truncation of x - width / 2. A
// refused font measures -1 and then draws nothing.
void drawCenteredText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeFontTextOperands(engine, line,
                       "$58(%s ,%s ,getcolor(%s ,%s ,%s ) ,%s ,%s ,%s ,%s ,%s ,%s");
  o.val = scriptTextWidth(engine.kit, o.fontHandle, o.str, o.vall, kFontTextValues);
  const Color color = scriptColor(engine);
  drawScriptFontText(engine.kit, truncToInt(o.x - o.val / 2.0), truncToInt(o.y), color,
                     o.fontHandle, o.str, o.vall, kFontTextValues);
}

// -1 for a refused font.
void measureText(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "%s = $37(%s ,%s ,%s ,%s ,%s ,%s",
               {op::resultElement(0), op::numberRef(1, o.fontHandle),
                op::textWord(2, TextTest::Line), op::number(3, o.vall[0]), op::number(4, o.vall[1]),
                op::number(5, o.vall[2]), op::number(6, o.vall[3])});
  const int width = scriptTextWidth(engine.kit, o.fontHandle, o.str, o.vall, kFontTextValues);
  writeRef(engine, 0, width);
}

// A white frame of 51 x 21 pixels around a black box, flush with the
// bottom-right corner of the "Size(" area, and the rate 3 pixels inside the
// black box. Two equal stamps have no rate: the box shows 0.
void drawFrameRate(Engine& engine, char*) {
  Kit& kit = engine.kit;
  const double w = engine.window.windowWidth;
  const double h = engine.window.windowHeight;
  kit.drawBox(truncToInt(w - 51), truncToInt(h - 21), truncToInt(w), truncToInt(h),
              kit.packColor(255, 255, 255), 0);
  kit.drawBox(truncToInt(w - 50), truncToInt(h - 20), truncToInt(w - 1), truncToInt(h - 1),
              kit.packColor(0, 0, 0), 1);
  // Wrapping subtraction: stamps from a misbehaving clock must not overflow.
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(engine.frame.nowCount) -
                                               static_cast<std::uint64_t>(engine.frame.prevCount));
  const double interval = static_cast<double>(ticks);
  const int rate = interval > 0.0 ? truncToInt(1000000.0 / interval) : 0;
  // The rate is a whole number: printed without decimals it reads as "%d".
  const double value = rate;
  drawScriptText(kit, truncToInt(w - 50 + 3), truncToInt(h - 20 + 3), kit.packColor(255, 255, 255),
                 "%.0fFPS", &value, 1);
}

}  // namespace orvo
