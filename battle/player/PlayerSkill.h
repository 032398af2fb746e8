#pragma once
// A weapon's skills: medals of the battle count toward the skill requirements of the first
// primary weapon, and a requirement met hands out its timed boosts and starts counting anew.
// Main loop only.
#include <cstdint>

#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class PlayerSkill : public Component, public BattleMessageKinds {
 public:
  using MedalType = Korvane::ConfigData::Enums::MedalType;
  using SkillType = Korvane::ConfigData::Enums::SkillType;
  using WeaponData = Korvane::ConfigData::Models::WeaponData;
  using SkillConfig = Korvane::ConfigData::Models::WeaponSkillConfig;
  using SkillEffects = List<Ref<Korvane::ConfigData::Models::SkillEffect>>;

  Call<MedalType> SocketO_MedalType;
  Query<MedalType, bool> SocketO_MedalTypeReturn;
  // A skill fired: its type, its amount and the index of the requirement met.
  Void<SkillType, int32_t, int32_t> SocketO_SkillAdd;
  // A medal counted: the skill type, the medals counted and the medals required.
  Void<SkillType, int32_t, int32_t> SocketO_MedalAdd;
  Call<Ref<WeaponData>> SocketO_WeaponChanged;
  Void<Ref<SkillConfig>> SocketO_WeaponSkillConfig;
  // Timed boosts: the value and its seconds.
  Void<int32_t, int32_t> SocketO_PickupWallPiercingWithTime;
  Void<int32_t, int32_t> SocketO_PickupArmorPiercingWithTime;
  Void<int32_t, int32_t> SocketO_PickupHeadArmorWithTime;
  Void<int32_t, int32_t> SocketO_PickupBodyArmorWithTime;
  Void<int32_t, int32_t> SocketO_PickupHealthWithTime;
  Void<int32_t, int32_t> SocketO_PickupZoomXWithTime;
  Void<float> SocketO_PickupThermal;
  // Timed factors: the factor and its seconds.
  Void<float, int32_t> SocketO_PickupFiringRateWithTime;
  Void<float, int32_t> SocketO_PickupReloadTimeWithTime;
  Void<float, int32_t> SocketO_PickupInaccuracyWithTime;
  Void<int32_t> SocketO_PickupAmmo;
  Query<int32_t> SocketI_GetWeapon;

  Ref<SkillConfig> WeaponSkillConfig;
  Ref<WeaponData> currentWeaponData;

  void OnWeaponChanged(const Ref<WeaponData>& data);
  void OnMedalType(MedalType medal) { OnMedalTypeReturn(medal); }
  // Whether the medal counted toward any requirement.
  bool OnMedalTypeReturn(MedalType medal);
  // Publishes each effect's boosts; `usePrepare` tells whether the preparing effects follow, and
  // `amount` takes a thermal time or an explosion's rounds.
  void SkillEffect(const SkillEffects& effects, bool& usePrepare, int32_t& amount);
  // Both maps present, the same number of entries, and no count in `inGame` short of `required`.
  static bool DictionaryEquals(const Map<MedalType, int32_t>& required, const Map<MedalType, int32_t>& inGame);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
