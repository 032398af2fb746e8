#pragma once
// The layout editor of the battle controls: the normal fire buttons or the joystick controls, the
// twelve laid-out controls read from and saved to the stored preferences (a position, a scale and
// an alpha key each), from which the battle HUD places its controls; a pressed control is selected
// and its alpha and scale follow the two sliders, a dragged control moves; the left-handed and
// right-handed default layouts and a reset to the shown one; closing asks first when there are
// unsaved changes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/EventSystem.h"

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
class UIWindowBase;
class UIWindowBaseV2;

class SocketO_LCustomControll : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LCustomControll
#define SHOREHOLD_UI_ROWS "ui/screens/settings/SocketO_LCustomControllRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LCustomControl : public VMF_UIComponent, public IPointerDownHandler {
 public:
  Ref<SocketO_LCustomControll> SocketO = New<SocketO_LCustomControll>();
  Ref<Button> CloseBtn, saveButton;
  Ref<RectTransform> zooms, zoomXs, fireControls, fire2Controls, fire3Controls, joystick1, joystick2,
      fireRocketControls, reloadWeapon, changeWeapon, SwitchButton, autoAttackButtonRect;
  // The draggable controls.
  std::vector<Ref<UIWindowBase>> eidts;
  std::vector<Ref<UIWindowBaseV2>> controls;
  Ref<Toggle> normalControlTgl, joystickControlTgl;
  Ref<Button> defaultLeftButton, defaultRightButton;
  // Save and Reset show whether they may be pressed: their image and text take the enabled or
  // the disabled colour, and Reset's border shows only while it is enabled.
  Ref<Image> saveImage, resetImage;
  Ref<Text> saveButtonText, resetButtonText;
  Color saveImageActiveColor = Color::White(), saveImageDeactiveColor{0.5f, 0.5f, 0.5f, 1},
        saveButtonTextActiveColor = Color::White(), saveButtonTextDeactiveColor{0.5f, 0.5f, 0.5f, 1};
  Ref<Button> resetButton;
  Color resetImageActiveColor = Color::White(), resetImageDeactiveColor{0.5f, 0.5f, 0.5f, 1},
        resetButtonTextActiveColor = Color::White(), resetButtonTextDeactiveColor{0.5f, 0.5f, 0.5f, 1};
  Ref<GameObject> resetButtonBoder;
  // The selected control's alpha and scale, and the rows that show them.
  Ref<Slider> alphaSlider, scaleSlider;
  Ref<GameObject> alphaSliderObj, scaleSliderObj;
  // [0] the left-handed group of controls, [1] the right-handed one; one is shown.
  std::array<Ref<GameObject>, 2> ControllGroups;
  // Where the second fire button goes on each side when it shows again.
  Vector2 fire2ControlLeftPosition{150, 95.77f}, fire2ControlRighPosition{1667, 87};
  // The tint of the selected control's pictures.
  Color selectColor{1, 0.8f, 0.2f, 1};
  Ref<Text> androidVersionCode;
  // The object name of the selected control; empty until a press.
  std::string currentItemName;

  // The text a position or scale is stored as ("x y", with a decimal point in every culture), and
  // what a stored text reads as: a part with a point in the invariant culture, any other part in
  // the current one (layouts stored before in a comma culture still read); (1, 1) for anything
  // unreadable.
  static std::string WritePair(Vector2 value);
  static Vector2 ReadPair(std::string_view text);

  // The version label.
  void OnComponentAwake() override;
  void SocketLink() override;
  // Reads the stored layout; nothing is changed yet.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  bool Edited() const;
  bool ResetEnabled() const;
  // Enables Save and Reset.
  void MarkEdit();
  // A press selects the control under it (the "Background" object hides the slider rows).
  void OnPointerDown(PointerEventData& e) override;
  void SelectItem(const std::string& name);
  void OnAlphaChanged(float value);
  void OnScaleChanged(float value);
  void OnBeginDrag();
  // The left-handed or right-handed default layout, each only while the other side is shown;
  // Reset puts the shown side's default back.
  void DefaultLeftClicked();
  void DefaultRightClicked();
  void ResetClicked();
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
  void SetResetEnabled(bool enabled);
  bool AllAtDefault(bool left) const;
  // Puts the side's default layout in place; whether the controls were all at it is tested
  // before the move when `testBefore`, else after.
  void ApplyDefault(bool left, bool testBefore);
  // The first control of either array with this name (in `controls` only an active one).
  Ref<RectTransform> NamedControl(const std::string& name) const;
  void Highlight(GameObject& control, bool selected) const;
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
