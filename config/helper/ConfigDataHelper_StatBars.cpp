// The maxima of the stat bars by weapon class, supporter kind and for turrets, and the account
// level of bullet drop.
#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
using config_detail::FormulaInWeaponClass;
using config_detail::LoadedConfig;

namespace {

// A member of the weapon's set of maxima, or the fallback on any failure.
template <class T, class V>
T WeaponMax(const Ref<M::Weapon>& weapon, V M::MaximumStats::*member, T fallback) {
  // The try covers the whole lookup, because GetMaximumStats follows the configuration, its maxima
  // and the weapon without testing them first. A ShoreholdError raised on that path ends in the
  // fallback instead of reaching the caller.
  try {
    auto stats = ConfigDataHelper::GetMaximumStats(weapon);
    // A weapon that is in none of the class lists yields null rather than an exception, so it
    // needs this test of its own.
    if (!stats) return fallback;
    // T is deduced from the fallback, so the literal a getter passes fixes the result type: 250
    // gives int32_t, 5.0f gives float. The member may have another type and is converted here.
    return static_cast<T>((*stats).*member);
  } catch (const ShoreholdError&) {
    return fallback;
  }
}

// The supporter counterpart of WeaponMax. The fallback is fixed at 100 for every statistic, and
// the integer maxima are widened to float for the callers.
float SupporterMax(E::BoosterType kind, int32_t M::SupporterMaximumStats::*member) {
  try {
    auto stats = ConfigDataHelper::GetMaximumStats(kind);
    // Null stands for two cases: a kind the switch in GetMaximumStats does not name, and a named
    // kind whose record is absent from the configuration.
    if (!stats) return 100.0f;
    return static_cast<float>((*stats).*member);
  } catch (const ShoreholdError&) {
    return 100.0f;
  }
}

// Turret maxima depend on no weapon or kind, so no lookup is needed. Each link of the path is
// tested by hand, and the one local reference makes the tests and the read see the same
// configuration.
float TurretMax(int32_t M::TurretMaximumStats::*member) {
  auto config = LoadedConfig();
  if (!config || !config->MaximumStatsConfig || !config->MaximumStatsConfig->Turret) return 100.0f;
  return static_cast<float>((*config->MaximumStatsConfig->Turret).*member);
}

}  // namespace

// Picks the record of maxima by weapon class. It tests neither the configuration nor the weapon,
// so a direct caller must have both loaded; WeaponMax is the wrapper that turns a thrown
// ShoreholdError into a fallback. A new weapon class needs its own row in the table, placed with
// care, since a weapon may be listed in several classes.
Ref<M::MaximumStats> ConfigDataHelper::GetMaximumStats(const Ref<M::Weapon>& weapon) {
  const auto& maxima = *LoadedConfig()->MaximumStatsConfig;
  int32_t id = weapon->Id;
  using W = M::WeaponTypeConfig;
  // The first class that holds the weapon decides, in this order.
  const std::pair<List<int32_t> W::*, const Ref<M::MaximumStats>*> classes[] = {
      {&W::Primaries, &maxima.Primaries},
      {&W::Secondaries, &maxima.Secondaries},
      {&W::Tertiaries, &maxima.Tertiaries},
      {&W::ShoreHoldPrimaries, &maxima.ShoreHoldPrimaries},
      {&W::ShoreHoldSecondaries, &maxima.ShoreHoldSecondaries},
      {&W::SniperHunts, &maxima.SniperHunts},
      {&W::Shotguns, &maxima.Shotguns},
      {&W::Bows, &maxima.Bows},
  };
  // The order of the rows matters only for a weapon in more than one list. An id found in both
  // Primaries and SniperHunts gets the Primaries record, because the loop returns at the first
  // match.
  for (const auto& [list, stats] : classes) {
    // A missing class list counts as not holding the weapon, so the search moves on. Once a class
    // matches the search ends, even if its record is null; WeaponMax then uses the fallback and no
    // later class is tried.
    if (FormulaInWeaponClass(list, id)) return *stats;
  }
  return nullptr;
}

// Maps a booster kind to its record of maxima. Several record names differ from the kind names, so
// the switch is the one place that ties them together. The configuration must be loaded, as in the
// weapon overload.
Ref<M::SupporterMaximumStats> ConfigDataHelper::GetMaximumStats(E::BoosterType boosterType) {
  const auto& maxima = *LoadedConfig()->MaximumStatsConfig;
  switch (boosterType) {
    case E::BoosterType::RepairKit:
      return maxima.Repair;
    case E::BoosterType::ArmySupport:
      return maxima.Infantry;
    case E::BoosterType::HelicopterSupport:
      return maxima.Helicoper;
    case E::BoosterType::NapalmStrike:
      return maxima.AirStrike;
    case E::BoosterType::Airdrop:
      return maxima.AirDrop;
    // Kinds without a record of maxima end here, and SupporterMax turns the null into 100.
    default:
      return nullptr;
  }
}

// The getters from here to GetMaxPiercingArmorPower differ in the member they read and in the
// fallback. The fallback is in the unit of its own statistic, so it is not interchangeable between
// them.
int32_t ConfigDataHelper::GetMaxDamage(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxDamage, 250);
}
int32_t ConfigDataHelper::GetMaxDamagePVE(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxDamagePVE, 250);
}
int32_t ConfigDataHelper::GetMaxStability(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxStability, 100);
}
int32_t ConfigDataHelper::GetMaxAccuracy(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxAccuracy, 100);
}
int32_t ConfigDataHelper::GetMaxZoomX(const Ref<M::Weapon>& w) { return WeaponMax(w, &M::MaximumStats::MaxZoomX, 30); }
int32_t ConfigDataHelper::GetMaxMagazineSize(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxMagazineSize, 50);
}
int32_t ConfigDataHelper::GetMaxRMagazineSize(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxRMagazineSize, 50);
}
int32_t ConfigDataHelper::GetMaxReloadTime(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxReloadTime, 5);
}
int32_t ConfigDataHelper::GetMaxThermalTime(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxThermalTime, 100);
}
int32_t ConfigDataHelper::GetMaxRange(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxRange, 2000);
}
// The bar uses the float maximum; the integer MaxFiringRate is not read.
float ConfigDataHelper::GetMaxFiringRate(const Ref<M::Weapon>& w) {
  // The float literal makes WeaponMax return float, which keeps the fraction of the maximum. An
  // integer literal here would cut 7.5 to 7 before the conversion to the return type.
  return WeaponMax(w, &M::MaximumStats::FMaxFiringRate, 5.0f);
}
int32_t ConfigDataHelper::GetMaxTargetAngle(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxTargetAngle, 180);
}
int32_t ConfigDataHelper::GetMaxRadiusEffect(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxRadiusEffect, 100);
}
int32_t ConfigDataHelper::GetMaxVelocity(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxVelocity, 1000);
}
float ConfigDataHelper::GetMaxSpreadNormal(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxSpreadNormal, 100.0f);
}
float ConfigDataHelper::GetMaxSpreadAim(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxSpreadAim, 100.0f);
}
float ConfigDataHelper::GetMaxPiercingArmorPower(const Ref<M::Weapon>& w) {
  return WeaponMax(w, &M::MaximumStats::MaxPiercingArmorPower, 100.0f);
}

float ConfigDataHelper::GetMaxHealthRegen(E::BoosterType k) {
  return SupporterMax(k, &M::SupporterMaximumStats::MaxHealthRegen);
}
float ConfigDataHelper::GetMaxHP(E::BoosterType k) { return SupporterMax(k, &M::SupporterMaximumStats::MaxHP); }
// Unlike the weapon overload of the same name, this one returns float and falls back to 100, not
// 250.
float ConfigDataHelper::GetMaxDamage(E::BoosterType k) { return SupporterMax(k, &M::SupporterMaximumStats::MaxDamage); }
float ConfigDataHelper::GetMaxRange(E::BoosterType k) { return SupporterMax(k, &M::SupporterMaximumStats::MaxRange); }
float ConfigDataHelper::GetMaxQuantity(E::BoosterType k) {
  return SupporterMax(k, &M::SupporterMaximumStats::MaxQuantity);
}
float ConfigDataHelper::GetMaxAmount(E::BoosterType k) { return SupporterMax(k, &M::SupporterMaximumStats::MaxAmount); }
float ConfigDataHelper::GetMaxRocket(E::BoosterType k) { return SupporterMax(k, &M::SupporterMaximumStats::MaxRocket); }
float ConfigDataHelper::GetMaxCooldown(E::BoosterType k) {
  return SupporterMax(k, &M::SupporterMaximumStats::MaxCooldown);
}

float ConfigDataHelper::GetMaxReduce() { return TurretMax(&M::TurretMaximumStats::MaxReduce); }
float ConfigDataHelper::GetMaxReliability() { return TurretMax(&M::TurretMaximumStats::MaxReliability); }
float ConfigDataHelper::GetMaxHealth() { return TurretMax(&M::TurretMaximumStats::MaxHealth); }

bool ConfigDataHelper::ValidateBulletDrop(int32_t level) {
  auto config = LoadedConfig();
  // Without configuration the answer is no, so bullet drop stays off rather than being assumed.
  if (!config || !config->MaximumStatsConfig) return false;
  // The bound is inclusive: with LevelRequire at 10, level 9 gives false and level 10 gives true.
  return level >= config->MaximumStatsConfig->LevelRequire;
}
