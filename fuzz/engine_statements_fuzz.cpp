// Arbitrary script lines through the declarations, the statement executor
// and the operand helper: no input may crash or touch memory outside a
// buffer. Store files and other file built-ins are left out (they write
// files under script-given names).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/builtins/take_operands.h"
#include "engine/declarations.h"
#include "engine/engine.h"
#include "engine/statements.h"
#include "support/null_kit.h"

namespace {

orvo::Engine& fuzzEngine() {
  static orvo::test::NullKit kit;
  static orvo::Engine engine(kit);
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvo;
  Engine& engine = fuzzEngine();
  engine.warningSink = nullptr;
  engine.ops = OperandState{};
  engine.store->numberCount = 0;
  engine.store->textCount = 0;
  engine.saveStore->numberCount = 0;
  std::memset(engine.vs_check, 0, sizeof engine.vs_check);

  // Lines split at '\n', each cut to its slot; at most 64 lines.
  int count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= size && count < 64; ++i) {
    if (i == size || data[i] == '\n') {
      size_t len = i - start;
      if (len > kLineTextMax) len = kLineTextMax;
      std::memcpy(engine.script->lines[count], data + start, len);
      engine.script->lines[count][len] = '\0';
      ++count;
      start = i + 1;
    }
  }
  engine.script->count = count;

  OperandState& o = engine.ops;
  for (int i = 0; i < count; ++i) {
    char* line = engine.script->lines[i];
    if (!runDeclarations(engine, i)) {
      engine.store->numberCount = 0;
      engine.store->textCount = 0;
      engine.saveStore->numberCount = 0;
    }
    runStatements(engine, i);
    takeOperands(
        engine, line, "%s = $9(%s ,%s ,getcolor(%s ,%s ,%s ) ,%s", {0, 1, 2, 3, 4, 5, 6},
        {op::resultRow(0), op::number(1, o.x), op::numberRef(2, o.imageHandle), op::number(3, o.r),
         op::numberElement(4), op::resultElement(5), op::number(6, o.vall[0])});
    const char* whole = nullptr;
    takeOperands(engine, line, "$9(%s ,%s ,%s", {7, 8, 9},
                 {op::textWord(7, TextTest::Line), op::wholeText(8, whole),
                  op::textWord(9, TextTest::Word)});
    if (whole) (void)std::strlen(whole);
  }
  for (int i = 0; i < count; ++i) std::memset(engine.script->lines[i], 0, kSlotBytes);
  return 0;
}
