// The header's resource loads. Each scan format begins with the target word,
// so a load only finds its operands when the line starts with the target; the
// keyword test fires anywhere, and then the load runs on the words that the
// failed scan left. No load tests its result: a failed load stores the kit's
// -1, which every later use hands back to the kit, which refuses it.
#include "engine/resource_loads.h"

#include "engine/builtins/take_operands.h"
#include "engine/engine.h"
#include "engine/references.h"
#include "engine/scan.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Sounds get three play buffers, so a sound started again before it ends
// overlaps itself up to three times.
constexpr int kSoundPlayBuffers = 3;

// Script font type 1 to 5 to the kit's font-type code; 0 for no font.
int kitFontType(int scriptType) {
  switch (scriptType) {
    case 1: return 0x02;
    case 2: return 0x22;
    case 3: return 0x01;
    case 4: return 0x03;
    case 5: return 0x23;
    default: return 0;
  }
}

// Words 0 (the target, parsed into position 0) and 1 (the file name, as
// written) of a one-file load.
const char* takeTargetAndName(Engine& engine, const char* line, const char* format) {
  takeOperands(engine, line, format, {op::numberElement(0)});
  return engine.ops.var[1];
}

}  // namespace

void loadGraphLine(Engine& engine, char* line) {
  const char* name = takeTargetAndName(engine, line, "%s = Loadgraph(%s");
  writeRef(engine, 0, engine.kit.loadImage(name));
}

void loadSoundLine(Engine& engine, char* line) {
  const char* name = takeTargetAndName(engine, line, "%s = Loadsound(%s ");
  const int handle = engine.kit.loadSound(name, kSoundPlayBuffers);
  writeRef(engine, 0, handle);
  // The sound built-ins find the file's own frequency in the next element.
  // At element 999 there is none: that write is dropped.
  const int frequency = engine.kit.getSoundFrequency(handle);
  const OperandState& o = engine.ops;
  writeNumber(engine, rowOf(o.vn[0]), elementAfter(o.din[0], 1), frequency);
}

void loadModelLine(Engine& engine, char* line) {
  const char* name = takeTargetAndName(engine, line, "%s = Loadmodel3D(%s");
  writeRef(engine, 0, engine.kit.loadModel(name));
}

void loadFontLine(Engine& engine, char* line) {
  OperandState& o = engine.ops;
  IoValues& io = engine.io;
  // Size, thickness and type are plain integers, never variables.
  takeOperands(engine, line, "%s = Loadfont(%s ,%s ,%s ,%s", {op::numberElement(0)});
  scanInt(o.var[2], io.fss);
  scanInt(o.var[3], io.ft);
  scanInt(o.var[4], io.ftt);
  // A face name is one blank-free word: its first "-" stands for the blank.
  replaceFirst(o.var[1], kWordBytes, "-", " ");
  const int fontType = kitFontType(io.ftt);
  if (fontType == 0) return;
  writeRef(engine, 0, engine.kit.createFont(o.var[1], io.fss, io.ft, fontType));
}

}  // namespace orvo
