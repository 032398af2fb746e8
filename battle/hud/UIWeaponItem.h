#pragma once
// One slot of the battle screen's weapon bar: the weapon's icon, its rounds (loaded, and the
// reserve after a "/" when the slot shows it), a highlight on the equipped weapon, an
// out-of-ammunition look, the press and release actions that switch weapons, and on a rocket
// slot a button that chooses whether rockets follow their target (a stored setting). Main loop
// only.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"

namespace UIBattle {

// The rounds the bar knows of a weapon.
class WeaponAmmo {
 public:
  WeaponAmmo() = default;
  WeaponAmmo(int32_t currentAmmo, int32_t ammo) : CurrentAmmo(currentAmmo), Ammo(ammo) {}
  int32_t CurrentAmmo = 0;  // in the magazine
  int32_t Ammo = 0;         // in reserve
};

class UIWeaponItem : public Component {
 public:
  // What a press or a release on the slot runs; an empty action is none.
  using Action = UiCall<PointerEventData&>;

  Ref<Image> iconImg, iconImg1;
  Ref<Text> ammoTxt, nameWeaponTxt;
  Ref<GameObject> highlightObj;
  Ref<Image> outOfAmmoImg;
  // [0] normal, [1] out of ammunition.
  std::vector<Color> colors;
  // Rocket slot icons: [0] rockets follow, [1] rockets fly straight; the fire pictures alike.
  std::vector<Ref<UiSprite>> sources;
  Ref<Image> fireActiveImg, fireLoadingImg;
  std::vector<Ref<UiSprite>> sourceFires;
  bool showAmmo = true;
  Ref<EventTrigger> myEventTrigger;
  Ref<Button> changeRocketBtn;
  int32_t weaponId = 0;  // 0: an empty slot
  bool isFollowRocket = true;

  UIWeaponItem() = default;
  UIWeaponItem(const UIWeaponItem&) = delete;

  void SetData(int32_t weaponId, const Ref<WeaponAmmo>& weaponAmmo, const Action& enterAction, const Action& exitAction,
               bool forceEnable, bool equip);
  // Ignored by a slot that holds another weapon (an empty slot takes any).
  void UpdateData(int32_t weaponId, const Ref<WeaponAmmo>& weaponAmmo, bool forceEnable);
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  // The trigger's entries become press -> enter and release -> exit; nothing without either.
  void HandleClickSwitchWeapon(const Action& enterAction, const Action& exitAction);
  // Adds pointer entered -> enter and pointer left -> exit.
  void HandleDragSwitchWeapon(const Action& enterAction, const Action& exitAction);
  void ChangeRocketBtnClicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool rocketListening_ = false;
};

}  // namespace UIBattle
