/*
 * Builds the battle's skill set from the weapon in use, then counts medals against its
 * requirements and publishes what a completed one grants. OnWeaponChanged has to come first: until
 * it has stored currentWeaponData and a WeaponSkillConfig, medals are refused. A medal then goes
 * through OnMedalTypeReturn, which raises the counts, tests them with DictionaryEquals and has
 * SkillEffect send the boosts. The running counts sit in the InGames maps of the requirement
 * records, not in the component itself.
 */
#include "battle/player/PlayerSkill.h"

#include <algorithm>
#include <exception>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

void PlayerSkill::OnEnable() {
  SocketO_WeaponChanged.Register(Bind<&PlayerSkill::OnWeaponChanged>(this));
  // Both medal messages end in the same counting, so a medal sent through both would count twice.
  SocketO_MedalType.Register(Bind<&PlayerSkill::OnMedalType>(this));
  SocketO_MedalTypeReturn.Register(Bind<&PlayerSkill::OnMedalTypeReturn>(this));
}

void PlayerSkill::OnDisable() {
  SocketO_WeaponChanged.UnRegister();
  SocketO_MedalType.UnRegister();
  SocketO_MedalTypeReturn.UnRegister();
}

void PlayerSkill::OnDestroy() {
  // Outgoing listeners survive a disable and are dropped only here. The messages are looped in
  // groups because a braced list needs pointers of one type, and their signatures differ.
  for (auto* m : {&SocketO_SkillAdd, &SocketO_MedalAdd}) m->RemoveAllListener();
  SocketO_WeaponSkillConfig.RemoveAllListener();
  for (auto* m :
       {&SocketO_PickupWallPiercingWithTime, &SocketO_PickupArmorPiercingWithTime, &SocketO_PickupHeadArmorWithTime,
        &SocketO_PickupBodyArmorWithTime, &SocketO_PickupHealthWithTime, &SocketO_PickupZoomXWithTime})
    m->RemoveAllListener();
  for (auto* m :
       {&SocketO_PickupFiringRateWithTime, &SocketO_PickupReloadTimeWithTime, &SocketO_PickupInaccuracyWithTime})
    m->RemoveAllListener();
  SocketO_PickupThermal.RemoveAllListener();
  SocketO_PickupAmmo.RemoveAllListener();
  SocketI_GetWeapon.UnRegister();
}

void PlayerSkill::OnWeaponChanged(const Ref<WeaponData>& data) {
  currentWeaponData = data;
  // The skill set is built once, for the first primary weapon of the battle.
  if (!data || WeaponSkillConfig || !ConfigDataHelper::IsSniperPrimaryWeapon(data->WeaponId)) return;
  // Stays null for a weapon without skill types; null is then stored and published, and a later
  // primary weapon gets another try.
  Ref<SkillConfig> built;
  try {
    Ref<M::Weapon> weapon = ConfigDataHelper::GetWeaponById(data->WeaponId);
    if (weapon && weapon->SkillTypes && !weapon->SkillTypes->empty()) {
      built = New<SkillConfig>();
      built->SkillConfigs = NewMap<SkillType, List<Ref<M::WeaponSkillRequire>>>();
      built->ThermalSkills = NewList<SkillType>();
      built->SlowSkills = NewList<SkillType>();
      built->PoisonSkills = NewList<SkillType>();
      built->ExplosionSkills = NewList<SkillType>();
      Ref<SkillConfig> battle = ConfigDataHelper::GetWeaponSkillConfig();
      if (battle && battle->SkillConfigs && !battle->SkillConfigs->Empty()) {
        // The four lists are taken whole, while the map below keeps just the types this weapon
        // has.
        built->ThermalSkills = battle->ThermalSkills;
        built->SlowSkills = battle->SlowSkills;
        built->PoisonSkills = battle->PoisonSkills;
        built->ExplosionSkills = battle->ExplosionSkills;
        for (const auto& [type, requires_] : *battle->SkillConfigs) {
          if (std::find(weapon->SkillTypes->begin(), weapon->SkillTypes->end(), type) == weapon->SkillTypes->end())
            continue;
          // The counts live in the configuration's own records, so leftovers must go or the first
          // medals would add to them.
          if (requires_)
            for (const Ref<M::WeaponSkillRequire>& r : *requires_)
              if (r && r->InGames) r->InGames->Clear();
          built->SkillConfigs->Set(type, requires_);
        }
      }
    }
  } catch (const std::exception&) {
    // A set that fails half-way is published as far as it was built.
  }
  WeaponSkillConfig = built;
  SocketO_WeaponSkillConfig.Publish(built);
}

// Medals earned while another kind of weapon is in use leave the counts as they are. With A:2 and
// B:1 required, the medals A, A, A, B publish A as 1, 2 and 3 of 2, then B as 1 of 1, fire the
// skill and clear the counts; the third A is not carried over.
bool PlayerSkill::OnMedalTypeReturn(MedalType medal) {
  if (!currentWeaponData || !WeaponSkillConfig || !WeaponSkillConfig->SkillConfigs ||
      !ConfigDataHelper::IsSniperPrimaryWeapon(currentWeaponData->WeaponId))
    return false;
  bool counted = false;
  for (const auto& [type, requires_] : *WeaponSkillConfig->SkillConfigs) {
    if (!requires_) continue;
    for (size_t index = 0; index < requires_->size(); ++index) {
      const Ref<M::WeaponSkillRequire>& r = (*requires_)[index];
      if (!r) continue;
      if (r->Requires && r->Requires->ContainsKey(medal)) {
        if (!r->InGames) r->InGames = NewMap<MedalType, int32_t>();
        const int32_t* had = r->InGames->Find(medal);
        const int32_t now = (had ? *had : 0) + 1;
        r->InGames->Set(medal, now);
        SocketO_MedalAdd.Publish(type, now, r->Requires->Get(medal));
        counted = true;
      }
      if (DictionaryEquals(r->Requires, r->InGames)) {
        int32_t amount = r->Amount;
        bool usePrepare = false;
        // The amount starts as the requirement's own and is replaced where an effect supplies one;
        // the preparing effects run second, so theirs wins.
        SkillEffect(r->SkillEffects, usePrepare, amount);
        if (usePrepare) SkillEffect(r->PreEffects, usePrepare, amount);
        SocketO_SkillAdd.Publish(type, amount, static_cast<int32_t>(index));
        r->InGames->Clear();
      }
    }
  }
  return counted;
}

// OnMedalTypeReturn counts only medals that are required, so equal numbers of entries mean each
// required medal has been seen; a surplus still passes.
bool PlayerSkill::DictionaryEquals(const Map<MedalType, int32_t>& required, const Map<MedalType, int32_t>& inGame) {
  if (!required || !inGame || required->Count() != inGame->Count()) return false;
  for (const auto& [medal, count] : *required) {
    const int32_t* got = inGame->Find(medal);
    if (!got || *got < count) return false;
  }
  return true;
}

// When several effects set `amount`, the last in the list wins. `usePrepare` is cleared up front,
// so it reflects this list alone.
void PlayerSkill::SkillEffect(const SkillEffects& effects, bool& usePrepare, int32_t& amount) {
  usePrepare = false;
  if (!effects) return;
  for (const Ref<M::SkillEffect>& e : *effects) {
    if (!e) continue;
    if (e->WallPiercing > 0) SocketO_PickupWallPiercingWithTime.Publish(e->WallPiercing, e->Time);
    if (e->ArmorPiercing > 0) SocketO_PickupArmorPiercingWithTime.Publish(e->ArmorPiercing, e->Time);
    if (e->ArmorHead > 0) SocketO_PickupHeadArmorWithTime.Publish(e->ArmorHead, e->Time);
    if (e->ArmorBody > 0) SocketO_PickupBodyArmorWithTime.Publish(e->ArmorBody, e->Time);
    if (e->HealthBonus > 0) SocketO_PickupHealthWithTime.Publish(e->HealthBonus, e->Time);
    if (e->ThermalTime > 0) {
      // The amount loses any fraction, 7.5 giving 7, while the message carries the full time.
      amount = static_cast<int32_t>(e->ThermalTime);
      SocketO_PickupThermal.Publish(e->ThermalTime);
    }
    if (e->ReloadTime > 0 && e->ReloadTime < 1) SocketO_PickupReloadTimeWithTime.Publish(e->ReloadTime, e->Time);
    if (e->FiringRate >= 0) SocketO_PickupFiringRateWithTime.Publish(e->FiringRate, e->Time);
    if (e->Inaccuracy > 0 && e->Inaccuracy < 1) SocketO_PickupInaccuracyWithTime.Publish(e->Inaccuracy, e->Time);
    if (e->AmmoBonus > 0) SocketO_PickupAmmo.Publish(e->AmmoBonus);
    if (e->ZoomX > 0) SocketO_PickupZoomXWithTime.Publish(e->ZoomX, e->Time);
    if (e->SkillExplosion) {
      if (SocketI_GetWeapon.Call() == 1)
        usePrepare = true;
      else
        amount = e->SkillExplosion->Ammo;
    }
  }
}
