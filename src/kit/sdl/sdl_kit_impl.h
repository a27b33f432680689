#pragma once
// The real kit's state, shared by its theme files (window.cpp, frame.cpp,
// clock.cpp, draw2d.cpp, ...). Only the kit's own sources include this.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/fonts.h"
#include "kit/sdl/frame_fence.h"
#include "kit/sdl/frame_pacer.h"
#include "kit/sdl/glyph_textures.h"
#include "kit/sdl/gpu_resources.h"
#include "kit/sdl/image_textures.h"
#include "kit/sdl/images.h"
#include "kit/sdl/models.h"
#include "kit/sdl/multisample_target.h"
#include "kit/sdl/primitive_meshes.h"
#include "kit/sdl/renderer.h"
#include "kit/sdl/scene_camera.h"
#include "kit/sdl/window_settings.h"
#include "kit/text/text_format.h"

struct SDL_Window;
union SDL_Event;

namespace orvo::sdl {

// Where the picture lies in the window, in window coordinates: at its own
// size in the top-left corner; stretched over the whole window when the
// game scales to the window; in a full-screen window, as large as fits with
// its proportions kept, centred. A window without area shows the picture at
// its own size.
struct PictureArea {
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};
PictureArea pictureArea(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                        bool scaleToWindow, bool fullScreen);

class SoundSystem;

class SdlKit final : public Kit {
 public:
  SdlKit();
  ~SdlKit() override;
  SdlKit(const SdlKit&) = delete;
  SdlKit& operator=(const SdlKit&) = delete;

  // For tests: what the running kit got.
  bool running() const { return window_ != nullptr; }
  bool hasGl() const { return gl_ != nullptr; }
  const WindowSettings& settings() const { return settings_; }
  SDL_Window* window() const { return window_; }
  // Samples of the anti-aliased picture; 0 when the frame is drawn straight
  // into the window.
  int multisamples() const { return multisample_.samples(); }

  // For tests and the renderer: the loaded resources.
  const ImageTable& images() const { return images_; }
  FontTable& fonts() { return fonts_; }
  const ModelTable& models() const { return models_; }
  ModelTable& models() { return models_; }

  // draw2d.cpp: draws everything recorded so far now (2D and 3D alike).
  // Whatever draws into the picture by other means, or reads it, calls it
  // first, so the order of drawing holds.
  void flush2d();
  // The renderer that 2D, text and 3D share, and the blend mode and
  // brightness in force; null renderer when the kit does not draw (not
  // running, no GL, or the programs did not build).
  Renderer* renderer();
  const DrawStyle& drawStyle() const { return style_; }

  // scene3d.cpp: draws a part of a mesh into the 3D scene with the camera,
  // projection and depth switches in force and the blend mode and
  // brightness of all drawing, which tint the instance's colours here.
  // False when the kit does not draw or the mesh is not live.
  bool drawInScene(MeshHandle mesh, MeshPart part, MeshInstance instance, unsigned texture = 0);
  // The camera and projection in force (for what faces the camera).
  const SceneView& sceneView();
  // The kit's cached unit meshes (primitive_meshes.h), made on first use
  // and again after a restart; `divisions` counts for the curved ones.
  enum class PrimitiveKind { Sphere, Capsule, Cone, Box, Line, Quad, Count };
  MeshHandle primitiveMesh(PrimitiveKind kind, int divisions = 0);

  // window.cpp
  int setGraphMode(int width, int height, int colorBits, int refreshRate) override;
  int setLogFile(int enabled) override;
  int setWindowCaption(const char* sjisText) override;
  int setWindowIcon(int iconId) override;
  int setArchiveExtension(const char* text) override;
  int changeWindowMode(int windowed) override;
  int setWindowStyle(int style) override;
  int setResizableWindow(int enabled, int scaleToWindow) override;
  int setRunWhileInactive(int enabled) override;
  int setAntiAliasing(int samples, int quality) override;
  int start() override;
  int shutdown() override;
  void showMessageBox(const char* sjisText, const char* sjisCaption, MessageIcon icon) override;

  // frame.cpp
  int setDrawTarget(int target) override;
  int setTextureSampling(int mode) override;
  int present() override;
  int processMessages() override;
  int clearScreen() override;

  // clock.cpp
  std::int64_t clockMicroseconds() override;
  int getLocalDateTime(int dateTime[6]) override;
  int randomInt(int max) override;

  // draw2d.cpp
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

  // images.cpp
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

  // fonts.cpp
  int createFont(const char* sjisFace, int size, int thickness, int fontType) override;

  // text.cpp
  int drawText(int x, int y, Color color, const char* sjisFormat, const double* values,
               int valueCount) override;
  int drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                   const double* values, int valueCount) override;
  int getTextWidth(int font, const char* sjisFormat, const double* values,
                   int valueCount) override;

  // scene3d.cpp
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

  // models.cpp
  int loadModel(const char* sjisFileName) override;
  int setModelPosition(int model, Vec3 position) override;
  int setModelRotation(int model, Vec3 rotation) override;
  int drawModel(int model) override;

  // sound.cpp
  int loadSound(const char* sjisFileName, int bufferCount) override;
  int getSoundFrequency(int sound) override;
  int setSoundFrequency(int hertz, int sound) override;
  int playSound(int sound, int playType, int fromStart) override;
  int stopSound(int sound) override;
  int setSoundVolume(int volume, int sound) override;
  // For tests: whether the sounds play on an audio device (else silently).
  bool soundDeviceOpen() const;

  // input.cpp
  int keyState(int scanCode) override;
  int mouseButtons() override;
  int getMousePosition(int* x, int* y) override;
  int setMousePosition(int x, int y) override;
  int setCursorVisible(int visible) override;
  float readWheel(int clear) override;

 private:
  // window.cpp
  bool openWindow(const WindowPlan& plan);
  void applyIcon();
  // frame.cpp
  void pollEvents();
  // With anti-aliasing asked for, (re)makes the multisampled buffers at the
  // window's drawable size; when they cannot be made, says so once and
  // draws into the window as without.
  void fitMultisample();
  void waitWhileInactive();
  // clock.cpp
  void seedRandom();
  // input.cpp
  void noteInput(const SDL_Event& event);
  void resetInput();
  PictureArea currentPictureArea() const;
  // draw2d.cpp
  Vertex2D shapeColor(Color color) const;
  // The picture's place in the window now; the renderer keeps it for the
  // frame (updateTarget at start, clear and size changes).
  Target2D target2d() const;
  void updateTarget();
  // scene3d.cpp: one primitive; fill 0 (and every line) its wire frame.
  int drawPrimitive(PrimitiveKind kind, int divisions, const glm::mat4& model, glm::vec3 stretch,
                    Color diffuse, Color specular, int fill);
  // text.cpp: the glyphs of a UTF-8 text into glyphRun_, placed in the
  // font's atlas; returns the text's width in pixels.
  std::int64_t layOutText(FontRecord& font, const std::string& utf8);
  // images.cpp: the image's top-left, top-right, bottom-right and
  // bottom-left corners onto the four points (picture pixels), joining the
  // 2D batch; -1 for a refused handle or a kit that does not run.
  int drawImageQuad(int image, const double corners[4][2], int transparent);

  // window.cpp: the archive file layer's run, from start to shutdown
  void startFileLayer();
  void endFileLayer();

  // sound.cpp: the device opens at the first load and closes at shutdown.
  SoundSystem& soundSystem();
  void shutdownSound();
  struct SoundSystemDeleter {
    void operator()(SoundSystem* system) const;
  };
  std::unique_ptr<SoundSystem, SoundSystemDeleter> sound_;

  WindowSettings settings_;
  bool paced_ = false;  // frames wait for the pacer (no vertical sync)
  FramePacer pacer_;
  FrameFence frameFence_;  // frame.cpp: at most one presented frame still drawing

  SDL_Window* window_ = nullptr;
  void* gl_ = nullptr;  // SDL_GLContext; null when the window has no GL
  bool videoStarted_ = false;
  bool closeRequested_ = false;
  bool inactive_ = false;
  int drawTarget_ = kBackBuffer;
  int textureSampling_ = 0;

  std::mt19937 random_;

  // Mouse state as the window's events left it at the last processMessages.
  int mouseX_ = 0, mouseY_ = 0;  // window coordinates
  int mouseButtons_ = 0;         // 1 left, 2 right, 4 middle
  double wheelNotches_ = 0.0;    // since the last clearing read
  bool cursorVisible_ = true;

  // The archive file layer: started by start(), ended by shutdown(), which
  // first puts back the current directory saved at the start.
  bool fileLayerStarted_ = false;
  std::u16string savedDirectory_;

  // Loaded resources (images.cpp, fonts.cpp, models.cpp). They load without
  // GL, so loads work before the kit starts too, and they live as long as
  // the kit object: a shutdown keeps them.
  ImageTable images_;
  FontTable fonts_;
  ModelTable models_;
  ImageTextures imageTextures_{images_};
  GlyphTextures glyphTextures_{fonts_};
  ImageTextures modelTextures_{models_.textures()};

  // Drawing (draw2d.cpp): blend mode and amount and brightness last until
  // changed, across frames and restarts.
  Renderer renderer_;
  DrawStyle style_;
  // Anti-aliasing: the frame's multisampled buffers (frame.cpp), while
  // active bound for drawing at all times but within a resolve.
  MultisampleTarget multisample_;
  bool multisampleRefused_ = false;  // until the next start
  // The 3D scene (scene3d.cpp): camera, projection and depth last across
  // frames; the draw target's choice sets the defaults.
  SceneCamera camera_;
  std::array<std::array<MeshHandle, kMaxDivisions - kMinDivisions + 1>,
             static_cast<int>(PrimitiveKind::Count)>
      primitives_{};

  // Text (text.cpp): one formatter, and so one code-page conversion, for
  // the kit's whole life; the glyphs of the text being drawn.
  kit::TextFormatter textFormatter_;
  std::vector<const GlyphEntry*> glyphRun_;

  // Every owner of GL objects (window.cpp joins them), released at shutdown
  // while the context is current.
  GpuResources gpu_;
};

}  // namespace orvo::sdl
