#pragma once
// The orbit cameras' drag and zoom state, shared by both kinds of camera
// (orbit_camera.h): zero at start, never reset as a whole.

namespace orvo {

struct OrbitState {
  // Drag speeds in half-degrees per call, and their running sums: the angles
  // in degrees are the sums divided by 2. The yaw is unbounded; the pitch sum
  // is held at +-180 while the pitch is clamped at a quarter turn.
  double yawSpeed = 0.0;
  double pitchSpeed = 0.0;
  double yawSum = 0.0;
  double pitchSum = 0.0;
  // Mouse position of the latest call and of the call before, in pixels.
  double mouseNowX = 0.0, mouseNowY = 0.0;
  double mousePrevX = 0.0, mousePrevY = 0.0;
  // The latest position again; the drag movement is taken from it.
  double dragX = 0.0, dragY = 0.0;
  // Zoom speed in notches per call, and the zoom camera's distance, which is
  // never below 0.0 after a call.
  double wheelSpeed = 0.0;
  double zoomDistance = 0.0;
  // 0 until the zoom camera first takes its start distance.
  int zoomReady = 0;
};

}  // namespace orvo
