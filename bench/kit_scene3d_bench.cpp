// The real kit's 3D primitives: a frame of 1,000 filled spheres of 16
// divisions and 1,000 boxes. "Record" is the kit's own work per frame
// (placing every instance into the command stream, tessellations cached).
// "Frame" is the whole frame as a game runs it: clear, draw, present (one
// upload, instanced draws, swap, frame fence), so it includes Mesa's
// software rasteriser; it runs headless (SDL's offscreen driver) and in a
// real window (SDL's x11 driver, on the display that DISPLAY names, e.g.
// under `xvfb-run -a`; without one the window case is skipped).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kit/sdl/sdl_kit.h"
#include "platform/heap_policy.h"

namespace {

using orvo::Color;
using orvo::sdl::SdlKit;

enum Driver { kOffscreen, kWindow };

void drawScene(SdlKit& kit, Color diffuse, Color specular) {
  for (int i = 0; i < 1000; ++i) {
    const float x = float(i % 40) * 16.0f, y = float(i / 40) * 19.0f;
    kit.drawSphere({x, y, 50.0f}, 7.0f, 16, diffuse, specular, 1);
    kit.drawBox3D({x + 4.0f, y + 4.0f, 20.0f}, {x + 12.0f, y + 12.0f, 28.0f}, diffuse, specular, 1);
  }
}

// A started kit with a 640x480 window, or the reason there is none.
struct SceneKit {
  SdlKit kit;
  const char* missing = nullptr;
  Color diffuse = 0, specular = 0;

  explicit SceneKit(Driver driver) {
    orvo::platform::keepFreedMemoryForReuse();  // as orvorun's main does
    if (driver == kWindow) {
      const char* display = std::getenv("DISPLAY");
      if (!display || !*display) {
        missing = "no display: set DISPLAY or run under xvfb-run -a";
        return;
      }
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("vblank_mode", "0", 1);  // Mesa: frames are timed, not shown
    } else {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    kit.setGraphMode(640, 480, 32, 60);
    if (kit.start() != 0 || !kit.hasGl()) {
      missing = "no OpenGL window";
      return;
    }
    kit.setDrawTarget(orvo::kBackBuffer);
    kit.setDepthTest(1);
    kit.setDepthWrite(1);
    diffuse = kit.packColor(255, 100, 0);
    specular = kit.packColor(255, 255, 255);
  }
};

void BM_Scene3dRecord(benchmark::State& state) {
  SceneKit s(kOffscreen);
  if (s.missing) {
    state.SkipWithError(s.missing);
    return;
  }
  drawScene(s.kit, s.diffuse, s.specular);  // tessellations made and uploaded once
  s.kit.flush2d();
  for (auto _ : state) {
    s.kit.clearScreen();  // drops what was recorded
    drawScene(s.kit, s.diffuse, s.specular);
  }
}
BENCHMARK(BM_Scene3dRecord)->Unit(benchmark::kMillisecond);

void BM_Scene3dFrame(benchmark::State& state) {
  SceneKit s(static_cast<Driver>(state.range(0)));
  if (s.missing) {
    state.SkipWithError(s.missing);
    return;
  }
  const auto frame = [&s] {
    s.kit.processMessages();
    s.kit.clearScreen();
    drawScene(s.kit, s.diffuse, s.specular);
    s.kit.present();
  };
  frame();  // tessellations and the driver's shader variants made once
  for (auto _ : state) frame();
}
BENCHMARK(BM_Scene3dFrame)
    ->ArgName("window")
    ->Arg(kOffscreen)
    ->Arg(kWindow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
