/*
 * Fills and refreshes one weapon slot. SetData gives the slot a weapon, then runs UpdateData for
 * the rounds, colours and trigger and HandleClickSwitchWeapon for the actions; UpdateData can
 * later run alone as the rounds change. The rocket button works apart from this: Start hooks it, a
 * click flips the stored setting and swaps the pictures, and OnDestroy unhooks it.
 */
#include "battle/hud/UIWeaponItem.h"

#include <string>

#include "battle/player/UIItemLoading.h"
#include "config/helper/Config.h"
#include "services/download/AssetsManager.h"

namespace UIBattle {

void UIWeaponItem::Start() {
  isFollowRocket = Config::ToggleFollowRocket;
  if (changeRocketBtn) {
    changeRocketBtn->onClick.AddListener(
        UiCall<>::Bind<&UIWeaponItem::ChangeRocketBtnClicked>(GetComponent<UIWeaponItem>()));
    rocketListening_ = true;
  }
}

void UIWeaponItem::OnDestroy() {
  // Bind builds a new call here, so removal relies on it matching the one added in Start; the flag
  // skips this when Start added none.
  if (rocketListening_ && changeRocketBtn)
    changeRocketBtn->onClick.RemoveListener(
        UiCall<>::Bind<&UIWeaponItem::ChangeRocketBtnClicked>(GetComponent<UIWeaponItem>()));
  rocketListening_ = false;
}

void UIWeaponItem::ChangeRocketBtnClicked() {
  isFollowRocket = !isFollowRocket;
  Config::SetToggleFollowRocket(isFollowRocket);
  const size_t index = isFollowRocket ? 0 : 1;
  if (sources.size() > 1 && iconImg) iconImg->sprite = sources[index];
  if (sourceFires.size() > 1) {
    for (const Ref<Image>& fire : {fireActiveImg, fireLoadingImg})
      if (fire) fire->sprite = sourceFires[index];
  }
}

void UIWeaponItem::SetData(int32_t id, const Ref<WeaponAmmo>& weaponAmmo, const Action& enterAction,
                           const Action& exitAction, bool forceEnable, bool equip) {
  // Set before UpdateData, which turns away an id other than the one the slot holds.
  weaponId = id;
  // A slot with two or more sources keeps its picture, which follows the rocket setting instead of
  // the id.
  if (sources.size() <= 1 && iconImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    iconImg->sprite = assets ? UiSpriteOf(assets->GetImageSymbolWeaponById(id)) : Ref<UiSprite>();
  }
  if (highlightObj) highlightObj->SetActive(equip);
  UpdateData(id, weaponAmmo, forceEnable);
  HandleClickSwitchWeapon(enterAction, exitAction);
  SetActive(true);
}

void UIWeaponItem::UpdateData(int32_t id, const Ref<WeaponAmmo>& weaponAmmo, bool forceEnable) {
  if ((weaponId != 0 && weaponId != id) || !ammoTxt) return;
  if (weaponAmmo) {
    std::string text = std::to_string(weaponAmmo->CurrentAmmo);
    if (showAmmo) text += "/" + std::to_string(weaponAmmo->Ammo);
    ammoTxt->SetText(text);
  } else {
    ammoTxt->SetText("");
  }
  // An empty magazine with a reserve, 0 and 90, still counts as ammunition. With no weaponAmmo
  // both this and outOfAmmo are false: the trigger goes off unless forced, yet the colours are the
  // normal ones.
  const bool hasAmmo = weaponAmmo && (weaponAmmo->CurrentAmmo != 0 || weaponAmmo->Ammo != 0);
  if (myEventTrigger) myEventTrigger->SetEnabled(forceEnable || hasAmmo);
  const bool outOfAmmo = weaponAmmo && weaponAmmo->CurrentAmmo == 0 && weaponAmmo->Ammo == 0;
  if (colors.size() > 1) {
    const Color& colour = outOfAmmo ? colors[1] : colors[0];
    if (nameWeaponTxt) nameWeaponTxt->color = colour;
    ammoTxt->color = colour;
    if (iconImg) iconImg->color = colour;
    if (iconImg1) iconImg1->color = ammoTxt->color;
  }
  if (outOfAmmoImg) outOfAmmoImg->SetEnabled(outOfAmmo);
}

void UIWeaponItem::HandleClickSwitchWeapon(const Action& enterAction, const Action& exitAction) {
  if ((!enterAction && !exitAction) || !myEventTrigger) return;
  // Clearing keeps repeated SetData calls from stacking actions. It also removes what
  // HandleDragSwitchWeapon added, so that call has to come afterwards.
  myEventTrigger->triggers.clear();
  myEventTrigger->On(EventTriggerType::PointerDown).AddListener(enterAction);
  myEventTrigger->On(EventTriggerType::PointerUp).AddListener(exitAction);
}

void UIWeaponItem::HandleDragSwitchWeapon(const Action& enterAction, const Action& exitAction) {
  if (!myEventTrigger) return;
  myEventTrigger->triggers.push_back({EventTriggerType::PointerEnter, {}});
  myEventTrigger->triggers.back().callback.AddListener(enterAction);
  myEventTrigger->triggers.push_back({EventTriggerType::PointerExit, {}});
  myEventTrigger->triggers.back().callback.AddListener(exitAction);
}

}  // namespace UIBattle
