// Arbitrary lines walked for a few frames by two engines: one whose walk
// remembers each line's scans and one that reads every line afresh. After
// every line both must hold the same shared operand state, condition stack,
// stores and lines; a difference aborts. File built-ins are left out (they
// write files under script-given names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/line_summary.h"
#include "support/null_kit.h"

namespace {

constexpr int kLines = 64;
constexpr int kFrames = 3;

struct Side {
  orvo::test::NullKit kit;
  orvo::Engine engine{kit};
};

// The built-ins that read or write files under script-given names.
bool writesFiles(const char* line) {
  for (const char* at = std::strchr(line, '$'); at; at = std::strchr(at + 1, '$')) {
    switch (std::strtol(at + 1, nullptr, 10)) {
      case 28: case 29: case 59: case 60: case 61: case 72: case 73: case 75: case 76:
        return true;
      default:
        break;
    }
  }
  return false;
}

void prepare(Side& side, bool remembers, const uint8_t* data, size_t size) {
  using namespace orvo;
  Engine& e = side.engine;
  e.warningSink = nullptr;
  // Whole structs are compared: their padding starts equal too.
  std::memset(static_cast<void*>(&e.ops), 0, sizeof e.ops);
  e.ops.r = e.ops.g = e.ops.b = 255.0;
  std::memset(static_cast<void*>(&e.conditions), 0, sizeof e.conditions);
  std::memset(e.store.get(), 0, sizeof *e.store);
  std::memset(e.saveStore.get(), 0, sizeof *e.saveStore);
  std::memset(e.warnedLine, 0, sizeof e.warnedLine);
  std::memset(e.script->lines, 0, kSlotBytes * (kLines + 1));
  int count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= size && count < kLines; ++i) {
    if (i == size || data[i] == '\n') {
      size_t len = i - start;
      if (len > kLineTextMax) len = kLineTextMax;
      char* line = e.script->lines[count++];
      std::memcpy(line, data + start, len);
      line[len] = '\0';
      if (writesFiles(line)) line[0] = '\0';
      start = i + 1;
    }
  }
  e.script->count = count;
  e.window.startLine = 0;
  setUpFrameLoop(e);
  if (!remembers) {
    for (int i = 0; i <= count; ++i) e.summaries->lines[i].lineScan = nullptr;
  }
}

void expectSame(const orvo::Engine& x, const orvo::Engine& y) {
  using namespace orvo;
  if (std::memcmp(&x.ops, &y.ops, sizeof x.ops) != 0 ||
      std::memcmp(&x.conditions, &y.conditions, sizeof x.conditions) != 0 ||
      std::memcmp(x.store.get(), y.store.get(), sizeof *x.store) != 0 ||
      std::memcmp(x.saveStore.get(), y.saveStore.get(), sizeof *x.saveStore) != 0 ||
      std::memcmp(x.script->lines, y.script->lines, kSlotBytes * (kLines + 1)) != 0) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Side* remembering = new Side;
  static Side* fresh = new Side;
  prepare(*remembering, true, data, size);
  prepare(*fresh, false, data, size);
  const int last = remembering->engine.frame.lastLine;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = 0; i <= last && i < orvo::kLineSlots; ++i) {
      orvo::walkLine(remembering->engine, i);
      orvo::walkLine(fresh->engine, i);
      expectSame(remembering->engine, fresh->engine);
    }
  }
  return 0;
}
