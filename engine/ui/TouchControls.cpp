/*
 * Turns presses and drags on on-screen controls into values on Input's virtual axes and buttons.
 * Components register their names on enable and drop them on disable, and the pointer handlers
 * write in between. Sticks with a fire button also share a list in the UI state, so a static query
 * can tell whether one is held and sticks on the same button can release it together. The touchpad
 * writes from its per-frame update as well, to stop or fade a movement.
 */
#include "engine/ui/TouchControls.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/io/Input.h"
#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

// ---- VirtualJoystick ----

bool VirtualJoystick::FireAndMoveHeld() {
  // The list can still hold a stick whose button has gone up but whose Update has not run yet, so
  // each entry is checked again.
  const std::vector<const VirtualJoystick*>& held = CurrentUi().heldFireSticks;
  return std::any_of(held.begin(), held.end(), [](const VirtualJoystick* s) { return !s->LetGoOfByItsButton(); });
}

bool VirtualJoystick::LetGoOfByItsButton() const {
  return held_ && !fireButton.empty() && !Input::GetButton(fireButton);
}

// Read in the frame its button went up, the flag is down already; the stick lets go here.
void VirtualJoystick::Update() {
  if (LetGoOfByItsButton()) Let();
}

void VirtualJoystick::OnEnable() {
  Input::RegisterVirtualAxis(axisX);
  Input::RegisterVirtualAxis(axisY);
  if (!fireButton.empty()) Input::RegisterVirtualButton(fireButton);
}

void VirtualJoystick::OnDisable() {
  // Letting go comes first, while the axis and button names are still registered to take the
  // zeroes and the release.
  Let();
  Input::UnregisterVirtualAxis(axisX);
  Input::UnregisterVirtualAxis(axisY);
  if (!fireButton.empty()) Input::UnregisterVirtualButton(fireButton);
}

void VirtualJoystick::Apply(Vector2 v) {
  value_ = v;
  Input::SetVirtualAxis(axisX, v.x);
  Input::SetVirtualAxis(axisY, v.y);
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
  // A press can arrive before Update has noticed the released button. Without this the stick would
  // still count as held and the next line would drop the press.
  if (LetGoOfByItsButton()) Let();
  if (held_) return;
  Ref<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
  const UiCamera* cam = canvas ? canvas->EventCamera() : nullptr;
  if (flexible || !Rect()) {
    // The press point becomes the centre, so a flexible stick starts at zero, while a fixed one
    // deflects at once when pressed off centre.
    origin_ = e.position;
  } else {
    auto c = Rect()->WorldCorners();
    origin_ = RectTransformUtility::WorldToScreenPoint(cam, (c[0] + c[2]) * 0.5f);
  }
  held_ = true;
  if (!fireButton.empty()) {
    Input::SetVirtualButton(fireButton, true);
    CurrentUi().heldFireSticks.push_back(this);
  }
  OnDrag(e);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
  if (!held_) return;
  Ref<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Screen pixels: radius 100 at scale 2 gives 200, so 50 pixels right reads 0.25 and 300 pixels
  // clamps to 1. Axes clamp separately, so a diagonal can reach (1, 1).
  float r = radius * scale;
  if (r <= 0) return;
  Vector2 d = (e.position - origin_) / r;
  Apply({Mathf::Clamp(d.x, -1.0f, 1.0f), Mathf::Clamp(d.y, -1.0f, 1.0f)});
}

void VirtualJoystick::OnPointerUp(PointerEventData&) { Let(); }

void VirtualJoystick::Let() {
  if (!held_) return;
  held_ = false;
  Apply({0, 0});
  if (!fireButton.empty()) {
    std::vector<const VirtualJoystick*>& sticks = CurrentUi().heldFireSticks;
    // This stick must leave the list before the search below, or it would find itself and the
    // button would stay down.
    sticks.erase(std::remove(sticks.begin(), sticks.end(), this), sticks.end());
    // Another stick on the same button still holds it.
    if (std::none_of(sticks.begin(), sticks.end(),
                     [this](const VirtualJoystick* s) { return s->fireButton == fireButton; }))
      Input::SetVirtualButton(fireButton, false);
  }
}

// ---- VirtualButton ----

void VirtualButton::OnEnable() { Input::RegisterVirtualButton(name); }
void VirtualButton::OnDisable() {
  held_ = false;
  Input::UnregisterVirtualButton(name);
}
void VirtualButton::OnPointerDown(PointerEventData&) {
  held_ = true;
  Input::SetVirtualButton(name, true);
}
void VirtualButton::OnPointerUp(PointerEventData&) {
  held_ = false;
  Input::SetVirtualButton(name, false);
}

// ---- Touchpad ----

void Touchpad::OnEnable() {
  Input::RegisterVirtualAxis(HorizontalAxisName);
  Input::RegisterVirtualAxis(VerticalAxisName);
}

void Touchpad::OnDisable() {
  _isCurrentlyTweaking = false;
  // Cleared so that an old movement does not go on fading after the pad is enabled again.
  horizontal_ = vertical_ = 0;
  Input::UnregisterVirtualAxis(HorizontalAxisName);
  Input::UnregisterVirtualAxis(VerticalAxisName);
}

void Touchpad::Write() {
  Input::SetVirtualAxis(HorizontalAxisName, horizontal_);
  Input::SetVirtualAxis(VerticalAxisName, vertical_);
}

void Touchpad::OnPointerDown(PointerEventData& e) {
  _isCurrentlyTweaking = true;
  OnDrag(e);
}

void Touchpad::OnDrag(PointerEventData& e) {
  Vector2 d = e.delta;
  Acceleration = Mathf::Clamp(d.Magnitude() * Time::DeltaTime(), AccelerationMin, AccelerationMax);
  float factor = PreserveInertia ? Acceleration : NormalScale;
  // An axis left out of the mask keeps its value. With inertia, 10 units in a 0.02 s frame give a
  // factor of 0.2 and, at sensitivity 1, a value of 2.
  if (ControlMoveAxis & Horizontal) horizontal_ = d.x * RotationSensitivity.x * factor;
  if (ControlMoveAxis & Vertical) vertical_ = d.y * RotationSensitivity.y * factor;
  _lastDragFrameNumber = Time::FrameCount();
  Write();
}

void Touchpad::OnPointerUp(PointerEventData&) {
  _isCurrentlyTweaking = false;
  if (!PreserveInertia) {
    horizontal_ = vertical_ = 0;
    Write();
  }
}

void Touchpad::Update() {
  // After a last drag in frame 10, frames 11 and 12 keep the value and frame 13 zeroes it. A press
  // notes its frame through OnDrag, so it never starts out stale.
  if (_isCurrentlyTweaking && _lastDragFrameNumber < Time::FrameCount() - 2) {
    horizontal_ = vertical_ = 0;
    Write();
  }
  if (PreserveInertia && !_isCurrentlyTweaking) {
    // Friction 15 over 0.02 s gives 0.3, taking a value of 2 to 1.4. The lower clamp keeps a
    // friction of 0 from holding the movement forever.
    float t = Mathf::Clamp(Friction, 1.0f, 50.0f) * Time::DeltaTime();
    horizontal_ = Mathf::Lerp(horizontal_, 0, t);
    vertical_ = Mathf::Lerp(vertical_, 0, t);
    Write();
  }
}
