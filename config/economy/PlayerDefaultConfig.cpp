/*
 * Collects a player's default state: lists of weapons, currencies, armor, boosters, turrets and
 * supporters, plus a level and a tutStep number.
 */
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The six lists hold different element types, which lets the compiler reject a mix-up among them.
// Level and tutStep are neighbouring int32 values without that protection, so check their order at
// each call.
PlayerDefaultConfig::PlayerDefaultConfig(List<Ref<::Korvane::ConfigData::Models::WeaponInfo>> weaponInfos,
                                         List<Ref<::Korvane::ConfigData::Models::Currency>> currencies,
                                         List<Ref<::Korvane::ConfigData::Models::ArmorInfo>> armorInfos,
                                         List<Ref<::Korvane::ConfigData::Models::BoosterInfo>> boosterInfos,
                                         int32_t level, int32_t tutStep,
                                         List<Ref<::Korvane::ConfigData::Models::TurretInfo>> turretInfos,
                                         List<Ref<::Korvane::ConfigData::Models::SupporterInfo>> supporterInfos)
    : WeaponInfos(std::move(weaponInfos)),
      Currencies(std::move(currencies)),
      ArmorInfos(std::move(armorInfos)),
      BoosterInfos(std::move(boosterInfos)),
      Level(level),
      TutStep(tutStep),
      TurretInfos(std::move(turretInfos)),
      SupporterInfos(std::move(supporterInfos)) {}

}  // namespace Korvane::ConfigData::Models
