#pragma once
// The power popup: the map asks for more power than the equipped machine gun, bazooka or turret
// gives. It shows a row for each item that is too weak, and offers the arsenal at the first weak
// item or a battle with the gear as it is. Main loop only.
#include <array>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Text;

class SocketO_LPopupPower : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupPower
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupPowerRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupPower : public VMF_UIComponent {
 public:
  // Rows and powers in this order.
  enum Item : size_t { kMachineGun = 0, kBazooka = 1, kTurret = 2 };

  Ref<GameObject> machinePowerOject, bzkPowerOject, turretPowerOject;
  Ref<Text> currentMPowerTxt, requireMPowerTxt;
  Ref<Text> currentBPowerTxt, requireBPowerTxt;
  Ref<Text> currentTPowerTxt, requireTPowerTxt;
  Ref<Button> goArsenalBtn, playBtn, DimButton;
  Ref<SocketO_LPopupPower> SocketO = New<SocketO_LPopupPower>();
  PowerRequireData powerRequireData;
  std::array<float, 3> currentPower{}, requirePower{};

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void OnInit(PowerRequireData request);
  void GoArsenalClicked();
  void PlayClicked();
  void DimClicked();

  // A power text as a number: 0 when it is not one.
  static float ParsePower(const Str& text);
  bool Weak(Item item) const { return currentPower[item] < requirePower[item]; }
};

class E_LPopupPower : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupPower> C_LPopupPower;
  // The template sets the reference; linking has nothing to fetch.
  void SocketLink() override {}
  static void RegisterTemplate();
};
