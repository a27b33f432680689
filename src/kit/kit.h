#pragma once
// The platform kit as the engine sees it: window, frame, drawing, sound, input,
// time and random numbers, named by role. Integer and double arguments arrive
// exactly as the engine passes them (script doubles truncated toward zero where
// the parameter is an int; 3D coordinates rounded to floats). Operations return
// 0 on success and -1 on failure; loads and creates hand out integer handles,
// -1 on failure. An operation given a value that is no live handle of its kind
// (-1, 0, any other number) does nothing and returns -1; the engine never tests
// these results, so refusal must be silent and safe.
//
// The kit records the settings made before start() and applies them when it
// starts. Texts are Shift-JIS (code page 932), NUL-terminated.
#include <cstdint>

namespace orvo {

enum class MessageIcon { Error = 0x10, Information = 0x40 };

// Packed colour from packColor(); the engine only passes it back.
using Color = std::uint32_t;

// A point or direction in the 3D scene, in world units (angles in radians).
struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The draw target that stands for the back buffer of the window.
inline constexpr int kBackBuffer = -2;
// The font handle that names the kit's default font (size 16).
inline constexpr int kDefaultFont = -2;

class Kit {
 public:
  virtual ~Kit() = default;

  // --- Settings made before the kit starts ---------------------------------
  // Recorded before start(); "Size(" may replace them until then.
  virtual int setGraphMode(int width, int height, int colorBits, int refreshRate) = 0;
  // 0: the kit writes no log file.
  virtual int setLogFile(int enabled) = 0;
  virtual int setWindowCaption(const char* sjisText) = 0;
  // Icon 100, 101 or 102 of the program; -1 for any other number.
  virtual int setWindowIcon(int iconId) = 0;
  // Extension of asset archive file names ("ovda"), handed to the file layer.
  virtual int setArchiveExtension(const char* text) = 0;
  // 1: in a window, 0: full screen.
  virtual int setWindowed(int windowed) = 0;
  // Window frame style 0 to 11; -1 for any other number.
  virtual int setWindowStyle(int style) = 0;
  // enabled 1: the user may resize the window; scaleToWindow 1: the picture
  // is scaled to the window's size.
  virtual int setResizableWindow(int enabled, int scaleToWindow) = 0;
  // 1: the program keeps running while its window is not active.
  virtual int setRunWhileInactive(int enabled) = 0;
  // Full-scene anti-aliasing; counts only before the kit starts.
  virtual int setAntiAliasing(int samples, int quality) = 0;

  // --- Start, frame and end ------------------------------------------------
  // Opens the window with the recorded settings; returns 0 at once when the
  // kit already runs, -1 when it cannot start.
  virtual int start() = 0;
  // kBackBuffer: later drawing goes to the back buffer; also resets the 3D
  // camera and projection to the defaults for the screen size.
  virtual int setDrawTarget(int target) = 0;
  // 1: images are sampled bilinearly, 0: nearest pixel.
  virtual int setTextureSampling(int mode) = 0;
  // Shows the picture drawn since the last present; -1 when the kit is not
  // running.
  virtual int present() = 0;
  // Non-zero once the window was closed or quitting was asked, or when the
  // kit is not running.
  virtual int processMessages() = 0;
  // Clears the whole draw target; -1 when the kit is not running.
  virtual int clearScreen() = 0;
  // Safe when the kit never started or has already shut down.
  virtual int shutdown() = 0;

  // --- Time and random numbers ---------------------------------------------
  // Monotonic microseconds; the frames-per-second box divides by differences.
  virtual std::int64_t clockMicroseconds() = 0;
  // Local date and time: year, month 1-12, day 1-31, hour, minute, second.
  virtual int getLocalDateTime(int dateTime[6]) = 0;
  // 0 to max inclusive for max >= 0; max + 1 to 0 for max < 0. The kit seeds
  // its generator from the clock when it starts.
  virtual int randomInt(int max) = 0;

  // --- 2D drawing ----------------------------------------------------------
  // Coordinates are pixels, origin top-left, y down. Each low 8 bits of red,
  // green and blue are kept (300 packs like 44).
  virtual Color packColor(int red, int green, int blue) = 0;
  // thickness above 1: a thick line; otherwise one pixel wide.
  virtual int drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) = 0;
  // Covers columns x1 to x2-1 and rows y1 to y2-1; fill 0: outline.
  virtual int drawBox(int x1, int y1, int x2, int y2, Color color, int fill) = 0;
  // thickness 1: one-pixel outline, or a disc when fill != 0; other
  // thickness: an outline that thick. A negative radius draws nothing.
  virtual int drawCircle(int x, int y, int radius, Color color, int fill, int thickness) = 0;
  // As drawCircle; a negative radius on either axis draws nothing.
  virtual int drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill,
                          int thickness) = 0;
  virtual int drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color,
                           int fill) = 0;
  // Mode 0 none, 1 alpha, 2 additive, 3 subtractive, 10 alpha of the inverted
  // source, 11 multiplicative; amount clamped to 0..255. Lasts until changed.
  virtual int setBlendMode(int mode, int amount) = 0;
  // Levels 0 to 255 per channel that multiply all later drawing.
  virtual int setDrawBrightness(int red, int green, int blue) = 0;

  // --- Images --------------------------------------------------------------
  // Opened through the file access table; handle or -1.
  virtual int loadImage(const char* sjisFileName) = 0;
  // Writes width and height in pixels; -1 for a refused handle, which
  // writes neither.
  virtual int getImageSize(int image, int* width, int* height) = 0;
  // Scaled and rotated (clockwise, radians) about the image's centre, which
  // lands on (x, y); transparent != 0 keeps the image's transparency.
  virtual int drawRotatedImage(int x, int y, double scale, double angle, int image,
                               int transparent) = 0;
  // Scaled across and down and rotated about the image's pixel
  // (centerX, centerY), which lands on (x, y).
  virtual int drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
                                    double scaleY, double angle, int image, int transparent) = 0;
  // Stretched so that its corners land on top-left (x1, y1), top-right
  // (x2, y2), bottom-right (x3, y3) and bottom-left (x4, y4).
  virtual int drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                               int image, int transparent) = 0;
  // A picture in the 3D scene facing the camera, size world units wide, the
  // point at the fractions (centerX, centerY) of its size on position,
  // rotated by angle in its own plane.
  virtual int drawBillboard(Vec3 position, float centerX, float centerY, float size, float angle,
                            int image, int transparent) = 0;
  // Columns left to right-1 and rows top to bottom-1 of the draw target as a
  // 24-bit BMP that replaces any file of that name; -1 and no file touched
  // unless 0 <= left < right <= width and 0 <= top < bottom <= height.
  virtual int saveScreenBmp(int left, int top, int right, int bottom,
                            const char* sjisFileName) = 0;

  // --- Text ------------------------------------------------------------------
  // Formatted texts: printf conventions, each value a double. The engine
  // hands over a checked format whose conversions take doubles and are no
  // more than valueCount; the kit formats into at most 2,047 bytes.
  //
  // Font of a face name, size in pixels, thickness and font-type code
  // (0x01, 0x02, 0x03, 0x22, 0x23); handle or -1.
  virtual int createFont(const char* sjisFace, int size, int thickness, int fontType) = 0;
  // Top-left corner at (x, y), in the default font.
  virtual int drawText(int x, int y, Color color, const char* sjisFormat, const double* values,
                       int valueCount) = 0;
  // The same in a font (kDefaultFont allowed); -1 and nothing drawn for a
  // refused handle.
  virtual int drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                           const double* values, int valueCount) = 0;
  // Width in pixels of the formatted text in the font (kDefaultFont
  // allowed); -1 for a refused handle.
  virtual int getTextWidth(int font, const char* sjisFormat, const double* values,
                           int valueCount) = 0;

  // --- 3D scene ------------------------------------------------------------
  virtual int setDepthTest(int enabled) = 0;
  virtual int setDepthWrite(int enabled) = 0;
  virtual int setClipRange(float nearClip, float farClip) = 0;
  // Eye and target with up (0, 1, 0); lasts across frames until replaced.
  virtual int setCamera(Vec3 eye, Vec3 target) = 0;
  // Perspective with this vertical field of view in radians.
  virtual int setPerspective(float fieldOfView) = 0;
  virtual int drawLine3D(Vec3 start, Vec3 end, Color color) = 0;
  // Solids: curved surfaces divided by `divisions`; fill 1 lit with the
  // diffuse and specular colours, 0 a wire frame.
  virtual int drawSphere(Vec3 center, float radius, int divisions, Color diffuse, Color specular,
                         int fill) = 0;
  virtual int drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                          Color specular, int fill) = 0;
  // Axis-aligned box between two corners.
  virtual int drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill) = 0;
  // Apex at the first point, base of the radius around the second.
  virtual int drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
                       Color specular, int fill) = 0;

  // --- Models ----------------------------------------------------------------
  // Opened through the file access table; handle or -1.
  virtual int loadModel(const char* sjisFileName) = 0;
  // Position and rotation (radians about X, Y, Z) stay with the model.
  virtual int setModelPosition(int model, Vec3 position) = 0;
  virtual int setModelRotation(int model, Vec3 rotation) = 0;
  virtual int drawModel(int model) = 0;

  // --- Sound -----------------------------------------------------------------
  // Opened through the file access table, with bufferCount play buffers
  // that successive plays use in turn; handle or -1.
  virtual int loadSound(const char* sjisFileName, int bufferCount) = 0;
  // The sound file's own frequency in hertz; -1 for a refused handle.
  virtual int getSoundFrequency(int sound) = 0;
  // Every play buffer plays at `hertz` from now on; -1: the file's own.
  virtual int setSoundFrequency(int hertz, int sound) = 0;
  // playType 1: once in the background, 3: looped until stopped;
  // fromStart 1: from the beginning. Returns at once.
  virtual int playSound(int sound, int playType, int fromStart) = 0;
  // Stops every play buffer of the sound.
  virtual int stopSound(int sound) = 0;
  // 255 full, 0 and below silent, a logarithmic curve between.
  virtual int setSoundVolume(int volume, int sound) = 0;

  // --- Input -----------------------------------------------------------------
  // 1 while the key of this DirectInput scan code is held, else 0.
  virtual int keyState(int scanCode) = 0;
  // Buttons held now: 1 left, 2 right, 4 middle.
  virtual int mouseButtons() = 0;
  // Cursor position in the window's picture coordinates.
  virtual int getMousePosition(int* x, int* y) = 0;
  virtual int setMousePosition(int x, int y) = 0;
  // 1 shows the cursor over the window, 0 hides it.
  virtual int setCursorVisible(int visible) = 0;
  // Notches turned away from the user since the last clearing read
  // (fractions possible); clear 1 sets the count back to 0.
  virtual float readWheel(int clear) = 0;

  // --- Messages ----------------------------------------------------------------
  // Modal box with Shift-JIS text and caption; works before start-up too.
  virtual void showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) = 0;
};

}  // namespace orvo
