/*
 * Answers every Kit call from a few members, with no window, device or file behind it: start and
 * shutdown toggle running_, processMessages counts frames up to framesToRun_ and then returns 1,
 * and the clock steps on each read. Settings and shape drawing return 0, operations on images,
 * models, sounds and fonts other than the default return -1, and input reports nothing pressed at
 * position 0, 0.
 */
#pragma once
// A kit that does nothing and records nothing, for benchmarks and fuzzing:
// it starts, runs `framesToRun` frames and then reports the window closed.
// Loads fail (-1), so every handle-taking operation sees a refused handle.
#include <cstdint>

#include "kit/kit.h"

namespace orvo::test {

class NullKit final : public Kit {
 public:
  explicit NullKit(int framesToRun = 1) : framesToRun_(framesToRun) {}

  int setGraphMode(int, int, int, int) override { return 0; }
  int setLogFile(int) override { return 0; }
  int setWindowCaption(const char*) override { return 0; }
  int setWindowIcon(int) override { return 0; }
  int setArchiveExtension(const char*) override { return 0; }
  int setWindowed(int) override { return 0; }
  int setWindowStyle(int) override { return 0; }
  int setResizableWindow(int, int) override { return 0; }
  int setRunWhileInactive(int) override { return 0; }
  int setAntiAliasing(int, int) override { return 0; }

  // Nothing is checked; start only lets present, clearScreen and processMessages go on.
  int start() override {
    running_ = true;
    return 0;
  }
  int setDrawTarget(int) override { return 0; }
  int setTextureSampling(int) override { return 0; }
  // Returns -1 before start or after shutdown.
  int present() override { return running_ ? 0 : -1; }
  int processMessages() override {
    // With framesToRun 3, calls return 0, 0, 0, then 1 on every later call; frames_ stops at 3,
    // and a call before start returns 1 without counting.
    if (!running_ || frames_ >= framesToRun_) return 1;
    ++frames_;
    return 0;
  }
  int clearScreen() override { return running_ ? 0 : -1; }
  // running_ goes false but frames_ stays, so after a new start() processMessages reports the
  // window closed at once if the frames were used up.
  int shutdown() override {
    running_ = false;
    return 0;
  }
  int frames() const { return frames_; }

  // Each read advances by 16667 microseconds, about one frame at 60 per second, so the first read
  // gives 16667 and the clock never depends on real time.
  std::int64_t clockMicroseconds() override { return clock_ += 16667; }
  // A zeroed date and time, so results never depend on the calendar.
  int getLocalDateTime(int dateTime[6]) override {
    for (int i = 0; i < 6; ++i) dateTime[i] = 0;
    return 0;
  }
  int randomInt(int) override { return 0; }

  // Packs 0xRRGGBB, each channel masked to its low 8 bits: (300, 0, 1) gives 0x2C0001.
  Color packColor(int r, int g, int b) override {
    return (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
  }
  int drawLine(int, int, int, int, Color, int) override { return 0; }
  int drawBox(int, int, int, int, Color, int) override { return 0; }
  int drawCircle(int, int, int, Color, int, int) override { return 0; }
  int drawEllipse(int, int, int, int, Color, int, int) override { return 0; }
  int drawTriangle(int, int, int, int, int, int, Color, int) override { return 0; }
  int setBlendMode(int, int) override { return 0; }
  int setDrawBrightness(int, int, int) override { return 0; }

  int loadImage(const char*) override { return -1; }
  int getImageSize(int, int*, int*) override { return -1; }
  int drawRotatedImage(int, int, double, double, int, int) override { return -1; }
  int drawRotatedImagePivot(int, int, int, int, double, double, double, int, int) override {
    return -1;
  }
  int drawImageCorners(int, int, int, int, int, int, int, int, int, int) override { return -1; }
  int drawBillboard(Vec3, float, float, float, float, int, int) override { return -1; }
  int saveScreenBmp(int, int, int, int, const char*) override { return -1; }

  int createFont(const char*, int, int, int) override { return -1; }
  int drawText(int, int, Color, const char*, const double*, int) override { return 0; }
  int drawFontText(int, int, Color, int font, const char*, const double*, int) override {
    // Only kDefaultFont is accepted; createFont hands out no other handle.
    return font == kDefaultFont ? 0 : -1;
  }
  int getTextWidth(int font, const char*, const double*, int) override {
    return font == kDefaultFont ? 0 : -1;
  }

  int setDepthTest(int) override { return 0; }
  int setDepthWrite(int) override { return 0; }
  int setClipRange(float, float) override { return 0; }
  int setCamera(Vec3, Vec3) override { return 0; }
  int setPerspective(float) override { return 0; }
  int drawLine3D(Vec3, Vec3, Color) override { return 0; }
  int drawSphere(Vec3, float, int, Color, Color, int) override { return 0; }
  int drawCapsule(Vec3, Vec3, float, int, Color, Color, int) override { return 0; }
  int drawBox3D(Vec3, Vec3, Color, Color, int) override { return 0; }
  int drawCone(Vec3, Vec3, float, int, Color, Color, int) override { return 0; }

  int loadModel(const char*) override { return -1; }
  int setModelPosition(int, Vec3) override { return -1; }
  int setModelRotation(int, Vec3) override { return -1; }
  int drawModel(int) override { return -1; }

  int loadSound(const char*, int) override { return -1; }
  int getSoundFrequency(int) override { return -1; }
  int setSoundFrequency(int, int) override { return -1; }
  int playSound(int, int, int) override { return -1; }
  int stopSound(int) override { return -1; }
  int setSoundVolume(int, int) override { return -1; }

  int keyState(int) override { return 0; }
  int mouseButtons() override { return 0; }
  // Either pointer may be null and is then skipped.
  int getMousePosition(int* x, int* y) override {
    if (x) *x = 0;
    if (y) *y = 0;
    return 0;
  }
  int setMousePosition(int, int) override { return 0; }
  int setCursorVisible(int) override { return 0; }
  float readWheel(int) override { return 0.0f; }

  void showMessageBox(const char*, const char*, MessageIcon) override {}

 private:
  // Frames that processMessages grants before it reports the window closed.
  int framesToRun_;
  int frames_ = 0;
  bool running_ = false;
  // Microseconds handed out so far; advanced only by clockMicroseconds.
  std::int64_t clock_ = 0;
};

}  // namespace orvo::test
