// The read-outs of the battle controls that follow the player's rig: health with its heal flash
// and the undying rounds' regeneration, ammunition, kit counts, the damage, piercing and armour
// badges and bars, and the bullet-drop hit mark.
#include <algorithm>
#include <string>

#include "base/Numeric.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIControl.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;

// Sets all three health figures together, so a timed bonus still held in maxHealth is dropped.
// InfoExtensions::maxHealth mirrors maxHealth and has to change with it, as it does in the timed
// health pick-up.
void UIControl::DefaultHealth(int32_t value) {
  currentHealth = maxHealth = maxDefaultHealth = value;
  InfoExtensions::maxHealth = value;
}

void UIControl::UpdateHealth(int32_t health) {
  // Compared with the stored value before that is overwritten below; after the assignment an
  // ordinary heal would no longer be noticed.
  if (health > currentHealth) {
    bool flash = IsActiveAndEnabled();
    if (Ref<BotManager> bots = BotManager::Instance()) {
      // The health-on-kill regeneration clears the flag to skip one flash.
      flash = flash && bots->ShowEffectHeal;
      // The cleared flag covers a single rise in health: it is set again here even when the panel
      // is inactive and no flash was due.
      bots->ShowEffectHeal = true;
    }
    if (flash && effectObj) {
      // A heal during a running flash restarts it, so the older routine cannot switch effectObj
      // off early.
      StopCoroutine(flashRoutine_);
      flashRoutine_ = StartCoroutine(HealFlash());
    }
  }
  currentHealth = std::min(maxHealth, health);
  if (healthText) healthText->SetText(std::to_string(health) + "/" + std::to_string(maxHealth));
  const float v = static_cast<float>(health) / static_cast<float>(maxHealth);
  if (HPSliderController) HPSliderController->SetSliderValue(v);
  // At a fifth of the maximum or less, in a round the client accepts, 30% of the maximum is
  // published: with maxHealth 100, a health of 20 gives v = 0.2 and sends 30.
  if (v <= 0.2f) {
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    const int32_t round = SocketO_GetCurrentRound.Call();
    if (client && client->IsUndiyngMode(round))
      SocketO_GameKitStart.Publish(TruncToInt32(static_cast<float>(maxHealth) * 0.3f));
  }
  // Listeners get a fraction of the maximum, not points: 50 of 100 is sent as 0.5.
  SocketO_HealthVal.Publish(v);
}

Routine UIControl::HealFlash() {
  effectObj->SetActive(true);
  co_await WaitForSeconds(timeEffect);
  // Tested again because the object may have gone during the wait.
  if (effectObj) effectObj->SetActive(false);
}

void UIControl::DBNO(bool downed) {
  if (HPSliderController) HPSliderController->SetSliderColor(downed);
}

void UIControl::UpdateAmmo(int32_t weaponId, int32_t current, int32_t total, bool reload) {
  // Messages about a weapon that is not in hand are dropped, so they cannot overwrite the current
  // weapon's count.
  if (!Config::PlayerData || weaponId != Config::PlayerData->GetCurrentWeaponId()) return;
  if (ammoText) ammoText->SetText(std::to_string(current) + "/" + std::to_string(total));
  if (reload) SocketO_MedalAdd.Publish(SkillType::Bird, 0, 0);
}

void UIControl::UpdateHealthKit(int32_t count) {
  if (IsTutorial()) return;
  if (healthKitText) healthKitText->SetText(std::to_string(count));
}

void UIControl::UpdateBandageKit(int32_t count) {
  if (bandageKitText) bandageKitText->SetText(std::to_string(count));
}

void UIControl::UpdateDamage5(int32_t value, bool newPickup) {
  // Both damage messages share one widget; the second argument, 1 here and 0 in UpdateDamage10,
  // tells it which of them the value came from.
  if (UIMoreDamage) UIMoreDamage->SetDamage(static_cast<float>(value), 1, newPickup, true);
}

void UIControl::UpdateDamage10(int32_t value, bool newPickup) {
  if (UIMoreDamage) UIMoreDamage->SetDamage(static_cast<float>(value), 0, newPickup, true);
}

void UIControl::UpdateArmorPiercing(int32_t value) {
  // Stored first, because UpdatePiercingBadges reads both piercing fields; the flags passed to it
  // give the new-value effect to the armour badge alone.
  armorPiercing = value;
  UpdatePiercingBadges(Config::PlayerData ? Config::PlayerData->GetWeaponData() : nullptr, true, false);
}

void UIControl::UpdateWallPiercing(int32_t value) {
  wallPiercing = value;
  UpdatePiercingBadges(Config::PlayerData ? Config::PlayerData->GetWeaponData() : nullptr, false, true);
}

void UIControl::UpdatePiercingBadges(const Ref<WeaponData>& weaponData, bool newArmor, bool newWall) {
  Ref<M::Weapon> weapon =
      weaponData && ConfigDataHelper::data ? ConfigDataHelper::GetWeaponById(weaponData->WeaponId) : nullptr;
  if (!weapon) {
    Show(Ref<Component>(PiercingArmor), false);
    Show(Ref<Component>(PiercingWall), false);
    return;
  }
  const bool sniper = ConfigDataHelper::IsSniperPrimaryWeapon(weaponData->WeaponId);
  // A badge shows when either the weapon's own power or the picked-up bonus is non-zero. With
  // power 20 and bonus 35, a sniper shows 35, the larger of the two and not their sum, while
  // another weapon shows 20.
  auto badge = [sniper](const Ref<ItemValueController>& view, int32_t power, int32_t bonus, bool isNew) {
    const bool used = power != 0 || bonus != 0;
    if (used && view) {
      view->SetValue(static_cast<float>(sniper ? std::max(power, bonus) : power));
      if (isNew) view->NewEffect();
    }
    if (view) view->GetGameObject()->SetActive(used);
  };
  badge(PiercingArmor, weapon->PiercingArmorPower, armorPiercing, newArmor);
  badge(PiercingWall, weapon->PiercingWallPower, wallPiercing, newWall);
}

// Rebuilds both bars from the whole list: a bar with no usable entry is hidden, so a null list or
// missing configuration hides both. If two entries fit the same bar, the later one wins.
void UIControl::OnReliabilityChanged(List<Ref<ArmorData>> armors) {
  bool head = false, body = false;
  if (armors && ConfigDataHelper::data) {
    List<int32_t> heads = ConfigDataHelper::GetHeadArmors();
    List<int32_t> bodies = ConfigDataHelper::GetBodyArmors();
    auto holds = [](const List<int32_t>& ids, int32_t id) { return ids && std::ranges::count(*ids, id) > 0; };
    for (const Ref<ArmorData>& entry : *armors) {
      if (!entry) continue;
      Ref<M::Armor> armor = ConfigDataHelper::GetArmorById(entry->ArmorId);
      // ArmorLevel indexes the upgrade list from zero; a level outside it skips the entry instead
      // of reading past the end.
      if (!armor || !armor->ArmorUpgradeInfos || entry->ArmorLevel < 0 ||
          entry->ArmorLevel >= static_cast<int32_t>(armor->ArmorUpgradeInfos->size()))
        continue;
      Ref<M::ArmorUpgradeInfo> upgrade = (*armor->ArmorUpgradeInfos)[static_cast<size_t>(entry->ArmorLevel)];
      if (!upgrade || !upgrade->ArmorAttribute) continue;
      const float full = static_cast<float>(upgrade->ArmorAttribute->Reliability);
      Ref<ArmorSliderController> bar;
      if (holds(heads, entry->ArmorId)) {
        bar = HASliderController;
        head = true;
      } else if (holds(bodies, entry->ArmorId)) {
        bar = BASliderController;
        body = true;
      }
      if (!bar) continue;
      bar->SetSliderValue(static_cast<float>(entry->Reliability), full);
      bar->SetLevel(static_cast<float>(armor->Level - 1));
    }
  }
  Show(Ref<Component>(HASliderController), head);
  Show(Ref<Component>(BASliderController), body);
}

void UIControl::BulletDropHit(Vector3) {
  if (bulletDropHitAnimator) bulletDropHitAnimator->SetTrigger(hit);
}
