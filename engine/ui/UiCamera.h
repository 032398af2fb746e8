#pragma once
// What the toolkit needs of a camera for camera-space and world-space canvases: screen and world
// conversions, the ray through a screen point, and the clip and display settings. The engine's
// camera implements it; a screen-space overlay canvas needs none.
#include "engine/math/Math.h"

struct UiRay {
  Vector3 origin;
  Vector3 direction;  // unit length
};

class UiCamera {
 public:
  virtual ~UiCamera() = default;
  // Screen pixels (x, y) and the distance in front of the camera (z).
  virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
  virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
  // 0..1 over the camera's pixel rectangle.
  virtual Vector2 ScreenToViewportPoint(Vector2 screen) const = 0;
  virtual UiRay ScreenPointToRay(Vector2 screen) const = 0;
  virtual Vector3 CameraPosition() const = 0;
  virtual Quaternion CameraRotation() const = 0;
  virtual float FarClipPlane() const = 0;
  virtual int TargetDisplay() const { return 0; }
};
