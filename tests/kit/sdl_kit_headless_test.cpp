// The real kit started without a display: the offscreen driver gives a GL
// window, the frame operations work, and shutdown is safe at any time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <thread>

#include "kit/sdl/display/icons.h"
#include "kit/sdl/sdl_kit.h"

namespace orvo::sdl {
namespace {

// Every test in this fixture starts on the offscreen driver; the no-GL test switches to the dummy
// driver itself.
class SdlKitHeadless : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// Before start, present and clearScreen give -1 and processMessages gives nonzero, while shutdown
// gives 0 even twice in a row.
TEST_F(SdlKitHeadless, FrameOperationsFailUntilStarted) {
  SdlKit kit;
  EXPECT_EQ(kit.present(), -1);
  EXPECT_NE(kit.processMessages(), 0);
  EXPECT_EQ(kit.clearScreen(), -1);
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_EQ(kit.shutdown(), 0);
}

TEST_F(SdlKitHeadless, StartsPresentsClearsAndShutsDownTwice) {
  SdlKit kit;
  kit.setGraphMode(320, 240, 32, 60);
  kit.setWindowCaption("Orvo");
  kit.setWindowIcon(102);
  kit.setWindowed(0);  // full screen is not attempted headless
  ASSERT_EQ(kit.start(), 0);
  EXPECT_TRUE(kit.running());
  EXPECT_TRUE(kit.hasGl()) << "the offscreen driver gave no GL 3.3 core context";
  EXPECT_GE(epoxy_gl_version(), 33);
  EXPECT_EQ(kit.start(), 0);  // already running: returns at once
  EXPECT_EQ(kit.setDrawTarget(kBackBuffer), 0);
  EXPECT_EQ(kit.setWindowIcon(100), 0);  // acts on the open window
  EXPECT_EQ(kit.setWindowCaption("x"), 0);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(kit.present(), 0);
    EXPECT_EQ(kit.processMessages(), 0);
    EXPECT_EQ(kit.clearScreen(), 0);
  }
  // Clear leaves black, whatever the back buffer held.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(kit.clearScreen(), 0);
  // The pixel starts nonzero, so a read that wrote nothing would fail the sum check.
  unsigned char pixel[4] = {9, 9, 9, 9};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0] + pixel[1] + pixel[2], 0);
  EXPECT_EQ(kit.shutdown(), 0);
  EXPECT_FALSE(kit.running());
  // After shutdown the kit acts as it did before start.
  EXPECT_EQ(kit.present(), -1);
  EXPECT_NE(kit.processMessages(), 0);
  EXPECT_EQ(kit.shutdown(), 0);
}

TEST_F(SdlKitHeadless, StartsAgainAfterShutdown) {
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  kit.shutdown();
  ASSERT_EQ(kit.start(), 0);
  EXPECT_EQ(kit.present(), 0);
  kit.shutdown();
}

// Pushes a zeroed window event with only its subtype set, so its window ID stays zero.
void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

// An SDL_QUIT event and a window close each make processMessages return nonzero, and the next call
// stays nonzero with no new event.
TEST_F(SdlKitHeadless, QuitAndWindowCloseEndTheRun) {
  for (bool byQuit : {true, false}) {
    SdlKit kit;
    ASSERT_EQ(kit.start(), 0);
    EXPECT_EQ(kit.processMessages(), 0);
    if (byQuit) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    } else {
      pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    EXPECT_NE(kit.processMessages(), 0) << byQuit;
    EXPECT_NE(kit.processMessages(), 0) << "stays closed";
    kit.shutdown();
  }
}

TEST_F(SdlKitHeadless, InactiveWindowWaitsUnlessAskedToRunOn) {
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  kit.setRunWhileInactive(1);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(kit.processMessages(), 0);  // runs on

  kit.setRunWhileInactive(0);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // processMessages blocks on the lost focus until this thread pushes focus gained about 50 ms
  // later; SDL allows events to be pushed from another thread.
  std::thread activate([] {
    SDL_Delay(50);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  EXPECT_EQ(kit.processMessages(), 0);  // returns once active again
  activate.join();

  // The close event is queued behind the lost focus, so the wait that the lost focus starts must
  // end on it.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_NE(kit.processMessages(), 0);  // closing ends the wait
  kit.shutdown();
}

// Icons 100, 101 and 102 decode to 32 x 32 pictures that differ pairwise, and ids 103 and 0 give
// no PNG.
TEST(SdlKitIcons, TheThreeIconsDecodeAndDiffer) {
  std::vector<std::vector<Uint32>> pixels;
  for (int id : {100, 101, 102}) {
    auto png = iconPng(id);
    ASSERT_FALSE(png.empty()) << id;
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(s, nullptr) << id << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 32);
    EXPECT_EQ(rgba->h, 32);
    std::vector<Uint32> px(32 * 32);
    // Copied one row at a time, because the surface pitch may be wider than 32 * 4 bytes.
    for (int y = 0; y < 32; ++y)
      std::memcpy(&px[y * 32], static_cast<char*>(rgba->pixels) + y * rgba->pitch, 32 * 4);
    SDL_FreeSurface(rgba);
    pixels.push_back(std::move(px));
  }
  EXPECT_NE(pixels[0], pixels[1]);
  EXPECT_NE(pixels[1], pixels[2]);
  EXPECT_NE(pixels[0], pixels[2]);
  EXPECT_TRUE(iconPng(103).empty());
  EXPECT_TRUE(iconPng(0).empty());
}

// With the dummy driver start still succeeds without GL, and the frame operations return 0 rather
// than failing.
TEST_F(SdlKitHeadless, RunsWithoutDrawingWhereTheDriverHasNoGl) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlKit kit;
  ASSERT_EQ(kit.start(), 0);
  EXPECT_FALSE(kit.hasGl());
  EXPECT_EQ(kit.present(), 0);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.clearScreen(), 0);
  kit.shutdown();
}

}  // namespace
}  // namespace orvo::sdl
