#pragma once
// The layout editor of the battle controls: the normal fire buttons or the joystick controls, the
// twelve laid-out controls read from and saved to the stored preferences (a position, a scale and
// an alpha key each), from which the battle HUD places its controls, and closing, which asks
// first when there are unsaved changes.
#include <array>
#include <string_view>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class RectTransform;
class Toggle;

class SocketO_LCustomControll : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LCustomControll
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LCustomControllRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LCustomControl : public VMF_UIComponent {
 public:
  Ref<SocketO_LCustomControll> SocketO = New<SocketO_LCustomControll>();
  Ref<Button> CloseBtn, saveButton;
  Ref<RectTransform> zooms, zoomXs, fireControls, fire2Controls, fire3Controls, joystick1, joystick2,
      fireRocketControls, reloadWeapon, changeWeapon, SwitchButton, autoAttackButtonRect;
  Ref<Toggle> normalControlTgl, joystickControlTgl;
  // [0] the left-handed group of controls, [1] the right-handed one; one is shown.
  std::array<Ref<GameObject>, 2> ControllGroups;
  // Where the second fire button goes on each side when it shows again.
  Vector2 fire2ControlLeftPosition{150, 95.77f}, fire2ControlRighPosition{1667, 87};

  // The text a position or scale is stored as ("x y" in the current culture), and what a stored
  // text reads as: (1, 1) for anything unreadable.
  static std::string WritePair(Vector2 value);
  static Vector2 ReadPair(std::string_view text);

  void OnComponentAwake() override {}
  void SocketLink() override;
  // Reads the stored layout; nothing is changed yet.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  bool Edited() const;
  void MarkEdit();
  // Joystick mode shows the two joysticks and hides the fire buttons; normal mode the reverse.
  void ApplyControlMode(bool joystick);
  void OnNormalToggle(bool on);
  void OnJoystickToggle(bool on);
  // Stores the layout and the mode, tells the battle HUD, and shows the loading layer for half a
  // second of real time.
  void SaveClicked();
  // Closes at once without changes; otherwise asks whether to save first.
  void CloseClicked();

 private:
  struct Control {
    Ref<RectTransform> C_LCustomControl::*rect;
    const char* position;
    const char* scale;
    const char* alpha;
  };
  static const std::array<Control, 12>& Controls();
  bool LeftShown() const;
  bool AutoAttackAllowed() const;
  void SetSaveEnabled(bool enabled);
  void SaveLayout();
  void SaveAndClose();
  void Close();
  Routine ShowSaving();
  bool linked_ = false;
};

class E_LCustomControl : public E_VMF_UI_Layer {
 public:
  Ref<::C_LCustomControl> C_LCustomControl;
  void SocketLink() override;
  static void RegisterTemplate();
};
