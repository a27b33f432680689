// A model of about 100,000 triangles drawn ten times a frame by the real
// kit, headless. Its meshes go to GL at the first draw; a frame then costs
// the kit the recording of ten instances and, with the flush, their draws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "support/game_dir.h"

namespace {

// A grid of 224 x 224 squares, two triangles each (100,352 triangles).
std::string gridObj() {
  constexpr int kSide = 224;
  std::string obj;
  for (int y = 0; y <= kSide; ++y) {
    for (int x = 0; x <= kSide; ++x) obj += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
  }
  const auto at = [](int x, int y) { return std::to_string(y * (kSide + 1) + x + 1); };
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      obj += "f " + at(x, y) + " " + at(x + 1, y + 1) + " " + at(x + 1, y) + "\n";
      obj += "f " + at(x, y) + " " + at(x, y + 1) + " " + at(x + 1, y + 1) + "\n";
    }
  }
  return obj;
}

void modelDrawnTenTimes(benchmark::State& state, bool flush) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  orvo::test::GameDir dir;
  dir.write("grid.obj", gridObj());
  orvo::sdl::SdlKit kit;
  kit.setGraphMode(640, 480, 32, 60);
  if (kit.start() != 0 || !kit.hasGl()) {
    state.SkipWithError("no GL context");
    return;
  }
  kit.setDrawTarget(orvo::kBackBuffer);
  const int model = kit.loadModel(dir.file("grid.obj").c_str());
  if (kit.drawModel(model) != 0) {
    state.SkipWithError("the model does not draw");
    kit.shutdown();
    return;
  }
  kit.flush2d();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      kit.setModelPosition(model, orvo::Vec3{20.0f * i, 0.0f, 0.0f});
      kit.drawModel(model);
    }
    if (flush) {
      kit.flush2d();
    } else {
      state.PauseTiming();
      kit.renderer()->discard();
      state.ResumeTiming();
    }
  }
  kit.shutdown();
}

void BM_ModelDrawnTenTimes(benchmark::State& state) { modelDrawnTenTimes(state, false); }
void BM_ModelDrawnTenTimesAndFlushed(benchmark::State& state) { modelDrawnTenTimes(state, true); }

}  // namespace

// The time is the calling thread's CPU time; Mesa's software rasteriser
// works on threads of its own, so a fixed count keeps the wall time short.
BENCHMARK(BM_ModelDrawnTenTimes)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_ModelDrawnTenTimesAndFlushed)->Unit(benchmark::kMicrosecond)->Iterations(100);
