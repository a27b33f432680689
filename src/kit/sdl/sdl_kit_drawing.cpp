// The facade's drawing calls and the loads they draw.
#include "kit/sdl/sdl_kit.h"

namespace orvo::sdl {

// Each channel keeps only its low 8 bits and is packed as 0xRRGGBB, e.g. (255, 128, 0) gives
// 0xFF8000 and a red of 300 becomes 300 & 0xFF = 44; no other component forwards here, it is
// computed in place.
Color SdlKit::packColor(int red, int green, int blue) {
  return (Color(red & 0xFF) << 16) | (Color(green & 0xFF) << 8) | Color(blue & 0xFF);
}
int SdlKit::drawLine(int x1, int y1, int x2, int y2, Color color, int thickness) {
  return painter_.drawLine(x1, y1, x2, y2, color, thickness);
}
int SdlKit::drawBox(int x1, int y1, int x2, int y2, Color color, int fill) {
  return painter_.drawBox(x1, y1, x2, y2, color, fill);
}
// A circle is drawn as an ellipse with both radii equal to radius, so both share the painter's
// outline and fill path.
int SdlKit::drawCircle(int x, int y, int radius, Color color, int fill, int thickness) {
  return painter_.drawEllipse(x, y, radius, radius, color, fill, thickness);
}
int SdlKit::drawEllipse(int x, int y, int radiusX, int radiusY, Color color, int fill,
                        int thickness) {
  return painter_.drawEllipse(x, y, radiusX, radiusY, color, fill, thickness);
}
int SdlKit::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color color,
                         int fill) {
  return painter_.drawTriangle(x1, y1, x2, y2, x3, y3, color, fill);
}
// Blend mode, amount and brightness are painter state, so they apply to every later 2D, image and
// text draw until changed.
int SdlKit::setBlendMode(int mode, int amount) { return painter_.setBlendMode(mode, amount); }
int SdlKit::setDrawBrightness(int red, int green, int blue) {
  return painter_.setDrawBrightness(red, green, blue);
}

// Image loads and size queries go straight to the image table, not the painter, so they work
// before start() as well as after.
int SdlKit::loadImage(const char* sjisFileName) { return images_.load(sjisFileName); }
int SdlKit::getImageSize(int image, int* width, int* height) {
  return images_.size(image, width, height);
}
int SdlKit::drawRotatedImage(int x, int y, double scale, double angle, int image,
                             int transparent) {
  return painter_.drawRotatedImage(x, y, scale, angle, image, transparent);
}
int SdlKit::drawRotatedImagePivot(int x, int y, int centerX, int centerY, double scaleX,
                                  double scaleY, double angle, int image, int transparent) {
  return painter_.drawRotatedImagePivot(x, y, centerX, centerY, scaleX, scaleY, angle, image,
                                        transparent);
}
int SdlKit::drawImageCorners(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                             int image, int transparent) {
  return painter_.drawImageCorners(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}
// A billboard is placed in 3D and faces the camera, so it goes to the scene rather than the
// painter even though it draws an image from the same table.
int SdlKit::drawBillboard(Vec3 position, float centerX, float centerY, float size, float angle,
                          int image, int transparent) {
  return scene_.drawBillboard(position, centerX, centerY, size, angle, image, transparent);
}
// Screen saves read the picture, so they go to the display, which owns the frame.
int SdlKit::saveScreenBmp(int left, int top, int right, int bottom, const char* sjisFileName) {
  return display_.saveScreenBmp(left, top, right, bottom, sjisFileName);
}

int SdlKit::createFont(const char* sjisFace, int size, int thickness, int fontType) {
  return fonts_.create(sjisFace, size, thickness, fontType);
}
// drawText is drawFontText with kDefaultFont, the font that start() readies through
// fonts_.defaultFont().
int SdlKit::drawText(int x, int y, Color color, const char* sjisFormat, const double* values,
                     int valueCount) {
  return painter_.drawFontText(x, y, color, kDefaultFont, sjisFormat, values, valueCount);
}
int SdlKit::drawFontText(int x, int y, Color color, int font, const char* sjisFormat,
                         const double* values, int valueCount) {
  return painter_.drawFontText(x, y, color, font, sjisFormat, values, valueCount);
}
// Width is measured by the painter with the same font and format arguments as drawFontText, so the
// measure matches what would be drawn.
int SdlKit::getTextWidth(int font, const char* sjisFormat, const double* values,
                         int valueCount) {
  return painter_.getTextWidth(font, sjisFormat, values, valueCount);
}

// Depth switches, clip range, camera, perspective and the 3D primitives all forward to scene_,
// which keeps them across frames.
int SdlKit::setDepthTest(int enabled) { return scene_.setDepthTest(enabled); }
int SdlKit::setDepthWrite(int enabled) { return scene_.setDepthWrite(enabled); }
int SdlKit::setClipRange(float nearClip, float farClip) {
  return scene_.setClipRange(nearClip, farClip);
}
int SdlKit::setCamera(Vec3 eye, Vec3 target) { return scene_.setCamera(eye, target); }
int SdlKit::setPerspective(float fieldOfView) { return scene_.setPerspective(fieldOfView); }
int SdlKit::drawLine3D(Vec3 start, Vec3 end, Color color) {
  return scene_.drawLine3D(start, end, color);
}
int SdlKit::drawSphere(Vec3 center, float radius, int divisions, Color diffuse, Color specular,
                       int fill) {
  return scene_.drawSphere(center, radius, divisions, diffuse, specular, fill);
}
int SdlKit::drawCapsule(Vec3 end1, Vec3 end2, float radius, int divisions, Color diffuse,
                        Color specular, int fill) {
  return scene_.drawCapsule(end1, end2, radius, divisions, diffuse, specular, fill);
}
int SdlKit::drawBox3D(Vec3 corner1, Vec3 corner2, Color diffuse, Color specular, int fill) {
  return scene_.drawBox3D(corner1, corner2, diffuse, specular, fill);
}
int SdlKit::drawCone(Vec3 apex, Vec3 baseCenter, float radius, int divisions, Color diffuse,
                     Color specular, int fill) {
  return scene_.drawCone(apex, baseCenter, radius, divisions, diffuse, specular, fill);
}

// Loading, placing and turning a model act on the model table's own records; only drawModel goes
// through the scene, which was built with that same table.
int SdlKit::loadModel(const char* sjisFileName) { return models_.load(sjisFileName); }
int SdlKit::setModelPosition(int model, Vec3 position) { return models_.place(model, position); }
int SdlKit::setModelRotation(int model, Vec3 rotation) { return models_.turn(model, rotation); }
int SdlKit::drawModel(int model) { return scene_.drawModel(model); }

}  // namespace orvo::sdl
