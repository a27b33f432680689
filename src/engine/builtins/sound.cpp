// Sound built-ins: play ($18), frequency ($21), frequency relative to the
// file's own ($22), volume ($23) and stop ($24). A sound variable holds the
// kit handle at the element a script names and, from "Loadsound(", the
// file's own frequency in the element after it. The kit refuses anything that
// is no sound handle, so a failed load's -1 or a 0 plays nothing.
#include "engine/builtins/sound.h"

#include "engine/builtins/builtins.h"
#include "engine/builtins/take_operands.h"
#include "engine/references.h"
#include "engine/text_edit.h"

namespace orvo {
namespace {

// Kit play types.
constexpr int kPlayOnce = 1;  // once, in the background
constexpr int kPlayLoop = 3;  // looped until stopped
constexpr int kFromStart = 1;

// "$21(" to "$23(" share their operands: a number (or variable) into `vv2`
// and the sound's variable as parsed. Returns the sound handle.
int takeValueAndSound(Engine& engine, const char* line, const char* format) {
  takeOperands(engine, line, format, {op::number(0, engine.ops.vv2), op::numberElement(1)});
  return truncToInt(readRef(engine, 1));
}

}  // namespace

void playSound(Engine& engine, char* line) {
  removeAll(line, ");");
  playSoundLine(engine, line);
}

void setSoundFrequency(Engine& engine, char* line) {
  removeAll(line, ");");
  const int sound = takeValueAndSound(engine, line, "$21(%s ,%s");
  engine.kit.setSoundFrequency(truncToInt(engine.ops.vv2), sound);
}

// Counts from the own frequency that "Loadsound(" stored, never from a
// frequency set since, so the same line sets the same rate every time. A
// handle at element 999 has no element after it: the own frequency reads 0.
void offsetSoundFrequency(Engine& engine, char* line) {
  removeAll(line, ");");
  const int sound = takeValueAndSound(engine, line, "$22(%s ,%s");
  const OperandState& o = engine.ops;
  const double own = readNumber(engine, rowOf(o.vn[1]), elementAfter(o.din[1], 1));
  engine.kit.setSoundFrequency(truncToInt(own + o.vv2), sound);
}

void setSoundVolume(Engine& engine, char* line) {
  removeAll(line, ");");
  const int sound = takeValueAndSound(engine, line, "$23(%s ,%s");
  engine.kit.setSoundVolume(truncToInt(engine.ops.vv2 * 255.0), sound);
}

void stopSound(Engine& engine, char* line) {
  removeAll(line, ");");
  takeOperands(engine, line, "$24(%s", {op::numberElement(0)});
  engine.kit.stopSound(truncToInt(readRef(engine, 0)));
}

void playSoundLine(Engine& engine, const char* line) {
  OperandState& o = engine.ops;
  takeOperands(engine, line, "$18(%s ,%s",
               {op::numberRef(0, engine.io.playHandle), op::number(1, o.st)});
  const int sound = truncToInt(engine.io.playHandle);
  switch (truncToInt(o.st)) {
    case 1: engine.kit.playSound(sound, kPlayOnce, kFromStart); break;
    case 2: engine.kit.playSound(sound, kPlayLoop, kFromStart); break;
    default: break;
  }
}

}  // namespace orvo
