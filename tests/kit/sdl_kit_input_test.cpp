// The real kit's keyboard and mouse: the scan-code map, where the picture
// lies in the window, and mouse events run headless through processMessages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>

#include "kit/sdl/input/scan_codes.h"
#include "kit/sdl/sdl_kit.h"

namespace orvo::sdl {
namespace {

// The keys that scripts reach through their key numbers 1 to 100: each
// DirectInput scan code with the name SDL gives the key it must land on (SDL
// names neither Japanese key 125 nor 43: the test below gives their keys).
struct NamedKey {
  int code;
  // Compared by string with SDL_GetScancodeName, which gives an empty string for a scancode
  // without a name, so the two empty entries only check that their codes land on some unnamed key.
  const char* name;
};
constexpr NamedKey kScriptKeys[] = {
    {14, "Backspace"}, {15, "Tab"}, {28, "Return"}, {42, "Left Shift"}, {54, "Right Shift"},
    {29, "Left Ctrl"}, {157, "Right Ctrl"}, {1, "Escape"}, {57, "Space"},
    {201, "PageUp"}, {209, "PageDown"}, {207, "End"}, {199, "Home"}, {203, "Left"}, {200, "Up"},
    {205, "Right"}, {208, "Down"}, {210, "Insert"}, {211, "Delete"},
    {12, "-"}, {125, ""}, {144, "="}, {52, "."}, {53, "/"}, {56, "Left Alt"},
    {184, "Right Alt"}, {70, "ScrollLock"},
    {39, ";"}, {146, "'"}, {26, "]"}, {27, "\\"}, {145, "["}, {43, ""},
    {51, ","}, {58, "CapsLock"}, {197, "Pause"},
    {82, "Keypad 0"}, {79, "Keypad 1"}, {80, "Keypad 2"}, {81, "Keypad 3"}, {75, "Keypad 4"},
    {76, "Keypad 5"}, {77, "Keypad 6"}, {71, "Keypad 7"}, {72, "Keypad 8"}, {73, "Keypad 9"},
    {55, "Keypad *"}, {78, "Keypad +"}, {74, "Keypad -"}, {83, "Keypad ."}, {181, "Keypad /"},
    {156, "Keypad Enter"},
    {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
    {66, "F8"}, {67, "F9"}, {68, "F10"}, {87, "F11"}, {88, "F12"},
    {30, "A"}, {48, "B"}, {46, "C"}, {32, "D"}, {18, "E"}, {33, "F"}, {34, "G"}, {35, "H"},
    {23, "I"}, {36, "J"}, {37, "K"}, {38, "L"}, {50, "M"}, {49, "N"}, {24, "O"}, {25, "P"},
    {16, "Q"}, {19, "R"}, {31, "S"}, {20, "T"}, {22, "U"}, {47, "V"}, {17, "W"}, {45, "X"},
    {21, "Y"}, {44, "Z"},
    {11, "0"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {7, "6"}, {8, "7"}, {9, "8"},
    {10, "9"},
};
// Adding or dropping an entry stops the build, so the table stays at exactly the hundred script
// keys.
static_assert(std::size(kScriptKeys) == 100);

// A code that lands on the wrong physical key shows up here as a name mismatch, except for the two
// unnamed keys, which the next two tests pin down.
TEST(ScanCodes, EveryScriptKeyLandsOnItsKey) {
  for (const NamedKey& key : kScriptKeys) {
    EXPECT_STREQ(SDL_GetScancodeName(scancodeOfDirectInput(key.code)), key.name) << key.code;
  }
}

// The name test cannot tell the two empty-named keys apart, so this catches them sharing one
// scancode or falling to SDL_SCANCODE_UNKNOWN; set::insert gives false in its second member for a
// repeat.
TEST(ScanCodes, NoTwoScriptKeysShareAKey) {
  std::set<SDL_Scancode> seen;
  for (const NamedKey& key : kScriptKeys) {
    const SDL_Scancode landed = scancodeOfDirectInput(key.code);
    EXPECT_NE(landed, SDL_SCANCODE_UNKNOWN) << key.code;
    EXPECT_TRUE(seen.insert(landed).second) << key.code << " shares " << key.name;
  }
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

// Covers codes in 0..255 that have no key (0, 84, 255) as well as negative, out-of-range and
// extreme ints.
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
    // With full screen the picture keeps its shape and is centred: for 1920 x 1080, min(1920/320,
    // 1080/240) = 4.5 gives 1440 x 1080 and a left bar of (1920 - 1440) / 2 = 240. Scaling without
    // full screen fills the window, and an empty window falls back to the picture's own size at
    // the origin.
    const PictureArea a = pictureArea(320, 240, c.windowW, c.windowH, c.scale, c.fullScreen);
    EXPECT_DOUBLE_EQ(a.left, c.want.left) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.top, c.want.top) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.width, c.want.width) << c.windowW << "x" << c.windowH;
    EXPECT_DOUBLE_EQ(a.height, c.want.height) << c.windowW << "x" << c.windowH;
  }
}

class SdlKitInput : public testing::Test {
 protected:
  // Lets the kit start without a display; it must be set before start, when SDL's video starts.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  // Runs even after a failed assertion, so every test leaves SDL shut down for the next one.
  void TearDown() override { kit.shutdown(); }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void pushButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // The state is matched to the type so the event looks like one SDL itself delivers.
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  void pushMotion(int x, int y, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The window id matters: the kit drops motion reported for any other window.
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  void pushWheel(int y, float preciseY) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    // A zero preciseY makes the kit count the whole notches in y instead.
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
    // The -7 seed shows whether getMousePosition wrote both outputs.
    int x = -7, y = -7;
    EXPECT_EQ(kit.getMousePosition(&x, &y), 0);
    return {x, y};
  }

  SdlKit kit;
};

TEST_F(SdlKitInput, HarmlessWhenNotRunning) {
  // Before start, queries give zero, null outputs are accepted, and setters succeed without
  // effect.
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
  for (const NamedKey& key : kScriptKeys) EXPECT_EQ(kit.keyState(key.code), 0) << key.code;
  for (int code : {-1, 0, 256, INT_MIN, INT_MAX}) EXPECT_EQ(kit.keyState(code), 0) << code;
}

TEST_F(SdlKitInput, WheelAddsUpUntilAClearingRead) {
  ASSERT_EQ(kit.start(), 0);
  pushWheel(1, 1.0f);
  pushWheel(0, 0.5f);    // a high-resolution wheel's part of a notch
  pushWheel(-1, -0.25f);
  pushWheel(2, 0.0f);    // no precise value: the whole notches count
  EXPECT_EQ(kit.processMessages(), 0);
  // Here 1 + 0.5 - 0.25 + 2 = 3.25; an argument of 0 reads without clearing, and 1 reads and then
  // clears.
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
  // Left is bit 1, right 2 and middle 4; X1 leaves the mask unchanged.
  EXPECT_EQ(kit.mouseButtons(), 1 | 4);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  EXPECT_EQ(kit.processMessages(), 0);
  // Middle is still held, left was released and right was added, giving 2 | 4.
  EXPECT_EQ(kit.mouseButtons(), 2 | 4);
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(kit.processMessages(), 0);
  // Focus loss drops every held button, since their releases may arrive while another window has
  // the focus.
  EXPECT_EQ(kit.mouseButtons(), 0);
}

TEST_F(SdlKitInput, PositionFollowsMotionAndMovesInPictureCoordinates) {
  kit.setGraphMode(320, 240, 32, 60);
  ASSERT_EQ(kit.start(), 0);
  pushMotion(37, 21, windowId());
  // Adding 1000 gives an id that is sure to differ from the kit's window.
  pushMotion(300, 200, windowId() + 1000);  // another window's motion
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(position(), std::make_pair(37, 21));

  EXPECT_EQ(kit.setMousePosition(100, 50), 0);
  EXPECT_EQ(position(), std::make_pair(100, 50));  // at once, as on a real desktop
  EXPECT_EQ(kit.processMessages(), 0);
  // Processing the queue afterwards must not move the reported position away from the one just
  // set.
  EXPECT_EQ(position(), std::make_pair(100, 50));

  // In the background the cursor is the user's, not the game's.
  kit.setRunWhileInactive(1);
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.setMousePosition(5, 5), 0);
  // While unfocused the call still returns 0 but neither moves the cursor nor changes the reported
  // position.
  EXPECT_EQ(position(), std::make_pair(100, 50));
  pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(kit.processMessages(), 0);
  EXPECT_EQ(kit.setMousePosition(5, 5), 0);
  EXPECT_EQ(position(), std::make_pair(5, 5));
}

TEST_F(SdlKitInput, ScaledWindowConvertsBothWays) {
  kit.setGraphMode(320, 240, 32, 60);
  // Makes the window resizable with the picture scaled, so the 640 x 480 window shows each picture
  // pixel as a 2 x 2 block.
  kit.setResizableWindow(1, 1);
  ASSERT_EQ(kit.start(), 0);
  SDL_SetWindowSize(kit.window(), 640, 480);
  int w = 0, h = 0;
  SDL_GetWindowSize(kit.window(), &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  pushMotion(201, 99, windowId());
  EXPECT_EQ(kit.processMessages(), 0);
  // Window coordinates are halved and truncated: 201 / 2 = 100 and 99 / 2 = 49.
  EXPECT_EQ(position(), std::make_pair(100, 49));
  for (int x : {0, 7, 319}) {
    // Gives (0, 239), (7, 236) and (319, 80), which reach both edges of the picture.
    const int y = 239 - x / 2;
    EXPECT_EQ(kit.setMousePosition(x, y), 0);
    EXPECT_EQ(kit.processMessages(), 0);
    int wx = -1, wy = -1;
    SDL_GetMouseState(&wx, &wy);  // the cursor stands in the middle of the picture pixel
    // For x = 7 the block spans window columns 14..15, so 2 * 7 + 1 = 15 lies inside it and
    // converts back to 7.
    EXPECT_EQ(wx, 2 * x + 1);
    EXPECT_EQ(wy, 2 * y + 1);
    EXPECT_EQ(position(), std::make_pair(x, y));
  }
  // Far-off places from a script neither overflow nor fail.
  EXPECT_EQ(kit.setMousePosition(INT_MAX, INT_MIN), 0);
  // Processing must still succeed after the extreme request.
  EXPECT_EQ(kit.processMessages(), 0);
}

TEST_F(SdlKitInput, CursorVisibilityIsKeptAndAppliedAtStart) {
  EXPECT_EQ(kit.setCursorVisible(0), 0);
  ASSERT_EQ(kit.start(), 0);
  // The setting made before start was kept and applied when the kit started.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(kit.setCursorVisible(1), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // Values other than 0 and 1 are refused with -1 and leave the cursor as it was.
  EXPECT_EQ(kit.setCursorVisible(2), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace orvo::sdl
