// The real kit's 2D shapes, headless: recording a frame of 2,000 each of
// filled boxes, outlined boxes, lines, thick lines and triangles, all within
// 48 pixels of a point spread over a 640x480 picture, and 20 large circles
// built as rows; and the whole frame drawn and presented on Mesa's software
// rasteriser.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "kit/sdl/sdl_kit.h"

namespace {

using orvo::sdl::SdlKit;

constexpr int kEach = 2000;
constexpr int kLargeCircles = 20;
constexpr int kLargeRadius = 70000;  // past the quads' reach: rows

struct Points {
  int x1, y1, x2, y2, x3, y3;
};

struct ShapeKit {
  ShapeKit() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit.setGraphMode(640, 480, 32, 60);
    ready = kit.start() == 0 && kit.hasGl();
    std::mt19937 random(7);
    for (int i = 0; i < kEach; ++i) {
      const int x = int(random() % 640), y = int(random() % 480);
      auto near = [&random](int at) { return at + int(random() % 97) - 48; };
      points.push_back({x, y, near(x), near(y), near(x), near(y)});
    }
  }
  ~ShapeKit() { kit.shutdown(); }

  void draw() {
    const orvo::Color color = kit.packColor(240, 160, 40);
    for (const Points& p : points) {
      kit.drawBox(p.x1, p.y1, p.x1 + 24, p.y1 + 16, color, 1);
      kit.drawBox(p.x2, p.y2, p.x2 + 30, p.y2 + 20, color, 0);
      kit.drawLine(p.x1, p.y1, p.x2, p.y2, color, 1);
      kit.drawLine(p.x2, p.y2, p.x3, p.y3, color, 3);
      kit.drawTriangle(p.x1, p.y1, p.x2, p.y2, p.x3, p.y3, color, 1);
    }
    for (int i = 0; i < kLargeCircles; ++i) {
      kit.drawCircle(points[i].x1, kLargeRadius + points[i].y1 % 400, kLargeRadius, color, 0, 1);
    }
  }

  SdlKit kit;
  bool ready = false;
  std::vector<Points> points;
};

void BM_ShapesRecord(benchmark::State& state) {
  ShapeKit s;
  if (!s.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  for (auto _ : state) {
    s.kit.clearScreen();  // drops what was recorded
    s.draw();
  }
}
BENCHMARK(BM_ShapesRecord)->Unit(benchmark::kMillisecond);

void BM_ShapesFrame(benchmark::State& state) {
  ShapeKit s;
  if (!s.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  const auto frame = [&s] {
    s.kit.clearScreen();
    s.draw();
    s.kit.present();
  };
  frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_ShapesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
