// The real kit's images, headless on Mesa's software rasteriser (it does the
// GPU's work on the CPU, so wall time is the figure): a frame of 9,980
// copies of a 32x32 picture with transparency, each rotated and scaled about
// its centre at a place spread over a 640x480 picture, some across its
// edges. The counter is the memory the frames leave behind: a presented
// frame that the rasteriser still draws must not let the next ones pile up.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "kit/sdl/sdl_kit.h"
#include "support/game_dir.h"

namespace {

using orvo::sdl::SdlKit;

constexpr int kImages = 9980;

// A disc shading from orange to blue on a clear ground.
bool writeSprite(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < 32; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < 32; ++x) {
      const double dx = x - 15.5, dy = y - 15.5;
      const bool inside = dx * dx + dy * dy <= 15.5 * 15.5;
      const std::uint8_t pixel[4] = {std::uint8_t(255 - 7 * y), 120, std::uint8_t(8 * y),
                                     std::uint8_t(inside ? 255 : 0)};
      for (int c = 0; c < 4; ++c) row[x * 4 + c] = pixel[c];
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Placement {
  int x, y;
  double scale, angle;
};

void BM_RotatedImages(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  orvo::test::GameDir dir;
  SdlKit kit;
  const std::string sprite = dir.file("sprite.png");
  const int image = writeSprite(sprite) ? kit.loadImage(sprite.c_str()) : -1;
  kit.setGraphMode(640, 480, 32, 60);
  if (image <= 0 || kit.start() != 0 || !kit.hasGl()) {
    state.SkipWithError("no GL window or no image");
    return;
  }
  kit.setDrawTarget(orvo::kBackBuffer);
  std::mt19937 random(1);
  std::vector<Placement> placements;
  for (int i = 0; i < kImages; ++i) {
    placements.push_back({int(random() % 640), int(random() % 480), 0.5 + (random() % 101) / 100.0,
                          (random() % 360) * 3.14159265358979 / 180.0});
  }
  auto frame = [&] {
    kit.clearScreen();
    for (const Placement& p : placements) kit.drawRotatedImage(p.x, p.y, p.scale, p.angle, image, 1);
    kit.present();
  };
  frame();
  const double before = residentMegabytes();
  for (auto _ : state) frame();
  state.counters["resident_growth_MB"] = residentMegabytes() - before;
  kit.shutdown();
}
BENCHMARK(BM_RotatedImages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
