/*
 * Answers ballistic questions about a weapon from its ammunition data. The getters share one
 * lookup, which takes the first ammunition kind and its first level, so later kinds and higher
 * levels never affect them. A missing link yields 0 instead of an error, which callers cannot tell
 * from a stored 0.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

namespace {

// The first level of the first ammunition kind; absent when any link on the way is missing.
Ref<AmmoAttribute> FirstAmmoLevel(const Weapon& weapon) {
  if (!weapon.AmmoInfos || weapon.AmmoInfos->empty()) return {};
  const Ref<Ammo>& ammo = weapon.AmmoInfos->front();
  if (!ammo || !ammo->AmmoUpgradeInfos || ammo->AmmoUpgradeInfos->empty()) return {};
  const Ref<AmmoUpgradeInfo>& level = ammo->AmmoUpgradeInfos->front();
  if (!level) return {};
  return level->AmmoAttribute;
}

}  // namespace

float Weapon::GetMaxVelocity() const {
  auto attribute = FirstAmmoLevel(*this);
  return attribute ? attribute->MaxVelocity : 0.0f;
}

float Weapon::GetGravity() const {
  auto attribute = FirstAmmoLevel(*this);
  return attribute ? attribute->Gravity : 0.0f;
}

float Weapon::GetTargetAngle() const {
  auto attribute = FirstAmmoLevel(*this);
  return attribute ? attribute->TargetAngle : 0.0f;
}

float Weapon::GetThrowAngleOffset() const {
  auto attribute = FirstAmmoLevel(*this);
  return attribute ? attribute->ThrowAngleOffset : 0.0f;
}

// Takes the last area by position, not the widest: radii 5 then 3 give 3. A null last entry gives
// 0.
float Weapon::GetRadiusEffect() const {
  auto attribute = FirstAmmoLevel(*this);
  if (!attribute || !attribute->RadiusDamageAreas || attribute->RadiusDamageAreas->empty()) return 0.0f;
  const auto& last = attribute->RadiusDamageAreas->back();
  return last ? last->Radius : 0.0f;
}

// Depends on GunType alone, so it works without any ammunition data.
bool Weapon::IsBulletDrop() const { return GunType == 7 || GunType == 8 || GunType == 9; }

}  // namespace Korvane::ConfigData::Models
