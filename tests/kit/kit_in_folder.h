#pragma once
// Shared pieces of the real-kit load tests: a fresh folder that is the
// process's current directory, archives written into it, and a test
// picture in which every pixel differs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/extension.h"
#include "archive/file_layer.h"
#include "archive_test_support.h"
#include "kit/file_access.h"

namespace orvo::sdl {

class KitInFolder : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    oldDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    archive::StoreArchiveExtension(u"ovda");
    restoreDefaultFileAccessTable();
  }
  void TearDown() override {
    restoreDefaultFileAccessTable();
    archive::TermArchiveFileLayer();
    std::filesystem::current_path(oldDirectory_);
  }

  void putArchive(const std::string& name, std::vector<test::ArchiveItem> root) {
    dir_.write(name, test::defaultKeyArchive(std::move(root)));
  }

  test::GameDir dir_;
  std::filesystem::path oldDirectory_;
};

// Pixel (x, y) of the test pictures: every pixel differs, alpha opaque.
inline std::uint32_t testPixel(int x, int y) {
  return 0xFF000000u | static_cast<std::uint32_t>(40 * x + 1) << 16 |
         static_cast<std::uint32_t>(70 * y + 2) << 8 | static_cast<std::uint32_t>(x + y + 3);
}

// The same picture as a PNG, through SDL2_image's writer.
inline std::string testPng(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] = testPixel(x, y);
  std::vector<char> buffer(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  std::string out;
  if (IMG_SavePNG_RW(s, rw, 0) == 0) out.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace orvo::sdl
