#pragma once
// Small companions of the settings' controls: the battle controls' auto-fire switch with its
// stored state and stored layout, a toggle's bold label and its on/off graphics, a colour
// palette, and the frame-rate record.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// The auto-fire switch of the battle controls. The server's auto-attack state decides whether the
// switch is offered at all; while offered, its state and its place come from the stored
// preferences, and turning it on hides the manual fire buttons (fire assist does the shooting).
class SwitchToggleContronller : public UiBehaviour {
 public:
  Ref<Toggle> toggleAutoFire;
  Ref<GameObject> SwitchOn, SwitchOff;
  Ref<Image> imageSlider;  // the knob
  std::vector<Ref<RectTransform>> firingButton;
  Ref<RectTransform> parrentRect;  // the control whose stored layout is applied

  // By the auto-attack state: 2 hides the switch for good; 3 and 4 offer it (stored on for 3, off
  // for 4, the first time); anything else leaves it.
  void TurnOnAutoFireByType();
  // The stored layout and state applied again (on start and when the layout editor saved).
  void OnFlexibleChange();
  // Stored position (0), scale (1) and opacity (2), by the keys' positions; a position that reads
  // as (1, 1) is never applied.
  static void GetItemUIFromSaved(const Ref<RectTransform>& rect, const std::vector<std::string_view>& prefKeys);
  void HandleSwitchAutoState(bool isOn, bool isSaveState);
  // The knob slides over 0.15 s, then the state is applied and stored.
  void OnClickToggle(bool isOn);
  // Two blank-separated numbers: a part with a point in the invariant culture, any other in the
  // current one; (1, 1) when unreadable.
  static Vector2 DeserializeVector2(std::string_view aData);

  // The knob's x for on and off.
  static constexpr float kKnobX = 38.5f;
  static constexpr float kKnobSeconds = 0.15f;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void Listen(bool listen);
  void KnobArrived();
  bool listening_ = false;
  bool pendingOn_ = false;
};

// Bolds the first text under its object while its toggle is on.
class ToggleHelper : public UiBehaviour {
 public:
  void OnValueChanged(bool on);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<Toggle> listened_;
};

// Shows `myTxt1` while its toggle is off and `myTxt2` while it is on, from its first frame.
class ToggleHelper2 : public UiBehaviour {
 public:
  Ref<Toggle> myToggle;
  Ref<Graphic> myTxt1, myTxt2;
  void HandleMyToggleChanged(bool on);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

// A palette: the mail rows colour their titles with entry 0 (active or unread) and entry 1.
class BackgroundColors : public Component {
 public:
  std::vector<Color> htmlColor;
};

struct UpdateSetting {
  int32_t interval = 0;
  int32_t fps = 0;
};
