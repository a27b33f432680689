// One frame's walk of a full 10,000-line script of mixed statements,
// conditions and built-in lines, on a kit that does nothing. Reported as
// lines per second (items) and time per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_loop.h"
#include "engine/header_pass.h"
#include "support/null_kit.h"

namespace orvo {
namespace {

// A reference such as ":12:" or "'3'".
std::string ref(char symbol, int number) {
  std::string s(1, symbol);
  s.append(std::to_string(number));
  s.push_back(symbol);
  return s;
}

// A block of 20 lines in the proportions of a game's frame code; N varies
// the variables so that no two blocks touch the same elements.
std::vector<std::string> block(int n) {
  const std::string a = ref(':', 10 + n % 200);
  const std::string b = ref(':', 11 + n % 200);
  const std::string t = ref('\'', 3 + n % 50);
  return {
      a + " += 1",
      b + " = " + a + " * 0.5",
      a + "[3] = " + b + " + " + a + "[2];",
      "if(" + a + " > 100 ){",
      "  " + a + " = 0",
      "}else{",
      "  " + b + " -= 2 * 3",
      "}#",
      "if(Checkhitkey(9 )){",
      "  " + b + " *= 1.01",
      "}#",
      t + " = '1' + '2'",
      t + "[1] = x",
      ":5: = $13(" + a + " ,10 ,320 );",
      "$1(" + a + " ," + b + " ,8 ,getcolor(1 ,0.5 ,0 ) ,1 ,1 );",
      "// enemy " + std::to_string(n),
      "if(" + a + " == " + b + " ){",
      "  :6: += " + a,
      "}#",
      b + "[:7:] = 2.5",
  };
}

// The block that the side-by-side comparison with Lua walks (the same lines
// as the peer script), so that its figure can be read here too.
std::vector<std::string> peerBlock(int) {
  return {":3: = :4: + 1", ":5: += :3: * 2", "if(:3: > 100 ){", ":6: = 0", "}#",
          ":7: = $13(:3: ) * 2 + 1", "'1' = abc + '2'", ":8:[5] = :9:[:10:]", "// a comment line",
          ":11: -= 1"};
}

std::unique_ptr<Engine> makeEngine(Kit& kit, std::vector<std::string> (*blockOf)(int)) {
  auto engine = std::make_unique<Engine>(kit);
  ScriptLines& s = *engine->script;
  std::vector<std::string> lines = {"Window{", "Size(640 ,480 );", "}Window",
                                    "string '1' = ab", "string '2' = cd", "OrvoStart{"};
  for (int n = 0; static_cast<int>(lines.size()) < kLineSlots; ++n) {
    std::vector<std::string> next = blockOf(n);
    // The peer block's "if(" must not lose its "}#" to the end of the table.
    if (blockOf == peerBlock && lines.size() + next.size() > kLineSlots) break;
    for (std::string& line : next) {
      if (static_cast<int>(lines.size()) == kLineSlots) break;
      lines.push_back(std::move(line));
    }
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    std::snprintf(s.lines[i], kSlotBytes, "%s", lines[i].c_str());
  }
  s.count = static_cast<int>(lines.size());
  engine->warningSink = nullptr;
  return engine;
}

void walkFrames(benchmark::State& state, std::vector<std::string> (*blockOf)(int)) {
  test::NullKit kit(1);
  auto engine = makeEngine(kit, blockOf);
  runHeaderPass(*engine);
  runOneTime3DSetup(*engine);
  setUpFrameLoop(*engine);
  const int walked = engine->frame.lastLine - engine->frame.firstLine;  // lines, not the empty slot
  walkFrame(*engine);  // the first frame deletes the ";" that statements delete
  for (auto _ : state) {
    walkFrame(*engine);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * walked);
  state.counters["lines"] = walked;
}

void BM_FrameWalk(benchmark::State& state) { walkFrames(state, block); }
void BM_FrameWalkPeerBlock(benchmark::State& state) { walkFrames(state, peerBlock); }
BENCHMARK(BM_FrameWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWalkPeerBlock)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo
