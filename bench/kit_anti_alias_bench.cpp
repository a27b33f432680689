// What anti-aliasing costs per frame, headless (Mesa's software rasteriser
// does the GPU's work on the CPU, so wall time is the figure). "Resolve" is
// the copy of the multisampled picture into the window alone; "EmptyFrame"
// a clear and a present, and "Circles" a frame of 1,000 filled circles of
// radius 8 (their pixels decided per sample when anti-aliased), each without
// (0) and with (1) anti-aliasing. Arguments: picture width, anti-aliasing.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "kit/sdl/gl/multisample_target.h"
#include "kit/sdl/sdl_kit.h"

namespace {

using orvo::sdl::MultisampleTarget;
using orvo::sdl::SdlKit;

int heightFor(int width) { return width * 3 / 4; }

struct HeadlessKit {
  SdlKit kit;
  bool ok = false;
  HeadlessKit(int width, bool antiAliased) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit.setGraphMode(width, heightFor(width), 32, 60);
    if (antiAliased) kit.setAntiAliasing(4, 2);
    ok = kit.start() == 0 && kit.hasGl() && (kit.multisamples() > 0) == antiAliased;
    kit.setDrawTarget(orvo::kBackBuffer);
  }
};

void BM_Resolve(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  HeadlessKit h(width, false);
  MultisampleTarget target;
  const char* why = "";
  if (!h.ok || !target.fit(width, heightFor(width), 4, &why)) {
    state.SkipWithError("no multisampled buffers");
    return;
  }
  for (auto _ : state) {
    target.resolve();
    glFinish();
    target.bind();
  }
  target.release();
}
BENCHMARK(BM_Resolve)->Arg(640)->Arg(1024)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EmptyFrame(benchmark::State& state) {
  HeadlessKit h(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!h.ok) {
    state.SkipWithError("no GL");
    return;
  }
  for (auto _ : state) {
    h.kit.clearScreen();
    h.kit.present();
    glFinish();
  }
}
BENCHMARK(BM_EmptyFrame)
    ->ArgsProduct({{640, 1024}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_Circles(benchmark::State& state) {
  HeadlessKit h(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!h.ok) {
    state.SkipWithError("no GL");
    return;
  }
  const orvo::Color orange = h.kit.packColor(255, 128, 0);
  for (auto _ : state) {
    h.kit.clearScreen();
    for (int i = 0; i < 1000; ++i) h.kit.drawCircle(i % 40 * 16 + 8, i / 40 * 19 + 8, 8, orange, 1, 1);
    h.kit.present();
    glFinish();
  }
}
BENCHMARK(BM_Circles)->ArgsProduct({{640}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
