/*
 * Passes touch input and feel settings to the touch-pad control. Pointer events come in two ways,
 * as messages through the sockets or from touch areas the helper has connected, and both end in
 * the same three pointer methods. The settings are read once in Start and then follow the Config
 * events while the component is enabled. The camera part works apart from the pad: at each message
 * it reads the touch axis and turns its origin object.
 */
#include "battle/player/UITouchPad.h"

#include "config/helper/Config.h"
#include "engine/io/Input.h"

using VelmorFW::EventDriven::Bind;

// Looks the control up on first use and keeps it, so the order of Start and the first event does
// not matter. The result is null when the object has no Touchpad, so callers test it.
Touchpad* UITouchPad::Pad() {
  if (!touchpad) touchpad = GetComponent<Touchpad>();
  return touchpad.Get();
}

void UITouchPad::Awake() {
  SocketO_Drag.Register(Bind<&UITouchPad::Drag>(this));
  SocketO_PointerDown.Register(Bind<&UITouchPad::PointerDown>(this));
  SocketO_PointerUp.Register(Bind<&UITouchPad::PointerUp>(this));
}

void UITouchPad::Start() {
  Touchpad* pad = Pad();
  if (!pad) return;
  pad->PreserveInertia = Config::GetToggleAdvanceSetting(false);
  pad->Friction = Config::GetFriction(15);
  pad->AccelerationMin = Config::GetAccelerationMin(0.04f);
  pad->AccelerationMax = Config::GetAccelerationMax(0.4f);
}

void UITouchPad::OnEnable() {
  Config::OnFrictionChange.AddListener(Bind<&UITouchPad::FrictionChanged>(this));
  Config::OnAccelerationMinChange.AddListener(Bind<&UITouchPad::AccelerationMinChanged>(this));
  Config::OnAccelerationMaxChange.AddListener(Bind<&UITouchPad::AccelerationMaxChanged>(this));
  Config::OnAdvanceSettingChange.AddListener(Bind<&UITouchPad::AdvanceSettingChanged>(this));
}

void UITouchPad::OnDisable() {
  // Each listener is named by the same method and object as in OnEnable; a listener added there
  // needs its removal here.
  Config::OnFrictionChange.RemoveListener(Bind<&UITouchPad::FrictionChanged>(this));
  Config::OnAccelerationMinChange.RemoveListener(Bind<&UITouchPad::AccelerationMinChanged>(this));
  Config::OnAccelerationMaxChange.RemoveListener(Bind<&UITouchPad::AccelerationMaxChanged>(this));
  Config::OnAdvanceSettingChange.RemoveListener(Bind<&UITouchPad::AdvanceSettingChanged>(this));
}

void UITouchPad::OnDestroy() {
  // The sockets stay registered from Awake until here, so disabling the component drops the
  // settings listeners but not the pointer messages.
  SocketO_Drag.UnRegister();
  SocketO_PointerDown.UnRegister();
  SocketO_PointerUp.UnRegister();
}

void UITouchPad::Drag(PointerEventData& e) {
  if (Touchpad* pad = Pad()) pad->OnDrag(e);
}
void UITouchPad::PointerDown(PointerEventData& e) {
  if (Touchpad* pad = Pad()) pad->OnPointerDown(e);
}
void UITouchPad::PointerUp(PointerEventData& e) {
  if (Touchpad* pad = Pad()) pad->OnPointerUp(e);
}

void UITouchPad::FrictionChanged(float value) {
  if (Touchpad* pad = Pad()) pad->Friction = value;
}
void UITouchPad::AccelerationMinChanged(float value) {
  if (Touchpad* pad = Pad()) pad->AccelerationMin = value;
}
void UITouchPad::AccelerationMaxChanged(float value) {
  if (Touchpad* pad = Pad()) pad->AccelerationMax = value;
}
void UITouchPad::AdvanceSettingChanged(bool on) {
  if (Touchpad* pad = Pad()) pad->PreserveInertia = on;
}

void UITouchPadHelper::Awake() {
  if (!UITouchPad) return;
  using Pointer = UiCall<PointerEventData&>;
  for (const Ref<EventTrigger>& area : touchSystems) {
    // A missing area ends the connecting; the areas before it stay connected.
    if (!area) return;
    // Before "::" the name UITouchPad means the class, while alone it means the member of the same
    // name, the pad that receives the event.
    area->On(EventTriggerType::PointerDown).AddListener(Pointer::Bind<&UITouchPad::PointerDown>(UITouchPad));
    area->On(EventTriggerType::PointerUp).AddListener(Pointer::Bind<&UITouchPad::PointerUp>(UITouchPad));
    area->On(EventTriggerType::Drag).AddListener(Pointer::Bind<&UITouchPad::Drag>(UITouchPad));
  }
}

void RotateCamera::OnEnable() { SocketO_RotaionMax.Register(Bind<&RotateCamera::RotaionMax>(this)); }

void RotateCamera::OnDisable() { SocketO_RotaionMax.UnRegister(); }

void RotateCamera::RotaionMax() {
  horizontalMovement = Input::GetAxis("Touch X");
  // Scaled by frame time, so the turn does not depend on the frame rate: axis 0.5, a frame of 0.02
  // and speed 100 give an angle of 1.
  if (OriginTransform) OriginTransform->Rotate(Vector3::Up(), horizontalMovement * Time::DeltaTime() * RotationSpeed);
}
