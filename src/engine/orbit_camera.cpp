#include "engine/orbit_camera.h"

#include <cmath>

#include "engine/engine_pi.h"

namespace orvo {
namespace {

// Half of the engine's pi: the pitch stops a quarter turn up or down.
constexpr double kPitchLimit = kPi / 2.0;

constexpr int kLeftButton = 1;

// Shift-JIS overlay lines: "カメラ座標：(%.2f,%.2f) ターゲットとカメラとの距離：%.2f"
// and "角度1：%.2f° 角度2：%.2f°". Written by the engine, so their conversions
// are known: three and two doubles.
constexpr const char kOverlayPosition[] =
    "\x83\x4a\x83\x81\x83\x89\x8d\xc0\x95\x57\x81\x46(%.2f,%.2f) "
    "\x83\x5e\x81\x5b\x83\x51\x83\x62\x83\x67\x82\xc6\x83\x4a\x83\x81\x83\x89\x82\xc6\x82\xcc"
    "\x8b\x97\x97\xa3\x81\x46%.2f";
constexpr const char kOverlayAngles[] =
    "\x8a\x70\x93\x78"
    "1"
    "\x81\x46%.2f\x81\x8b \x8a\x70\x93\x78"
    "2"
    "\x81\x46%.2f\x81\x8b";

// Steps shared by both cameras: the mouse reading of this call.
void readMouse(Kit& kit, OrbitState& s) {
  s.mousePrevX = s.mouseNowX;
  s.mousePrevY = s.mouseNowY;
  int mx = 0;
  int my = 0;
  kit.getMousePosition(&mx, &my);
  s.mouseNowX = mx;
  s.mouseNowY = my;
  s.dragX = s.mouseNowX;
  s.dragY = s.mouseNowY;
}

struct CameraPlacement {
  double eyeX, eyeY, eyeZ;
  double pitch, yaw;  // radians, the pitch after its clamp
};

// The drag, the angles and the camera call, at distance d.
CameraPlacement turnAndPlace(Kit& kit, OrbitState& s, Vec3 target, double d) {
  if (kit.mouseButtons() & kLeftButton) {
    s.yawSpeed = (s.dragX - s.mousePrevX) / 9.0 + s.yawSpeed;
    s.pitchSpeed = (s.dragY - s.mousePrevY) / 9.0 + s.pitchSpeed;
  }
  s.yawSpeed = s.yawSpeed * 0.9;
  s.pitchSpeed = s.pitchSpeed * 0.9;
  s.yawSum = s.yawSum + s.yawSpeed;
  s.pitchSum = s.pitchSum + s.pitchSpeed;

  double pitch = s.pitchSum / 2.0 * kPi / 180.0;
  const double yaw = s.yawSum / 2.0 * kPi / 180.0;
  if (pitch > kPitchLimit) {
    pitch = kPitchLimit;
    s.pitchSum = 180.0;
  }
  if (pitch < -kPitchLimit) {
    pitch = -kPitchLimit;
    s.pitchSum = -180.0;
  }

  const double h = std::cos(pitch) * d;
  CameraPlacement p;
  p.eyeX = static_cast<double>(target.x) + std::sin(yaw) * h;
  p.eyeY = static_cast<double>(target.y) + std::sin(pitch) * d;
  p.eyeZ = static_cast<double>(target.z) + std::cos(yaw) * h;
  p.pitch = pitch;
  p.yaw = yaw;
  const Vec3 eye{static_cast<float>(p.eyeX), static_cast<float>(p.eyeY),
                 static_cast<float>(p.eyeZ)};
  kit.setCamera(eye, target);
  return p;
}

double toDegrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void orbitCamera(Kit& kit, OrbitState& state, Vec3 target, double distance) {
  readMouse(kit, state);
  turnAndPlace(kit, state, target, distance);
}

void orbitZoomCamera(Kit& kit, OrbitState& state, Vec3 target, double startDistance, int reset,
                     double zoomGain, int overlay, int font) {
  OrbitState& s = state;
  if (reset == 1 || s.zoomReady == 0) {
    s.zoomDistance = startDistance;
    s.zoomReady = 1;
  }
  readMouse(kit, s);

  // Reading clears the kit's count: within a frame the first reader (this or
  // the wheel built-in) gets the notches.
  const double notches = kit.readWheel(1);
  s.wheelSpeed = notches / 9.0 + s.wheelSpeed;
  s.wheelSpeed = s.wheelSpeed * 0.9;
  s.zoomDistance = s.zoomDistance - s.wheelSpeed * zoomGain;
  // Written so that a distance that is no number (a start distance or gain
  // from a store file, say) also becomes 0.0, rather than taking the camera
  // and every later zoom with it.
  if (!(s.zoomDistance >= 0.0)) s.zoomDistance = 0.0;

  const CameraPlacement p = turnAndPlace(kit, s, target, s.zoomDistance);
  if (overlay != 1) return;

  const double position[3] = {p.eyeX, p.eyeY, s.zoomDistance};
  kit.drawFontText(20, 0, kit.packColor(255, 255, 255), font, kOverlayPosition, position, 3);
  const double angles[2] = {toDegrees(p.pitch), toDegrees(p.yaw)};
  kit.drawFontText(20, 30, kit.packColor(255, 255, 255), font, kOverlayAngles, angles, 2);
}

}  // namespace orvo
