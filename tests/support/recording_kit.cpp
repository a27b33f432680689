#include "support/recording_kit.h"

#include <charconv>

namespace orvo::test {
namespace {

// Picks a Vec3 component by index so each Vec3 argument is recorded as three numbers in x, y, z
// order; any index other than 0 or 1 yields z.
double d(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Appends the first valueCount entries of values after the fixed numbers, so
// drawText(1,2,c,fmt,{7.5},1) records nums 1,2,c,7.5; a null values pointer or a count of zero or
// less appends nothing.
std::vector<double> withValues(std::vector<double> nums, const double* values, int valueCount) {
  for (int i = 0; values && i < valueCount; ++i) nums.push_back(values[i]);
  return nums;
}

}  // namespace

// Numbers come first, then texts, whatever their order in the original call: loadSound("s.wav",3)
// prints as loadSound(3,"s.wav").
std::string Call::text() const {
  std::string out = op + "(";
  bool first = true;
  // Puts a comma before every item except the first, across both lists, so a call with no
  // arguments prints as op().
  auto sep = [&] {
    if (!first) out += ',';
    first = false;
  };
  for (double n : nums) {
    sep();
    char buf[32];
    // to_chars without a format gives the shortest text that reads back to the same double, so
    // 10.0 prints as 10 and 2.5 as 2.5.
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr);
  }
  for (const std::string& t : texts) {
    sep();
    out += '"' + t + '"';
  }
  return out + ")";
}

// Returns copies, so the result stays usable after later calls grow calls_.
std::vector<Call> RecordingKit::calls(std::string_view op) const {
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

int RecordingKit::count(std::string_view op) const {
  int n = 0;
  // Each matching call adds 1 through the bool-to-int conversion.
  for (const Call& c : calls_) n += c.op == op;
  return n;
}

std::vector<std::string> RecordingKit::log() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.text());
  return out;
}

std::vector<std::string> RecordingKit::log(std::initializer_list<std::string_view> ops) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    for (std::string_view op : ops)
      if (c.op == op) {
        out.push_back(c.text());
        // The break keeps a call from appearing twice when the filter names its operation twice;
        // output follows recording order, not filter order.
        break;
      }
  return out;
}

// The returned reference points into calls_ and is valid only until the next record call may
// reallocate it; texts defaults to none for purely numeric calls.
Call& RecordingKit::record(std::string_view op, std::vector<double> nums,
                           std::vector<std::string> texts) {
  calls_.push_back(Call{std::string(op), std::move(nums), std::move(texts)});
  return calls_.back();
}

// --- Settings ----------------------------------------------------------------
int RecordingKit::setGraphMode(int width, int height, int colorBits, int refreshRate) {
  record("setGraphMode", {double(width), double(height), double(colorBits), double(refreshRate)});
  return 0;
}
int RecordingKit::setLogFile(int enabled) {
  record("setLogFile", {double(enabled)});
  return 0;
}
int RecordingKit::setWindowCaption(const char* sjisText) {
  record("setWindowCaption", {}, {safeText(sjisText)});
  return 0;
}
int RecordingKit::setWindowIcon(int iconId) {
  record("setWindowIcon", {double(iconId)});
  // Only 100 through 102 are accepted; any other id is still recorded but answers -1.
  return iconId >= 100 && iconId <= 102 ? 0 : -1;
}
int RecordingKit::setArchiveExtension(const char* text) {
  record("setArchiveExtension", {}, {safeText(text)});
  return 0;
}
int RecordingKit::setWindowed(int windowed) {
  record("setWindowed", {double(windowed)});
  return 0;
}
int RecordingKit::setWindowStyle(int style) {
  record("setWindowStyle", {double(style)});
  // Styles outside 0..11 are recorded and answered with -1.
  return style >= 0 && style <= 11 ? 0 : -1;
}
int RecordingKit::setResizableWindow(int enabled, int scaleToWindow) {
  record("setResizableWindow", {double(enabled), double(scaleToWindow)});
  return 0;
}
int RecordingKit::setRunWhileInactive(int enabled) {
  record("setRunWhileInactive", {double(enabled)});
  return 0;
}
int RecordingKit::setAntiAliasing(int samples, int quality) {
  record("setAntiAliasing", {double(samples), double(quality)});
  return 0;
}

// --- Start, frame and end ----------------------------------------------------
int RecordingKit::start() {
  // Recording happens before the checks, so failed and repeated starts still show in the log.
  record("start", {});
  // A second start while running succeeds without consulting startSucceeds.
  if (running_) return 0;
  // With startSucceeds false the kit stays stopped, so later present, clearScreen and
  // processMessages answer -1.
  if (!startSucceeds) return -1;
  running_ = true;
  return 0;
}
int RecordingKit::setDrawTarget(int target) {
  record("setDrawTarget", {double(target)});
  return 0;
}
int RecordingKit::setTextureSampling(int mode) {
  record("setTextureSampling", {double(mode)});
  return 0;
}
int RecordingKit::present() {
  record("present", {});
  // Fails until start has succeeded, and again after shutdown.
  return running_ ? 0 : -1;
}
int RecordingKit::processMessages() {
  record("processMessages", {});
  // While stopped no frame is counted and beforeFrame is not called.
  if (!running_) return -1;
  // Post-increment: the first call sees frame 0 while frames() becomes 1.
  const int frame = frames_++;
  // Runs before the close test, so a hook can change closeAfterFrames or the input fields and
  // affect this same frame's answer.
  if (beforeFrame) beforeFrame(*this, frame);
  // With the default closeAfterFrames of 1, frame 0 returns 0 and frame 1 returns 1, so a loop
  // runs one full frame before seeing the close; -1 keeps returning 0.
  return closeAfterFrames >= 0 && frame >= closeAfterFrames ? 1 : 0;
}
int RecordingKit::clearScreen() {
  record("clearScreen", {});
  return running_ ? 0 : -1;
}
int RecordingKit::shutdown() {
  record("shutdown", {});
  // Always succeeds and stops the kit, even if it was never started; frames_ is kept, so frame
  // numbering continues after a restart.
  running_ = false;
  return 0;
}

// --- Time and random numbers -------------------------------------------------
std::int64_t RecordingKit::clockMicroseconds() {
  record("clockMicroseconds", {});
  // Queued values are consumed first and do not advance clockNow.
  if (!clockValues.empty()) {
    std::int64_t v = clockValues.front();
    clockValues.pop_front();
    return v;
  }
  std::int64_t v = clockNow;
  // With clockNow 0 and the default step 16667, three reads give 0, 16667 and 33334.
  clockNow += clockStep;
  return v;
}
int RecordingKit::getLocalDateTime(int out[6]) {
  record("getLocalDateTime", {});
  // Copies all six entries, so out must hold at least six ints.
  for (int i = 0; i < 6; ++i) out[i] = dateTime[i];
  return 0;
}
int RecordingKit::randomInt(int max) {
  record("randomInt", {double(max)});
  // max is only recorded; answers are not bounded by it.
  if (!randomValues.empty()) {
    int v = randomValues.front();
    randomValues.pop_front();
    return v;
  }
  return randomDefault;
}

// --- 2D drawing --------------------------------------------------------------
Color RecordingKit::packColor(int red, int green, int blue) {
  record("packColor", {double(red), double(green), double(blue)});
  // Each channel is masked to 8 bits and packed as 0xRRGGBB: packColor(255,128,0) gives 0xFF8000
  // (16744448), and a red of 300 keeps only 300 & 0xFF = 44.
  return (Color(red & 0xFF) << 16) | (Color(green & 0xFF) << 8) | Color(blue & 0xFF);
}
int RecordingKit::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  record("drawLine", {double(x1), double(y1), double(x2), double(y2), double(color),
                      double(thickness)});
  return 0;
}
int RecordingKit::drawBox(int x1, int y1, int x2, int y2, Color color, int fill) {
  record("drawBox", {double(x1), double(y1), double(x2), double(y2), double(color), double(fill)});
  return 0;
}
int RecordingKit::drawCircle(int x, int y, int radius, Color color, int fill, int thickness) {
  record("drawCircle", {double(x), double(y), double(radius), double(color), double(fill),
                        double(thickness)});
  return 0;
}
int RecordingKit::drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill,
                              int thickness) {
  record("drawEllipse", {double(x), double(y), double(radiusX), double(radiusY), double(color),
                         double(fill), double(thickness)});
  return 0;
}
int RecordingKit::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color,
                               int fill) {
  record("drawTriangle", {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3),
                          double(color), double(fill)});
  return 0;
}
int RecordingKit::setBlendMode(int mode, int amount) {
  record("setBlendMode", {double(mode), double(amount)});
  return 0;
}
int RecordingKit::setDrawBrightness(int red, int green, int blue) {
  record("setDrawBrightness", {double(red), double(green), double(blue)});
  return 0;
}

// --- Images ------------------------------------------------------------------
int RecordingKit::loadImage(const char* sjisFileName) {
  record("loadImage", {}, {safeText(sjisFileName)});
  // A failing name is still recorded but takes no handle: with nextImage 1 and "b" in failLoads,
  // loading a, b, c answers 1, -1, 2.
  if (failLoads.count(safeText(sjisFileName))) return -1;
  // Marking the handle live before returning it lets size and draw calls accept it at once.
  images_.insert(nextImage);
  return nextImage++;
}
int RecordingKit::getImageSize(int image, int* width, int* height) {
  record("getImageSize", {double(image)});
  // Unknown handles answer -1 and leave both outputs untouched.
  if (!images_.count(image)) return -1;
  auto it = imageSizes.find(image);
  // A size scripted in imageSizes wins; otherwise defaultImageSize, 32 by 32 unless a test changes
  // it.
  auto size = it != imageSizes.end() ? it->second : defaultImageSize;
  // Either output pointer may be null; only the non-null ones are written.
  if (width) *width = size.first;
  if (height) *height = size.second;
  return 0;
}
int RecordingKit::drawRotatedImage(int x, int y, double scale, double angle, int image,
                                   int transparent) {
  // scale and angle are already double and go in unchanged.
  record("drawRotatedImage", {double(x), double(y), scale, angle, double(image),
                              double(transparent)});
  return images_.count(image) ? 0 : -1;
}
int RecordingKit::drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
                                        double scaleY, double angle, int image, int transparent) {
  record("drawRotatedImagePivot", {double(x), double(y), double(centerX), double(centerY), scaleX,
                                   scaleY, angle, double(image), double(transparent)});
  return images_.count(image) ? 0 : -1;
}
int RecordingKit::drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                                   int image, int transparent) {
  record("drawImageCorners", {double(x1), double(y1), double(x2), double(y2), double(x3),
                              double(y3), double(x4), double(y4), double(image),
                              double(transparent)});
  return images_.count(image) ? 0 : -1;
}
int RecordingKit::drawBillboard(Vec3 position, float centerX, float centerY, float size,
                                float angle, int image, int transparent) {
  // The float arguments widen to double, so 0.1f is recorded as that float's exact value rather
  // than as 0.1.
  record("drawBillboard", {d(position, 0), d(position, 1), d(position, 2), centerX, centerY, size,
                           angle, double(image), double(transparent)});
  return images_.count(image) ? 0 : -1;
}
int RecordingKit::saveScreenBmp(int left, int top, int right, int bottom,
                                const char* sjisFileName) {
  // The four bounds are recorded as numbers and the file name as the only text; the answer is
  // always 0 and no file is written.
  record("saveScreenBmp", {double(left), double(top), double(right), double(bottom)},
         {safeText(sjisFileName)});
  return 0;
}

// --- Text ----------------------------------------------------------------------
int RecordingKit::createFont(const char* sjisFace, int size, int thickness, int fontType) {
  // The face name goes into texts, so failLoads matches font faces as well as file names.
  record("createFont", {double(size), double(thickness), double(fontType)}, {safeText(sjisFace)});
  if (failLoads.count(safeText(sjisFace))) return -1;
  fonts_.insert(nextFont);
  return nextFont++;
}
int RecordingKit::drawText(int x, int y, Color color, const char* sjisFormat,
                           const double* values, int valueCount) {
  // The format is stored as given, not expanded with the values.
  record("drawText", withValues({double(x), double(y), double(color)}, values, valueCount),
         {safeText(sjisFormat)});
  return 0;
}
int RecordingKit::drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                               const double* values, int valueCount) {
  record("drawFontText",
         withValues({double(x), double(y), double(color), double(font)}, values, valueCount),
         {safeText(sjisFormat)});
  // kDefaultFont needs no createFont; any other font must be live. The call is recorded either
  // way.
  return font == kDefaultFont || fonts_.count(font) ? 0 : -1;
}
int RecordingKit::getTextWidth(int font, const char* sjisFormat, const double* values,
                               int valueCount) {
  record("getTextWidth", withValues({double(font)}, values, valueCount), {safeText(sjisFormat)});
  if (font != kDefaultFont && !fonts_.count(font)) return -1;
  // Widths are looked up by the format text alone, so the values do not change the answer.
  auto it = textWidths.find(safeText(sjisFormat));
  return it != textWidths.end() ? it->second : defaultTextWidth;
}

// --- 3D scene ----------------------------------------------------------------
int RecordingKit::setDepthTest(int enabled) {
  record("setDepthTest", {double(enabled)});
  return 0;
}
int RecordingKit::setDepthWrite(int enabled) {
  record("setDepthWrite", {double(enabled)});
  return 0;
}
int RecordingKit::setClipRange(float nearClip, float farClip) {
  // Both floats widen to double on the way into nums.
  record("setClipRange", {nearClip, farClip});
  return 0;
}
int RecordingKit::setCamera(Vec3 eye, Vec3 target) {
  // Eye then target, each as x, y, z.
  record("setCamera", {d(eye, 0), d(eye, 1), d(eye, 2), d(target, 0), d(target, 1), d(target, 2)});
  return 0;
}
int RecordingKit::setPerspective(float fieldOfView) {
  record("setPerspective", {fieldOfView});
  return 0;
}
int RecordingKit::drawLine3D(Vec3 start, Vec3 end, Color color) {
  record("drawLine3D",
         {d(start, 0), d(start, 1), d(start, 2), d(end, 0), d(end, 1), d(end, 2), double(color)});
  return 0;
}
int RecordingKit::drawSphere(Vec3 center, float radius, int divisions, Color diffuse,
                             Color specular, int fill) {
  record("drawSphere", {d(center, 0), d(center, 1), d(center, 2), radius, double(divisions),
                        double(diffuse), double(specular), double(fill)});
  return 0;
}
int RecordingKit::drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                              Color specular, int fill) {
  record("drawCapsule", {d(end1, 0), d(end1, 1), d(end1, 2), d(end2, 0), d(end2, 1), d(end2, 2),
                         radius, double(divisions), double(diffuse), double(specular),
                         double(fill)});
  return 0;
}
int RecordingKit::drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill) {
  record("drawBox3D", {d(corner1, 0), d(corner1, 1), d(corner1, 2), d(corner2, 0), d(corner2, 1),
                       d(corner2, 2), double(diffuse), double(specular), double(fill)});
  return 0;
}
int RecordingKit::drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
                           Color specular, int fill) {
  record("drawCone", {d(apex, 0), d(apex, 1), d(apex, 2), d(baseCenter, 0), d(baseCenter, 1),
                      d(baseCenter, 2), radius, double(divisions), double(diffuse),
                      double(specular), double(fill)});
  return 0;
}

// --- Models --------------------------------------------------------------------
int RecordingKit::loadModel(const char* sjisFileName) {
  record("loadModel", {}, {safeText(sjisFileName)});
  // Like images, a failing model name takes no handle and leaves nextModel unchanged.
  if (failLoads.count(safeText(sjisFileName))) return -1;
  models_.insert(nextModel);
  return nextModel++;
}
int RecordingKit::setModelPosition(int model, Vec3 position) {
  record("setModelPosition", {double(model), d(position, 0), d(position, 1), d(position, 2)});
  // Calls for dead handles are recorded but refused with -1; the position itself is not stored.
  return models_.count(model) ? 0 : -1;
}
int RecordingKit::setModelRotation(int model, Vec3 rotation) {
  record("setModelRotation", {double(model), d(rotation, 0), d(rotation, 1), d(rotation, 2)});
  return models_.count(model) ? 0 : -1;
}
int RecordingKit::drawModel(int model) {
  record("drawModel", {double(model)});
  return models_.count(model) ? 0 : -1;
}

// --- Sound ---------------------------------------------------------------------
int RecordingKit::loadSound(const char* sjisFileName, int bufferCount) {
  record("loadSound", {double(bufferCount)}, {safeText(sjisFileName)});
  // bufferCount is recorded before the name check, so a failing load still shows its count.
  if (failLoads.count(safeText(sjisFileName))) return -1;
  sounds_.insert(nextSound);
  return nextSound++;
}
int RecordingKit::getSoundFrequency(int sound) {
  record("getSoundFrequency", {double(sound)});
  // Dead handles answer -1 before soundFrequencies is consulted; live ones without an entry report
  // defaultSoundFrequency, 44100 unless changed.
  if (!sounds_.count(sound)) return -1;
  auto it = soundFrequencies.find(sound);
  return it != soundFrequencies.end() ? it->second : defaultSoundFrequency;
}
int RecordingKit::setSoundFrequency(int hertz, int sound) {
  record("setSoundFrequency", {double(hertz), double(sound)});
  // Setting a frequency does not update soundFrequencies, so getSoundFrequency keeps answering the
  // scripted value.
  return sounds_.count(sound) ? 0 : -1;
}
int RecordingKit::playSound(int sound, int playType, int fromStart) {
  record("playSound", {double(sound), double(playType), double(fromStart)});
  return sounds_.count(sound) ? 0 : -1;
}
int RecordingKit::stopSound(int sound) {
  record("stopSound", {double(sound)});
  return sounds_.count(sound) ? 0 : -1;
}
int RecordingKit::setSoundVolume(int volume, int sound) {
  record("setSoundVolume", {double(volume), double(sound)});
  return sounds_.count(sound) ? 0 : -1;
}

// --- Input ---------------------------------------------------------------------
int RecordingKit::keyState(int scanCode) {
  record("keyState", {double(scanCode)});
  // Scan codes outside 0..255 read as not held instead of indexing past keys; any nonzero entry
  // counts as held.
  return scanCode >= 0 && scanCode < 256 ? (keys[scanCode] ? 1 : 0) : 0;
}
int RecordingKit::mouseButtons() {
  record("mouseButtons", {});
  return buttons;
}
int RecordingKit::getMousePosition(int* x, int* y) {
  record("getMousePosition", {});
  // Null pointers are skipped; the answer is always 0.
  if (x) *x = mouseX;
  if (y) *y = mouseY;
  return 0;
}
int RecordingKit::setMousePosition(int x, int y) {
  record("setMousePosition", {double(x), double(y)});
  // Updating the scripted position lets a following getMousePosition read the moved pointer back.
  mouseX = x;
  mouseY = y;
  return 0;
}
int RecordingKit::setCursorVisible(int visible) {
  record("setCursorVisible", {double(visible)});
  return 0;
}
float RecordingKit::readWheel(int clear) {
  record("readWheel", {double(clear)});
  float v = wheel;
  // Only a clear argument of exactly 1 zeroes wheel; any other value leaves it for the next read.
  if (clear == 1) wheel = 0.0f;
  return v;
}

void RecordingKit::showMessageBox(const char* sjisText, const char* sjisCaption,
                                  MessageIcon icon) {
  // The icon is recorded as its integer value, and the text comes before the caption in texts.
  record("showMessageBox", {double(static_cast<int>(icon))},
         {safeText(sjisText), safeText(sjisCaption)});
}

}  // namespace orvo::test
