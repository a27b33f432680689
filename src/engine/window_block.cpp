#include "engine/window_block.h"

#include <cstring>

#include "engine/engine.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// "Title(": one blank-free word, escaped, cut to the caption's 63 bytes
// without splitting a character. A line that does not begin with the key
// leaves the caption as it was (escaped once more, which changes nothing).
void titleKey(Engine& engine, const char* line) {
  WindowBlock& wb = engine.window;
  char word[kSlotBytes];
  if (scanText(line, "Title(%s", {word}) == 1) {
    formatEscapes(word);
    cutShiftJis(word, sizeof wb.title - 1);
    std::memcpy(wb.title, word, std::strlen(word) + 1);
  } else {
    formatEscapes(wb.title);
  }
  engine.kit.setWindowCaption(wb.title);
}

// The keys "Style(" to "Soft(" share one value slot with the built-ins and
// delete ");" from the stored line before their scan.
double valueKey(Engine& engine, char* line, const char* format) {
  removeAll(line, ");");
  scanText(line, format, {engine.ops.val});
  return engine.ops.val;
}

}  // namespace

void runWindowKeys(Engine& engine, char* line) {
  Kit& kit = engine.kit;
  WindowBlock& wb = engine.window;
  if (holds(line, "Title(")) titleKey(engine, line);
  if (holds(line, "Icon(")) {
    scanText(line, "Icon(%d", {wb.iconn});
    kit.setWindowIcon(wb.iconn);
  }
  if (holds(line, "Size(")) {
    wb.w = 0;
    wb.h = 0;
    scanText(line, "Size(%d ,%d", {wb.w, wb.h});
    kit.setGraphMode(wb.w, wb.h, 32, 60);
    wb.windowWidth = wb.w;
    wb.windowHeight = wb.h;
  }
  if (holds(line, "Style(")) kit.setWindowStyle(truncToInt(valueKey(engine, line, "Style(%lf")));
  if (holds(line, "Mode(")) kit.setWindowed(truncToInt(valueKey(engine, line, "Mode(%lf")));
  if (holds(line, "Resize(")) {
    kit.setResizableWindow(truncToInt(valueKey(engine, line, "Resize(%lf")), 1);
  }
  if (holds(line, "Always(")) kit.setRunWhileInactive(truncToInt(valueKey(engine, line, "Always(%lf")));
  if (holds(line, "Soft(") && valueKey(engine, line, "Soft(%lf") == 1.0) {
    kit.setAntiAliasing(4, 2);
    kit.start();
    kit.setTextureSampling(1);
  }
}

void getWindowSizeLine(Engine& engine, const char* line) {
  OperandState& o = engine.ops;
  scanText(line, "Getwindowsize(%s ,%s", {o.var[0], o.var[1]});
  parseNumberRef(engine, 0);
  parseNumberRef(engine, 1);
  if (holdsNumberSymbol(o.var[0])) o.dstRow = rowOf(o.vn[0]);
  if (holdsNumberSymbol(o.var[1])) o.src1Row = rowOf(o.vn[1]);
  writeNumber(engine, o.dstRow, o.din[0], engine.window.windowWidth);
  writeNumber(engine, o.src1Row, o.din[1], engine.window.windowHeight);
}

void cameraClipLine(Engine& engine, const char* line) {
  scanText(line, "Setcameracapablearea3D(%d ,%d", {engine.window.nearv, engine.window.farv});
}

}  // namespace orvo
