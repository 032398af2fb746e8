#pragma once
// On-screen touch controls that feed the virtual axes and buttons of Input.
#include <cstdint>
#include <string>

#include "engine/ui/EventSystem.h"

// A stick: the drag from its centre (or, when flexible, from where the finger went down) over
// `radius` canvas units, each axis clamped to -1..1 and back to 0 on release. A stick with a fire
// button holds that button while pressed, and while held it raises the fire-and-move flag. Its
// hold goes with its button: whatever releases the button (the game letting go of fire after an
// advert took the finger away) releases the stick, its axes and the flag too.
class VirtualJoystick : public UiBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  float radius = 100;
  std::string axisX = "Horizontal";
  std::string axisY = "Vertical";
  bool flexible = false;
  std::string fireButton;  // empty: none

  Vector2 Value() const { return value_; }
  bool Held() const { return held_; }
  // A stick with a fire button is held somewhere, its button still down.
  static bool FireAndMoveHeld();

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply(Vector2 value);
  void Let();
  // Held, with a fire button that something else has released.
  bool LetGoOfByItsButton() const;
  Vector2 origin_, value_;
  bool held_ = false;
};

// A button held while a finger is on it.
class VirtualButton : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::string name = "Fire";
  bool Held() const { return held_; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool held_ = false;
};

// The view touch pad: drags become two virtual axes.
//   press: a finger is down, then the press is handled as a drag;
//   drag (movement d since the last event): Acceleration = clamp(|d| x frame time, AccelerationMin,
//     AccelerationMax); factor = Acceleration with PreserveInertia, else NormalScale; each driven
//     axis = d x RotationSensitivity x factor; the frame is noted;
//   release: no finger down; without PreserveInertia both axes 0 at once;
//   every frame: a finger down with no drag for more than two frames zeroes both; with
//     PreserveInertia and no finger down each axis = Lerp(value, 0, clamp(Friction, 1, 50) x frame time).
// Enabled, it registers its two axes; disabled, it removes them.
class Touchpad : public UiBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  enum AxisOption : uint8_t { Horizontal = 1, Vertical = 2, Both = 3 };

  std::string HorizontalAxisName = "Touch X";
  std::string VerticalAxisName = "Touch Y";
  bool PreserveInertia = false;
  float Friction = 15;
  float AccelerationMin = 0.04f;
  float AccelerationMax = 0.4f;
  float Acceleration = 0;
  float NormalScale = 1;
  Vector2 RotationSensitivity{1, 1};
  uint8_t ControlMoveAxis = Both;
  int _lastDragFrameNumber = 0;
  bool _isCurrentlyTweaking = false;

  float HorizontalValue() const { return horizontal_; }
  float VerticalValue() const { return vertical_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Write();
  float horizontal_ = 0, vertical_ = 0;
};
