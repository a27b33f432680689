// A 10,000-line frame of mixed statements and built-in lines through the
// statement executor and the dispatch, as the frame walk runs them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/dispatch.h"
#include "engine/engine.h"
#include "engine/statements.h"
#include "support/null_kit.h"

namespace {

// The 15 lines repeat cyclically. 10,000 lines are 666 full cycles plus the first 10.
const char* const kPattern[] = {
    ":2: = :3: + 1.5",
    ":4:[:2:] += :5: * 2;",
    ":5: -= 1",
    ":6: *= :7:",
    ":8: = 42",
    ":9: = :8: / :6:",
    "'1' = abc + '2'",
    "'2' = '1'",
    "'3' += x",
    ":10: = $13(:2: ) * 100 + 4",
    "$1(:2: ,:3: ,10 ,getcolor(1 ,0.5 ,0 ) ,1 ,1 );",
    "Title(plain words without a statement)",
    ":11: = :12: (SAVE )",
    "if(:2: > 0 ){",
    "}#",
};

void BM_StatementFrame(benchmark::State& state) {
  orvo::test::NullKit kit;
  orvo::Engine engine(kit);
  // A null sink keeps warnings from being emitted while the lines run.
  engine.warningSink = nullptr;
  constexpr int kLines = 10000;
  for (int i = 0; i < kLines; ++i) {
    // snprintf truncates any pattern longer than a slot and always terminates it.
    std::snprintf(engine.script->lines[i], orvo::kSlotBytes, "%s",
                  kPattern[i % (sizeof kPattern / sizeof kPattern[0])]);
  }
  engine.script->count = kLines;
  // Two number slots get nonzero starting values before the timed loop.
  engine.store->numbers[6][0] = 1.0001;
  engine.store->numbers[5][0] = 3.0;
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      // Lines that runStatements does not take are handed to dispatchBuiltin, which is how the
      // frame walk runs them.
      if (!orvo::runStatements(engine, i)) orvo::dispatchBuiltin(engine, i);
    }
    // Reading the store through DoNotOptimize keeps the statement work from being discarded.
    benchmark::DoNotOptimize(engine.store->numbers[1][0]);
  }
}
BENCHMARK(BM_StatementFrame)->Unit(benchmark::kMillisecond);

}  // namespace
