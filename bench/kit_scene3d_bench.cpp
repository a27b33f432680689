// The real kit's 3D primitives, headless: a frame of 1,000 filled spheres of
// 16 divisions and 1,000 boxes. "Record" is the kit's own work per frame
// (placing every instance into the command stream, tessellations cached);
// "Frame" adds the flush (one upload, instanced draws) and waits for Mesa to
// finish drawing, so it includes the software rasteriser.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "kit/sdl/sdl_kit_impl.h"

namespace {

using orvo::Color;
using orvo::sdl::SdlKit;

void drawScene(SdlKit& kit, Color diffuse, Color specular) {
  for (int i = 0; i < 1000; ++i) {
    const float x = float(i % 40) * 16.0f, y = float(i / 40) * 19.0f;
    kit.drawSphere({x, y, 50.0f}, 7.0f, 16, diffuse, specular, 1);
    kit.drawBox3D({x + 4.0f, y + 4.0f, 20.0f}, {x + 12.0f, y + 12.0f, 28.0f}, diffuse, specular, 1);
  }
}

struct HeadlessKit {
  SdlKit kit;
  bool ok = false;
  HeadlessKit() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit.setGraphMode(640, 480, 32, 60);
    ok = kit.start() == 0 && kit.hasGl();
    kit.setDrawTarget(orvo::kBackBuffer);
    kit.setDepthTest(1);
    kit.setDepthWrite(1);
    diffuse = kit.packColor(255, 100, 0);
    specular = kit.packColor(255, 255, 255);
  }
  Color diffuse = 0, specular = 0;
};

void BM_Scene3dRecord(benchmark::State& state) {
  HeadlessKit h;
  if (!h.ok) {
    state.SkipWithError("no GL");
    return;
  }
  drawScene(h.kit, h.diffuse, h.specular);  // tessellations made and uploaded once
  h.kit.flush2d();
  for (auto _ : state) {
    h.kit.clearScreen();  // drops what was recorded
    drawScene(h.kit, h.diffuse, h.specular);
  }
}
BENCHMARK(BM_Scene3dRecord)->Unit(benchmark::kMillisecond);

void BM_Scene3dFrame(benchmark::State& state) {
  HeadlessKit h;
  if (!h.ok) {
    state.SkipWithError("no GL");
    return;
  }
  for (auto _ : state) {
    h.kit.clearScreen();
    drawScene(h.kit, h.diffuse, h.specular);
    h.kit.flush2d();
    glFinish();
  }
}
BENCHMARK(BM_Scene3dFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
