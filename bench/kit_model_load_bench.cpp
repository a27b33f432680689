// Model loads by the real kit, headless, as a script's header makes them:
// the tour's crate and a few of Debian's test models one by one, and a
// header of 100 small models. Each load reads the model and the files it
// names and decodes its textures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/sdl/sdl_kit.h"
#include "support/game_dir.h"

namespace {

const std::filesystem::path kDebianModels = "/usr/share/assimp/models";

void loadOneModel(benchmark::State& state, const std::filesystem::path& file) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("the model is not installed");
    return;
  }
  orvo::sdl::SdlKit kit;
  // The first load of a run pays for what a run sets up once.
  if (kit.loadModel(file.c_str()) <= 0) {
    state.SkipWithError("the model does not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kit.loadModel(file.c_str()));
}

void BM_LoadTourCrate(benchmark::State& state) {
  loadOneModel(state, std::filesystem::path(ORVO_SOURCE_DIR) / "examples/tour/data/crate.obj");
}
void BM_LoadSpiderObj(benchmark::State& state) { loadOneModel(state, kDebianModels / "OBJ/spider.obj"); }
void BM_LoadSpiderFbx(benchmark::State& state) { loadOneModel(state, kDebianModels / "FBX/spider.fbx"); }
void BM_LoadBoxTexturedGltf(benchmark::State& state) {
  loadOneModel(state, kDebianModels / "glTF2/BoxTextured-glTF/BoxTextured.gltf");
}
void BM_LoadTestwusonX(benchmark::State& state) { loadOneModel(state, kDebianModels / "X/Testwuson.X"); }

// A header that loads 100 small models into a fresh kit: everything a run
// sets up for models at its first load is part of the time.
std::string smallModelName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "m%d.obj", i);
  return name;
}

void BM_HeaderOf100SmallModels(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  orvo::test::GameDir dir;
  for (int i = 0; i < 100; ++i) {
    char obj[80];
    std::snprintf(obj, sizeof obj, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 %d\nf 1 2 3\nf 1 3 4\n", i);
    dir.write(smallModelName(i), obj);
  }
  for (auto _ : state) {
    orvo::sdl::SdlKit kit;
    for (int i = 0; i < 100; ++i) {
      if (kit.loadModel(dir.file(smallModelName(i)).c_str()) <= 0) {
        state.SkipWithError("a model does not load");
        return;
      }
    }
  }
}

}  // namespace

BENCHMARK(BM_LoadTourCrate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSpiderObj)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSpiderFbx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBoxTexturedGltf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTestwusonX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderOf100SmallModels)->Unit(benchmark::kMillisecond);
