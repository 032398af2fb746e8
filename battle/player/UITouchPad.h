#pragma once
// The view touch pad of the battle screen. `UITouchPad` feeds the touch-pad control on its object
// (which turns drags into the "Touch X" and "Touch Y" axes the view rotation reads) and keeps the
// control's feel settings equal to the stored ones, also while the settings screen changes them.
// `UITouchPadHelper` connects several touch areas to one pad. `RotateCamera` turns an origin
// object about its up axis with the horizontal touch axis.
#include <vector>

#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchControls.h"

class UITouchPad : public Component, public BattleMessageKinds {
 public:
  UITouchPad() = default;
  UITouchPad(const UITouchPad&) : Component() {}

  Ref<Touchpad> touchpad;
  Call<PointerEventData&> SocketO_Drag;
  Call<PointerEventData&> SocketO_PointerDown;
  Call<PointerEventData&> SocketO_PointerUp;

  void Drag(PointerEventData& e);
  void PointerDown(PointerEventData& e);
  void PointerUp(PointerEventData& e);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FrictionChanged(float value);
  void AccelerationMinChanged(float value);
  void AccelerationMaxChanged(float value);
  void AdvanceSettingChanged(bool on);
  // The control on this object, taken on the first frame (or at the first event before that).
  Touchpad* Pad();
};

// A touch area's press, release and drag reach the pad. The areas are event triggers.
class UITouchPadHelper : public Component {
 public:
  std::vector<Ref<EventTrigger>> touchSystems;
  Ref<::UITouchPad> UITouchPad;

 protected:
  void Awake() override;
};

class RotateCamera : public Component, public BattleMessageKinds {
 public:
  float RotationSpeed = 100;
  Ref<Transform> OriginTransform;
  float horizontalMovement = 0;
  Call<> SocketO_RotaionMax;

  RotateCamera() = default;
  RotateCamera(const RotateCamera& other)
      : Component(other), RotationSpeed(other.RotationSpeed), OriginTransform(other.OriginTransform) {}

  void RotaionMax();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
