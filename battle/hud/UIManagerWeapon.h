#pragma once
// The battle screen's bar of the main mode's secondary weapons (the rocket launchers beside the
// position's machine gun): the item of the weapon in hand and a pop-up list of three slots to pick
// another from. It keeps every weapon's rounds from the player's inventory and asks the rig to
// change weapon. A click on the current item switches to the next weapon; holding it opens the
// list for a while. When the local player stands up the bar links itself to the rig (the rounds,
// the change requests and their condition) and to the controls and the crosshair (the aim reset,
// the weapon change, the thermal switch and the controls' bar button). Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "battle/hud/UIWeaponItem.h"
#include "battle/player/HudRig.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ConditionMessage.h"

class UIControl;
class UIDynamicCrosshair;

class UIManagerWeapon : public Component, public BattleMessageKinds {
 public:
  using WeaponAmmo = UIBattle::WeaponAmmo;
  using UIWeaponItem = UIBattle::UIWeaponItem;

  Ref<UIWeaponItem> UICurrentWeapon;
  Ref<GameObject> contentObj;
  // Either none or three.
  std::vector<Ref<UIWeaponItem>> UIWeapons;
  Map<int32_t, Ref<WeaponAmmo>> WeaponAmmos = NewMap<int32_t, Ref<WeaponAmmo>>();
  int32_t selectWeaponId = 0;
  bool IsBeginDrag = false;
  float durationThreshold = 1;
  float durationDisable = 3;
  bool isPointerDown = false, longPressTriggered = false;
  float timePressStarted = 0;

  Call<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;
  Call<> SocketO_ShowManagerWeapon;
  Call<> SocketO_SetWeaponClicked;
  Void<int32_t> SocketO_ChangeWeapon;
  Void<> SocketO_ChangeWeaponClicked;
  Void<bool> SocketO_SetAimClicked;
  VelmorFW::EventDriven::TED_ConditionMessage SocketO_ConditionChangeWeapon;
  // For the controls' thermal switch; the bar itself never publishes it.
  Void<bool> SocketO_ThermalClicked;

  UIManagerWeapon() = default;
  UIManagerWeapon(const UIManagerWeapon&) = delete;

  void HandleWeaponAmmoChange(int32_t weaponId, int32_t currentAmmo, int32_t amountAmmo, bool reload);
  // Shows the bar when hidden, hides it when shown.
  void HandleManagerWeaponChange();
  // Draws the current item and the three slots for the weapon `wId`.
  void ChangeWeapon(int32_t wId);
  void OnClick();
  void OnLongPress(bool value);
  // Attaches click and long press (or press and drag) to the current item.
  void HandleClickSwitchWeapon();
  void HandleDragSwitchWeapon();
  bool ListShown() const { return contentObj && contentObj->ActiveSelf(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The press and release of one slot: the press picks the slot's weapon, the release hides the
  // list. The bar owns them; the slots' triggers hold them weakly.
  struct SlotAction {
    UIManagerWeapon* bar = nullptr;
    int32_t weaponId = 0;
    void Press(PointerEventData&) { bar->PickWeapon(weaponId); }
    void Release(PointerEventData&) { bar->OnLongPress(false); }
  };
  void PickWeapon(int32_t weaponId);
  Routine DelayChangeWeapon();
  // Click and long press on the current item.
  void ClickDown(PointerEventData&);
  void ClickUp(PointerEventData&);
  // Press and drag on the current item.
  void DragDown(PointerEventData&);
  void DragBegin(PointerEventData&);
  void DragUp(PointerEventData&);

  void OnLocalSpawn(Ref<Transform> player);
  void LinkRig(bool on);

  std::vector<std::shared_ptr<SlotAction>> slotActions_;
  HudRig rig_;
  bool rigLinked_ = false, spawnLinked_ = false, registered_ = false;
};
