// Message boxes drawn by us: the picture (text, mark, button) and, in a
// real window, which of the player's answers close the box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box_font.h"
#include "platform/message_box_picture.h"
#include "platform/message_box_window.h"

namespace orvo::platform {
namespace {

struct MarkCase {
  const char* name;
  MessageIcon icon;
  std::uint32_t disc;
};

class MessageBoxPicture : public testing::TestWithParam<MarkCase> {};

TEST_P(MessageBoxPicture, ShowsTheMarkTheTextAndTheButton) {
  BoxFont font;
  ASSERT_TRUE(font.ready()) << "no Japanese face (fonts-ipafont-gothic)";
  BoxPicture picture("OrvoCORE.ovpkが見つかりません！\n強制終了します...", GetParam().icon, font);
  picture.paint(false);
  const BoxLayout& layout = picture.layout();
  const BoxCanvas& canvas = picture.canvas();
  ASSERT_EQ(layout.lines.size(), 2u);
  // On the disc, left of the sign.
  EXPECT_EQ(canvas.pixel(layout.mark.x + 4, layout.mark.y + layout.mark.h / 2), GetParam().disc);
  int inked = 0;
  for (int y = layout.textY; y < layout.textY + 2 * layout.lineHeight; ++y) {
    for (int x = layout.textX; x < layout.width; ++x) inked += canvas.pixel(x, y) < 0x808080 ? 1 : 0;
  }
  EXPECT_GT(inked, 200) << "the text is not drawn";
  EXPECT_EQ(canvas.pixel(layout.button.x, layout.button.y + 4), 0x0078D7u);  // its edge
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MessageBoxPicture,
    testing::Values(MarkCase{"Error", MessageIcon::Error, 0xE81123},
                    MarkCase{"Information", MessageIcon::Information, 0x0078D7}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

// Events pushed into SDL's queue as the player's answers.
SDL_Event keyDown(SDL_Window* box, SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(box);
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return e;
}

SDL_Event mouseButton(SDL_Window* box, Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(box);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event windowEvent(Uint32 windowId, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = what;
  return e;
}

// The OK button's centre and a point of the text, from the box's size.
SDL_Point okButton(SDL_Window* box) {
  int w = 0, h = 0;
  SDL_GetWindowSize(box, &w, &h);
  using M = BoxMeasures;
  return {w - M::kButtonRight - M::kButtonWidth / 2, h - M::kStripHeight / 2};
}

using Answer = std::vector<SDL_Event> (*)(SDL_Window*);

struct AnswerCase {
  const char* name;
  Answer answer;
};

std::vector<SDL_Event> clickOk(SDL_Window* box) {
  const SDL_Point ok = okButton(box);
  return {mouseButton(box, SDL_MOUSEBUTTONDOWN, ok.x, ok.y),
          mouseButton(box, SDL_MOUSEBUTTONUP, ok.x, ok.y)};
}

// Things the player may do that leave the box waiting: another key, a
// click on the text, a press on OK released elsewhere, and input for
// another window.
std::vector<SDL_Event> nonAnswers(SDL_Window* box) {
  const SDL_Point ok = okButton(box);
  SDL_Event otherWindowsKey = keyDown(box, SDLK_a);
  otherWindowsKey.key.windowID = 9999;
  return {keyDown(box, SDLK_a),
          mouseButton(box, SDL_MOUSEBUTTONDOWN, 30, 10),
          mouseButton(box, SDL_MOUSEBUTTONUP, 30, 10),
          mouseButton(box, SDL_MOUSEBUTTONDOWN, ok.x, ok.y),
          mouseButton(box, SDL_MOUSEBUTTONUP, 30, 10),
          otherWindowsKey,
          windowEvent(9999, SDL_WINDOWEVENT_CLOSE)};
}

// Drives one box from its wait watch: first the non-answers and a marker
// behind them; once the box has taken the marker and still waits, the
// answer. A box that waits on after its answer is closed by the test.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(Answer answer) : answer_(answer), marker_(SDL_RegisterEvents(1)) {}

  void operator()(SDL_Window* box) {
    if (stage_ == 0) {
      push(nonAnswers(box));
      SDL_Event marker{};
      marker.type = marker_;
      SDL_PushEvent(&marker);
      stage_ = 1;
    } else if (stage_ == 1 && !queued(marker_)) {
      const std::vector<SDL_Event> answer = answer_(box);
      answerType_ = answer.back().type;
      push(answer);
      stage_ = 2;
    } else if (stage_ == 2 && !queued(answerType_)) {
      ADD_FAILURE() << "the box still waits after its answer";
      push({windowEvent(SDL_GetWindowID(box), SDL_WINDOWEVENT_CLOSE)});
      stage_ = 3;
    }
  }
  bool answered() const { return stage_ == 2; }

 private:
  static void push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
  }
  static bool queued(Uint32 type) {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0;
  }

  Answer answer_;
  Uint32 marker_;
  Uint32 answerType_ = 0;
  int stage_ = 0;
};

// Suites named "...Window" run under xvfb-run.
class MessageBoxWindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a window system (ctest gives it Xvfb)";
    // As the game's kit does: video stays up across the box, so events
    // that the box keeps for other windows survive it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(font_.ready());
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  BoxFont font_;
};

class MessageBoxAnswerWindow : public MessageBoxWindowFixture,
                               public testing::WithParamInterface<AnswerCase> {};

using MessageBoxXErrorWindow = MessageBoxWindowFixture;

TEST_P(MessageBoxAnswerWindow, ClosesTheBoxAndLeavesOtherWindowsTheirCloseRequests) {
  BoxAnswerer answerer(GetParam().answer);
  ASSERT_TRUE(runMessageBoxWindow("パッキングが完了しました。", "パッキング完了",
                                  MessageIcon::Information, font_, std::ref(answerer)));
  EXPECT_TRUE(answerer.answered());
  std::vector<SDL_Event> left(64);
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(left.data(), 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  int closeRequests = 0, otherInput = 0;
  for (int i = 0; i < count; ++i) {
    if (left[i].type == SDL_WINDOWEVENT && left[i].window.windowID == 9999) {
      closeRequests += left[i].window.event == SDL_WINDOWEVENT_CLOSE ? 1 : 0;
    }
    otherInput += left[i].type == SDL_KEYDOWN ? 1 : 0;
  }
  EXPECT_EQ(closeRequests, 1);
  EXPECT_EQ(otherInput, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerWindow,
    testing::Values(
        AnswerCase{"Return", [](SDL_Window* b) { return std::vector{keyDown(b, SDLK_RETURN)}; }},
        AnswerCase{"KeypadEnter", [](SDL_Window* b) { return std::vector{keyDown(b, SDLK_KP_ENTER)}; }},
        AnswerCase{"Space", [](SDL_Window* b) { return std::vector{keyDown(b, SDLK_SPACE)}; }},
        AnswerCase{"Escape", [](SDL_Window* b) { return std::vector{keyDown(b, SDLK_ESCAPE)}; }},
        AnswerCase{"ClickOnOk", clickOk},
        AnswerCase{"WindowClosed",
                   [](SDL_Window* b) {
                     return std::vector{windowEvent(SDL_GetWindowID(b), SDL_WINDOWEVENT_CLOSE)};
                   }}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// A display that cannot be reached (an X server that is resetting refuses
// connections) makes SDL fall back to a driver without a screen: a box
// there would wait for input that cannot come.
TEST(MessageBoxDisplay, UnreachableDisplayShowsNoBox) {
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  setenv("DISPLAY", ":247", 1);  // no server there
  BoxFont font;
  ASSERT_TRUE(font.ready());
  const bool shown = runMessageBoxWindow("x", "x", MessageIcon::Error, font, [](SDL_Window* box) {
    ADD_FAILURE() << "a box waits on " << SDL_GetCurrentVideoDriver();
    SDL_Event close = windowEvent(SDL_GetWindowID(box), SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
  });
  EXPECT_FALSE(shown);
  if (display) setenv("DISPLAY", kept.c_str(), 1);
  else unsetenv("DISPLAY");
}

// An X request on a window that is gone, made from the box's own
// connection and waited for: the server answers with BadWindow.
int provokeBadWindow(SDL_Window* box) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(box, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  ::Display* display = info.info.x11.display;
  const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XMapWindow(display, gone);
  XSync(display, False);
  return 1;
}

int errorsSeen = 0;
int countError(::Display*, XErrorEvent*) {
  ++errorsSeen;
  return 0;
}

// Xlib's own handler ends the process on an X error; inside a box, one must
// cost nothing, and after it the game's handler is back.
TEST_F(MessageBoxXErrorWindow, AnXErrorDuringTheBoxDoesNotEndTheGame) {
  XErrorHandler before = XSetErrorHandler(nullptr);  // Xlib's own, which exits
  int provoked = 0;
  const bool shown = runMessageBoxWindow(
      "パッキングが完了しました。", "パッキング完了", MessageIcon::Information, font_,
      [&](SDL_Window* box) {
        if (provoked == 0) provoked = provokeBadWindow(box);
        SDL_Event answer = keyDown(box, SDLK_RETURN);
        SDL_PushEvent(&answer);
      });
  EXPECT_TRUE(shown);
  ASSERT_EQ(provoked, 1) << "not an X11 window";
  XSetErrorHandler(countError);
  SDL_Window* after = SDL_CreateWindow("after", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  ASSERT_NE(after, nullptr) << SDL_GetError();
  provokeBadWindow(after);
  SDL_DestroyWindow(after);
  EXPECT_EQ(errorsSeen, 1) << "the handler in place before the box is not back";
  XSetErrorHandler(before);
}

}  // namespace
}  // namespace orvo::platform
