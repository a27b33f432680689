// The facade's window, run, frame, clock, input and sound calls.
#include "kit/sdl/sdl_kit.h"

#include "platform/message_box.h"

namespace orvo::sdl {

std::unique_ptr<Kit> makeSdlKit() { return std::make_unique<SdlKit>(); }

SdlKit::SdlKit() {
  display_.gpu().join(imageTextures_);
  display_.gpu().join(glyphTextures_);
  display_.gpu().join(modelTextures_);
}
// The destructor calls shutdown() whether or not start() ran or shutdown() was already called, so
// a kit can see shutdown() twice: once from the script and once here.
SdlKit::~SdlKit() { shutdown(); }

int SdlKit::setGraphMode(int width, int height, int colorBits, int refreshRate) {
  return display_.setGraphMode(width, height, colorBits, refreshRate);
}
int SdlKit::setLogFile(int enabled) { return display_.setLogFile(enabled); }
int SdlKit::setWindowCaption(const char* sjisText) { return display_.setWindowCaption(sjisText); }
int SdlKit::setWindowIcon(int iconId) { return display_.setWindowIcon(iconId); }
int SdlKit::setArchiveExtension(const char* text) { return display_.setArchiveExtension(text); }
int SdlKit::setWindowed(int windowed) { return display_.setWindowed(windowed); }
int SdlKit::setWindowStyle(int style) { return display_.setWindowStyle(style); }
int SdlKit::setResizableWindow(int enabled, int scaleToWindow) {
  return display_.setResizableWindow(enabled, scaleToWindow);
}
int SdlKit::setRunWhileInactive(int enabled) { return display_.setRunWhileInactive(enabled); }
int SdlKit::setAntiAliasing(int samples, int quality) {
  return display_.setAntiAliasing(samples, quality);
}

// A started kit starts nothing again; a fresh start puts input, random
// numbers and camera to their starting state and readies the default font.
int SdlKit::start() {
  // A kit that is already running returns 0 at once, so a second start() does not reset input, the
  // random seed or the camera mid-game.
  if (display_.running()) return 0;
  // When the display fails to start, the result is -1 and input, clock, scene and fonts are left
  // as they were; nothing after this line runs.
  if (display_.start() != 0) return -1;
  input_.reset();
  clock_.seedRandom();
  scene_.resetCamera();
  fonts_.defaultFont();
  return 0;
}

// Sounds close first and the model reader stops before the display shuts down; the image, font and
// model tables are not touched, so a later start() finds them still loaded. The result is 0 in
// every case.
int SdlKit::shutdown() {
  sounds_.close();
  models_.reader().stop();
  display_.shutdown();
  return 0;
}

// A null text or caption is shown as an empty string, and every icon other than Error maps to
// Information.
void SdlKit::showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) {
  platform::showMessageBox(sjisText ? sjisText : "", sjisCaption ? sjisCaption : "",
                           icon == MessageIcon::Error ? platform::MessageIcon::Error
                                                      : platform::MessageIcon::Information);
}

int SdlKit::setDrawTarget(int target) { return scene_.setDrawTarget(target); }
int SdlKit::setTextureSampling(int mode) { return painter_.setTextureSampling(mode); }
int SdlKit::present() { return display_.present(); }
// The display pumps the window's events and hands them to input_, which is why keyState and the
// mouse calls below report what the last processMessages saw.
int SdlKit::processMessages() { return display_.processMessages(input_); }
int SdlKit::clearScreen() { return display_.clear(); }

// Both time calls are static GameClock functions and need no started kit; randomInt draws from
// clock_, which start() reseeds on each fresh start.
std::int64_t SdlKit::clockMicroseconds() { return GameClock::microseconds(); }
int SdlKit::getLocalDateTime(int dateTime[6]) { return GameClock::localDateTime(dateTime); }
int SdlKit::randomInt(int max) { return clock_.randomInt(max); }

int SdlKit::keyState(int scanCode) { return input_.keyState(scanCode); }
int SdlKit::mouseButtons() { return input_.mouseButtons(); }
int SdlKit::getMousePosition(int* x, int* y) { return input_.getMousePosition(x, y); }
int SdlKit::setMousePosition(int x, int y) { return input_.setMousePosition(x, y); }
int SdlKit::setCursorVisible(int visible) { return input_.setCursorVisible(visible); }
float SdlKit::readWheel(int clear) { return input_.readWheel(clear); }

// Each sound call goes to sounds_, which shutdown() closes.
int SdlKit::loadSound(const char* sjisFileName, int bufferCount) {
  return sounds_.load(sjisFileName, bufferCount);
}
int SdlKit::getSoundFrequency(int sound) { return sounds_.frequency(sound); }
int SdlKit::setSoundFrequency(int hertz, int sound) { return sounds_.setFrequency(hertz, sound); }
int SdlKit::playSound(int sound, int playType, int fromStart) {
  return sounds_.play(sound, playType, fromStart);
}
int SdlKit::stopSound(int sound) { return sounds_.stop(sound); }
int SdlKit::setSoundVolume(int volume, int sound) { return sounds_.setVolume(volume, sound); }

}  // namespace orvo::sdl
