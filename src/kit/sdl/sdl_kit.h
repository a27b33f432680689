#pragma once
// The real kit: a facade over its rooms, each one owner. It forwards every
// Kit call to the room that owns what the call acts on:
//   display/    window, GL context, settings, frame end, clear, screen saves
//   input/      keyboard and mouse
//   sound/      sounds on OpenAL
//   paint/      2D shapes, images and text in the draw style in force
//   scene/      the 3D scene: camera, primitives, models, billboards
//   resources/  the image, font and model tables (loads work before start
//               and last as long as the kit: a shutdown keeps them)
// and gl/ below them draws for display, paint and scene.
#include <cstdint>
#include <memory>

#include "kit/kit.h"
#include "kit/sdl/display/display.h"
#include "kit/sdl/display/game_clock.h"
#include "kit/sdl/gl/glyph_textures.h"
#include "kit/sdl/gl/image_textures.h"
#include "kit/sdl/input/input.h"
#include "kit/sdl/paint/painter.h"
#include "kit/sdl/resources/fonts.h"
#include "kit/sdl/resources/images.h"
#include "kit/sdl/resources/models.h"
#include "kit/sdl/scene/scene.h"
#include "kit/sdl/sound/sounds.h"

namespace orvo::sdl {

class SdlKit final : public Kit {
 public:
  SdlKit();
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

  // For tests: what the running kit got, and the parts behind it.
  bool running() const { return display_.running(); }
  bool hasGl() const { return display_.hasGl(); }
  const WindowSettings& settings() const { return display_.settings(); }
  SDL_Window* window() const { return display_.window(); }
  int multisamples() const { return display_.multisamples(); }
  const ImageTable& images() const { return images_; }
  FontTable& fonts() { return fonts_; }
  const ModelTable& models() const { return models_; }
  ModelTable& models() { return models_; }
  void flush2d() { display_.flush(); }
  Renderer* renderer() { return display_.renderer(); }
  const DrawStyle& drawStyle() const { return painter_.style(); }
  bool soundDeviceOpen() const { return sounds_.deviceOpen(); }

  // sdl_kit.cpp: window, run, frame, clock, input and sound.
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
  int shutdown() override;
  void showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) override;
  int setDrawTarget(int target) override;
  int setTextureSampling(int mode) override;
  int present() override;
  int processMessages() override;
  int clearScreen() override;
  std::int64_t clockMicroseconds() override;
  int getLocalDateTime(int dateTime[6]) override;
  int randomInt(int max) override;
  int keyState(int scanCode) override;
  int mouseButtons() override;
  int getMousePosition(int* x, int* y) override;
  int setMousePosition(int x, int y) override;
  int setCursorVisible(int visible) override;
  float readWheel(int clear) override;
  int loadSound(const char* sjisFileName, int bufferCount) override;
  int getSoundFrequency(int sound) override;
  int setSoundFrequency(int hertz, int sound) override;
  int playSound(int sound, int playType, int fromStart) override;
  int stopSound(int sound) override;
  int setSoundVolume(int volume, int sound) override;

  // sdl_kit_drawing.cpp: 2D, images, text, 3D and the loads they draw.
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

 private:
  // Declared in the order they are made: what a room refers to is made
  // before it and outlives it.
  ImageTable images_;
  FontTable fonts_;
  ModelTable models_;
  // The GL textures made from the tables, which the display's registry
  // releases at shutdown.
  ImageTextures imageTextures_{images_};
  GlyphTextures glyphTextures_{fonts_};
  ImageTextures modelTextures_{models_.textures()};
  Display display_;
  Input input_{display_};
  GameClock clock_;
  Sounds sounds_;
  Painter painter_{display_, images_, fonts_};
  Scene scene_{display_, painter_, images_, models_};
};

// The real kit as the engine takes it.
std::unique_ptr<Kit> makeSdlKit();

}  // namespace orvo::sdl
