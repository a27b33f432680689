// The engine's share of the time from launch to the first frame: the line
// table and stores made, a 9,993-line source script read, the header pass and
// the frame loop's set-up, up to the first present (on a kit that closes the
// window there). The script is the one of the side-by-side walk comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "engine/startup.h"
#include "support/game_dir.h"
#include "support/null_kit.h"

namespace {

std::string walkScript() {
  const char* block[] = {":3: = :4: + 1", ":5: += :3: * 2", "if(:3: > 100 ){", ":6: = 0", "}#",
                         ":7: = $13(:3: ) * 2 + 1", "'1' = abc + '2'", ":8:[5] = :9:[:10:]",
                         "// a comment line", ":11: -= 1"};
  std::string script = "Window{\r\nSize(64 ,48 );\r\n}Window\r\n";
  for (int i = 1; i <= 12; ++i) script += "double :" + std::to_string(i) + ": = 0\r\n";
  script += "string '1' = x\r\nstring '2' = y\r\nOrvoStart{\r\n";
  for (int b = 0; b < 997; ++b) {
    for (const char* line : block) script += std::string(line) + "\r\n";
  }
  script += ":12: += 1\r\n";
  return script;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  orvo::test::GameDir dir;
  dir.write("Debug.dbg", "2\r\n");
  dir.write("file.f", "s.txt\r\n");
  dir.write("s.txt", walkScript());
  char previous[4096];
  if (!getcwd(previous, sizeof previous) || chdir(dir.path().c_str()) != 0) {
    state.SkipWithError("no game directory");
    return;
  }
  for (auto _ : state) {
    orvo::test::NullKit kit(0);
    benchmark::DoNotOptimize(orvo::runOrvo(kit));
  }
  if (chdir(previous) != 0) state.SkipWithError("could not return to the directory");
}

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
