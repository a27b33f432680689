#include "kit/sdl/sdl_kit.h"

#include "platform/message_box.h"

namespace orvo::sdl {
namespace {

// Start-up settings and message boxes only; the window comes next.
class SdlKit final : public Kit {
 public:
  int setGraphMode(int, int, int, int) override { return 0; }
  int setLogFile(int) override { return 0; }
  int setWindowCaption(const char*) override { return 0; }
  int setWindowIcon(int) override { return 0; }
  int setArchiveExtension(const char*) override { return 0; }
  int changeWindowMode(int) override { return 0; }
  int start() override { return -1; }
  int present() override { return -1; }
  int processMessages() override { return -1; }
  int clearScreen() override { return -1; }
  int shutdown() override { return 0; }
  // Filled in as the renderer, sound and input arrive.
  int setWindowStyle(int) override { return 0; }
  int setResizableWindow(int, int) override { return 0; }
  int setRunWhileInactive(int) override { return 0; }
  int setAntiAliasing(int, int) override { return 0; }
  int setDrawTarget(int) override { return 0; }
  int setTextureSampling(int) override { return 0; }
  std::int64_t clockMicroseconds() override { return 0; }
  int getLocalDateTime(int*) override { return 0; }
  int randomInt(int) override { return 0; }
  Color packColor(int, int, int) override { return 0; }
  int drawLine(int, int, int, int, Color, int) override { return 0; }
  int drawBox(int, int, int, int, Color, int) override { return 0; }
  int drawCircle(int, int, int, Color, int, int) override { return 0; }
  int drawEllipse(int, int, int, int, Color, int, int) override { return 0; }
  int drawTriangle(int, int, int, int, int, int, Color, int) override { return 0; }
  int setBlendMode(int, int) override { return 0; }
  int setDrawBrightness(int, int, int) override { return 0; }
  int loadImage(const char*) override { return -1; }
  int getImageSize(int, int*, int*) override { return 0; }
  int drawRotatedImage(int, int, double, double, int, int) override { return 0; }
  int drawRotatedImagePivot(int, int, int, int, double, double, double, int, int) override { return 0; }
  int drawImageCorners(int, int, int, int, int, int, int, int, int, int) override { return 0; }
  int drawBillboard(Vec3, float, float, float, float, int, int) override { return 0; }
  int saveScreenBmp(int, int, int, int, const char*) override { return 0; }
  int createFont(const char*, int, int, int) override { return -1; }
  int drawText(int, int, Color, const char*, const double*, int) override { return 0; }
  int drawFontText(int, int, Color, int, const char*, const double*, int) override { return 0; }
  int getTextWidth(int, const char*, const double*, int) override { return 0; }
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
  int setModelPosition(int, Vec3) override { return 0; }
  int setModelRotation(int, Vec3) override { return 0; }
  int drawModel(int) override { return 0; }
  int loadSound(const char*, int) override { return -1; }
  int getSoundFrequency(int) override { return 0; }
  int setSoundFrequency(int, int) override { return 0; }
  int playSound(int, int, int) override { return 0; }
  int stopSound(int) override { return 0; }
  int setSoundVolume(int, int) override { return 0; }
  int keyState(int) override { return 0; }
  int mouseButtons() override { return 0; }
  int getMousePosition(int*, int*) override { return 0; }
  int setMousePosition(int, int) override { return 0; }
  int setCursorVisible(int) override { return 0; }
  float readWheel(int) override { return 0.0f; }
  void showMessageBox(const char* text, const char* caption, MessageIcon icon) override {
    platform::showMessageBox(text, caption,
                             icon == MessageIcon::Error ? platform::MessageIcon::Error
                                                        : platform::MessageIcon::Information);
  }
};

}  // namespace

std::unique_ptr<Kit> makeSdlKit() { return std::make_unique<SdlKit>(); }

}  // namespace orvo::sdl
