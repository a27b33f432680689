// The real kit's keyboard and mouse: the scan-code map, where the picture
// lies in the window, and mouse events run headless through processMessages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "kit/sdl/scan_codes.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace orvo::sdl {
namespace {

// The scan codes that scripts reach through their key numbers 1 to 100, in
// key-number order.
constexpr int kScriptKeys[] = {
    14,  15,  28,  42,  54,  29,  157, 1,   57,                                // Backspace..Space
    201, 209, 207, 199, 203, 200, 205, 208, 210, 211,                          // Page Up..Delete
    12,  125, 144, 52,  53,  56,  184, 70,                                     // minus..Scroll Lock
    39,  146, 26,  27,  145, 43,  51,  58,  197,                               // semicolon..Pause
    82,  79,  80,  81,  75,  76,  77,  71,  72,  73,                           // keypad 0..9
    55,  78,  74,  83,  181, 156,                                              // keypad operators
    59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  87,  88,                 // F1..F12
    30,  48,  46,  32,  18,  33,  34,  35,  23,  36,  37,  38,  50,  49,  24,  // A..O
    25,  16,  19,  31,  20,  22,  47,  17,  45,  21,  44,                      // P..Z
    11,  2,   3,   4,   5,   6,   7,   8,   9,   10,                           // 0..9
};
static_assert(std::size(kScriptKeys) == 100);

std::string nameOf(int scanCode) { return SDL_GetScancodeName(scancodeOfDirectInput(scanCode)); }

TEST(ScanCodes, EveryScriptKeyIsAKeyOfItsOwn) {
  std::set<SDL_Scancode> seen;
  for (int code : kScriptKeys) {
    const SDL_Scancode key = scancodeOfDirectInput(code);
    EXPECT_NE(key, SDL_SCANCODE_UNKNOWN) << code;
    EXPECT_TRUE(seen.insert(key).second) << code << " shares " << SDL_GetScancodeName(key);
  }
}

TEST(ScanCodes, RunsOfKeysLandOnTheirNames) {
  for (int i = 0; i < 26; ++i)  // A..Z
    EXPECT_EQ(nameOf(kScriptKeys[64 + i]), std::string(1, static_cast<char>('A' + i))) << i;
  const std::string digits = "0123456789";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(nameOf(kScriptKeys[90 + i]), digits.substr(i, 1));
    EXPECT_EQ(nameOf(kScriptKeys[36 + i]), std::string("Keypad ").append(digits, i, 1));
  }
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(nameOf(kScriptKeys[52 + i]), std::string("F").append(std::to_string(i + 1)));
}

TEST(ScanCodes, JapaneseKeysAreThoseOfAJapaneseKeyboard) {
  struct Case {
    int code;
    SDL_Scancode key;
  };
  for (const Case& c : {Case{125, SDL_SCANCODE_INTERNATIONAL3},  // yen
                        Case{144, SDL_SCANCODE_EQUALS},          // "^" beside "-"
                        Case{145, SDL_SCANCODE_LEFTBRACKET},     // "@" beside "P"
                        Case{146, SDL_SCANCODE_APOSTROPHE},      // ":" beside ";"
                        Case{26, SDL_SCANCODE_RIGHTBRACKET},     // "[" beside "@"
                        Case{43, SDL_SCANCODE_INTERNATIONAL1},   // "\" beside right Shift
                        Case{157, SDL_SCANCODE_RCTRL}, Case{1, SDL_SCANCODE_ESCAPE}}) {
    EXPECT_EQ(scancodeOfDirectInput(c.code), c.key) << c.code;
  }
}

TEST(ScanCodes, CodesWithoutAKeyGiveNone) {
  for (int code : {0, 84, 255, -1, 256, 1000, INT_MIN, INT_MAX})
    EXPECT_EQ(scancodeOfDirectInput(code), SDL_SCANCODE_UNKNOWN) << code;
}

TEST(PictureArea, PlacesThePictureInTheWindow) {
  struct Case {
    int windowW, windowH;
    bool scale, fullScreen;
    PictureArea want;
  };
  // Picture 320 x 240 throughout.
  const Case cases[] = {
      {320, 240, false, false, {0, 0, 320, 240}},
      {800, 600, false, false, {0, 0, 320, 240}},    // larger window, no scaling
      {640, 300, true, false, {0, 0, 640, 300}},     // stretched
      {1920, 1080, false, true, {240, 0, 1440, 1080}},  // full screen: bars left and right
      {640, 960, true, true, {0, 240, 640, 480}},       // full screen: bars above and below
      {0, 0, true, true, {0, 0, 320, 240}},             // no area
  };
  for (const Case& c : cases) {
    const PictureArea a = pictureArea(320, 240, c.windowW, c.windowH, c.scale, c.fullScreen);
    EXPECT_DOUBLE_EQ(a.left, c.want.left) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.top, c.want.top) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.width, c.want.width) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.height, c.want.height) << c.windowW << "x" << c.windowH;
  }
}

class SdlKitInput : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  void TearDown() override { kit.shutdown(); }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void pushButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  void pushMotion(int x, int y, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  void pushWheel(int y, float preciseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = preciseY;
    push(e);
  }
  void pushFocus(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }
  Uint32 windowId() const { return SDL_GetWindowID(kit.window()); }
  std::pair<int, int> position() {
    int x = -7, y = -7;
    EXPECT_EQ(kit.getMousePosition(&x, &y), 0);
    return {x, y};
  }

  SdlKit kit;
};

TEST_F(SdlKitInput, HarmlessWhenNotRunning) {
  EXPECT_EQ(position(), std::make_pair(0, 0));
  EXPECT_EQ(kit.getMousePosition(nullptr, nullptr), 0);
  EXPECT_EQ(kit.setMousePosition(5, 5), 0);
  EXPECT_EQ(kit.mouseButtons(), 0);
  EXPECT_EQ(kit.readWheel(1), 0.0f);
  EXPECT_EQ(kit.keyState(1), 0);
  EXPECT_EQ(kit.setCursorVisible(1), 0);
}

TEST_F(SdlKitInput, NoKeyIsHeldAndOddCodesGiveZero) {
  ASSERT_EQ(kit.start(), 0);
  EXPECT_EQ(kit.processMessages(), 0);
  for (int code : kScriptKeys) EXPECT_EQ(kit.keyState(code), 0) << code;
  for (int code : {-1, 0, 256, INT_MIN, INT_MAX}) EXPECT_EQ(kit.keyState(code), 0) << code;
}

TEST_F(SdlKitInput, WheelAddsUpUntilAClearingRead) {
  ASSERT_EQ(kit.start(), 0);
  pushWheel(1, 1.0f);
  pushWheel(0, 0.5f);    // a high-resolution wheel's part of a notch
  pushWheel(-1, -0.25f);
  pushWheel(2, 0.0f);    // no precise value: the whole notches count
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_FLOAT_EQ(kit.readWheel(0), 3.25f);
  EXPECT_FLOAT_EQ(kit.readWheel(1), 3.25f);
  EXPECT_EQ(kit.readWheel(1), 0.0f);
  pushWheel(-1, -1.0f);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_FLOAT_EQ(kit.readWheel(1), -1.0f);
}

TEST_F(SdlKitInput, ButtonsFollowPressAndReleaseAndDropOnFocusLoss) {
  kit.setRunWhileInactive(1);  // losing the focus must not wait
  ASSERT_EQ(kit.start(), 0);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);  // no bit of its own
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.mouseButtons(), 1 | 4);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.mouseButtons(), 2 | 4);
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.mouseButtons(), 0);
}

TEST_F(SdlKitInput, PositionFollowsMotionAndMovesInPictureCoordinates) {
  kit.setGraphMode(320, 240, 32, 60);
  ASSERT_EQ(kit.start(), 0);
  pushMotion(37, 21, windowId());
  pushMotion(300, 200, windowId() + 1000);  // another window's motion
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(position(), std::make_pair(37, 21));

  EXPECT_EQ(kit.setMousePosition(100, 50), 0);
  EXPECT_EQ(position(), std::make_pair(100, 50));  // at once, as on a real desktop
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(position(), std::make_pair(100, 50));

  // In the background the cursor is the user's, not the game's.
  kit.setRunWhileInactive(1);
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.setMousePosition(5, 5), 0);
  EXPECT_EQ(position(), std::make_pair(100, 50));
  pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.setMousePosition(5, 5), 0);
  EXPECT_EQ(position(), std::make_pair(5, 5));
}

TEST_F(SdlKitInput, ScaledWindowConvertsBothWays) {
  kit.setGraphMode(320, 240, 32, 60);
  kit.setResizableWindow(1, 1);
  ASSERT_EQ(kit.start(), 0);
  SDL_SetWindowSize(kit.window(), 640, 480);
  int w = 0, h = 0;
  SDL_GetWindowSize(kit.window(), &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  pushMotion(201, 99, windowId());
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(position(), std::make_pair(100, 49));
  for (int x : {0, 7, 319}) {
    const int y = 239 - x / 2;
    EXPECT_EQ(kit.setMousePosition(x, y), 0);
    EXPECT_EQ(kit.processMessages(), 0);
    int wx = -1, wy = -1;
    SDL_GetMouseState(&wx, &wy);  // the cursor stands in the middle of the picture pixel
    EXPECT_EQ(wx, 2 * x + 1);
    EXPECT_EQ(wy, 2 * y + 1);
    EXPECT_EQ(position(), std::make_pair(x, y));
  }
  // Far-off places from a script neither overflow nor fail.
  EXPECT_EQ(kit.setMousePosition(INT_MAX, INT_MIN), 0);
  EXPECT_EQ(kit.processMessages(), 0);
}

TEST_F(SdlKitInput, CursorVisibilityIsKeptAndAppliedAtStart) {
  EXPECT_EQ(kit.setCursorVisible(0), 0);
  ASSERT_EQ(kit.start(), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(kit.setCursorVisible(1), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_EQ(kit.setCursorVisible(2), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace orvo::sdl
