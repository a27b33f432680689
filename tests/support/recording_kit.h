#pragma once
// A kit that records every call and answers from a script, so engine tests can
// assert the exact operations and arguments a line causes.
//
// Each call is one Call: the operation's name (the Kit method name), its
// numbers in argument order (ints, colours and floats widened to double; a
// Vec3 as three numbers; a text's values after the fixed arguments) and its
// texts (Shift-JIS bytes as passed). Call::text() gives "drawCircle(10,20,5,...)"
// for readable expectations.
//
// Handles: loads and creates hand out the next handle of their kind and mark
// it live; failLoads makes a name fail with -1. Handle-taking operations refuse
// (-1) what is not live, as the real kit does. Queries answer from the public
// fields below; tests may change them at any time, also from beforeFrame.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace orvo::test {

struct Call {
  std::string op;
  std::vector<double> nums;
  std::vector<std::string> texts;

  // "op(n1,n2,...,\"t1\",...)" with numbers in shortest round-trip form.
  std::string text() const;
};

class RecordingKit : public Kit {
 public:
  // --- Scripted answers ----------------------------------------------------
  // First handle of each kind; each successful load takes the next one.
  int nextImage = 1, nextSound = 1, nextModel = 1, nextFont = 1;
  // File or face names (as passed) whose load or create fails with -1.
  std::set<std::string> failLoads;
  // Image sizes by handle; others report defaultImageSize.
  std::map<int, std::pair<int, int>> imageSizes;
  std::pair<int, int> defaultImageSize{32, 32};
  // Own frequency of a sound by handle; others report defaultSoundFrequency.
  std::map<int, int> soundFrequencies;
  int defaultSoundFrequency = 44100;
  // Text widths by format; other formats report defaultTextWidth.
  std::map<std::string, int> textWidths;
  int defaultTextWidth = 0;

  std::array<int, 256> keys{};  // by DirectInput scan code: 1 held
  int buttons = 0;              // 1 left, 2 right, 4 middle
  int mouseX = 0, mouseY = 0;   // setMousePosition also moves it
  float wheel = 0.0f;           // readWheel(1) returns it and clears it

  // Microsecond clock: queued values first, then clockNow advancing by
  // clockStep after each read.
  std::deque<std::int64_t> clockValues;
  std::int64_t clockNow = 0;
  std::int64_t clockStep = 16667;
  std::array<int, 6> dateTime{2024, 1, 2, 3, 4, 5};
  // randomInt answers: queued values first, then randomDefault.
  std::deque<int> randomValues;
  int randomDefault = 0;

  // processMessages reports the window closed on the frame after this many
  // frames have run (-1: never). A frame is one processMessages call.
  int closeAfterFrames = 1;
  // Called at each processMessages with the 0-based frame number, before
  // the close test: a place to press keys or move the mouse per frame.
  std::function<void(RecordingKit&, int frame)> beforeFrame;
  // start() result; false makes start fail and leaves the kit stopped.
  bool startSucceeds = true;

  // --- Inspection ------------------------------------------------------------
  bool running() const { return running_; }
  int frames() const { return frames_; }
  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one operation, in order.
  std::vector<Call> calls(std::string_view op) const;
  int count(std::string_view op) const;
  // Every call's text(), in order; with a filter, only those operations.
  std::vector<std::string> log() const;
  std::vector<std::string> log(std::initializer_list<std::string_view> ops) const;
  void clearCalls() { calls_.clear(); }
  // Makes a handle live as if a load of that kind had returned it.
  void addImage(int h) { images_.insert(h); }
  void addSound(int h) { sounds_.insert(h); }
  void addModel(int h) { models_.insert(h); }
  void addFont(int h) { fonts_.insert(h); }

  // --- Kit -------------------------------------------------------------------
  int setGraphMode(int width, int height, int colorBits, int refreshRate) override;
  int setLogFile(int enabled) override;
  int setWindowCaption(const char* sjisText) override;
  int setWindowIcon(int iconId) override;
  int setArchiveExtension(const char* text) override;
  int setWindowed(int windowed) override;
  int setWindowStyle(int style) override;
  int setResizableWindow(int enabled, int scaleToWindow) override;
  int setRunWhileInactive(int enabled) override;
  int setAntiAliasing(int samples, int quality) override;

  int start() override;
  int setDrawTarget(int target) override;
  int setTextureSampling(int mode) override;
  int present() override;
  int processMessages() override;
  int clearScreen() override;
  int shutdown() override;

  std::int64_t clockMicroseconds() override;
  int getLocalDateTime(int dateTime[6]) override;
  int randomInt(int max) override;

  Color packColor(int red, int green, int blue) override;
  int drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) override;
  int drawBox(int x1, int y1, int x2, int y2, Color color, int fill) override;
  int drawCircle(int x, int y, int radius, Color color, int fill, int thickness) override;
  int drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill,
                  int thickness) override;
  int drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color,
                   int fill) override;
  int setBlendMode(int mode, int amount) override;
  int setDrawBrightness(int red, int green, int blue) override;

  int loadImage(const char* sjisFileName) override;
  int getImageSize(int image, int* width, int* height) override;
  int drawRotatedImage(int x, int y, double scale, double angle, int image,
                       int transparent) override;
  int drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX, double scaleY,
                            double angle, int image, int transparent) override;
  int drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                       int transparent) override;
  int drawBillboard(Vec3 position, float centerX, float centerY, float size, float angle,
                    int image, int transparent) override;
  int saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName) override;

  int createFont(const char* sjisFace, int size, int thickness, int fontType) override;
  int drawText(int x, int y, Color color, const char* sjisFormat, const double* values,
               int valueCount) override;
  int drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                   const double* values, int valueCount) override;
  int getTextWidth(int font, const char* sjisFormat, const double* values,
                   int valueCount) override;

  int setDepthTest(int enabled) override;
  int setDepthWrite(int enabled) override;
  int setClipRange(float nearClip, float farClip) override;
  int setCamera(Vec3 eye, Vec3 target) override;
  int setPerspective(float fieldOfView) override;
  int drawLine3D(Vec3 start, Vec3 end, Color color) override;
  int drawSphere(Vec3 center, float radius, int divisions, Color diffuse, Color specular,
                 int fill) override;
  int drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                  Color specular, int fill) override;
  int drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill) override;
  int drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
               Color specular, int fill) override;

  int loadModel(const char* sjisFileName) override;
  int setModelPosition(int model, Vec3 position) override;
  int setModelRotation(int model, Vec3 rotation) override;
  int drawModel(int model) override;

  int loadSound(const char* sjisFileName, int bufferCount) override;
  int getSoundFrequency(int sound) override;
  int setSoundFrequency(int hertz, int sound) override;
  int playSound(int sound, int playType, int fromStart) override;
  int stopSound(int sound) override;
  int setSoundVolume(int volume, int sound) override;

  int keyState(int scanCode) override;
  int mouseButtons() override;
  int getMousePosition(int* x, int* y) override;
  int setMousePosition(int x, int y) override;
  int setCursorVisible(int visible) override;
  float readWheel(int clear) override;

  void showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) override;

 private:
  Call& record(std::string_view op, std::vector<double> nums, std::vector<std::string> texts = {});
  static std::string safeText(const char* s) { return s ? std::string(s) : std::string(); }

  std::vector<Call> calls_;
  bool running_ = false;
  int frames_ = 0;
  std::set<int> images_, sounds_, models_, fonts_;
};

}  // namespace orvo::test
