#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Weapon::Weapon(int32_t id, Str name, int32_t levelUnlock, Ref<::Korvane::ConfigData::Models::GunAttribute> gunAttribute,
               List<Ref<::Korvane::ConfigData::Models::Accessory>> accessoryInfos, bool active, bool lock,
               int32_t goldPrice, int32_t cashPrice, uint8_t gunType, int32_t piercingWallPower,
               int32_t piercingArmorPower, int32_t oldGoldPrice, int32_t oldCashPrice,
               Array<int32_t> unlockByOtherWeapons, List<Ref<::Korvane::ConfigData::Models::Ammo>> ammoInfos,
               Ref<::Korvane::ConfigData::Models::DynamicCrosshair> dynamicCrosshair, bool aimCrosshair,
               Ref<::Korvane::ConfigData::Models::SpreadSystem> spreadSystem, bool lockByOtherWeapon,
               List<Ref<::Korvane::ConfigData::Models::UnlockInfo>> unlockFullUpgrade, float unlockFullUpgradeScale,
               Array<int32_t> offerRequire, Ref<::Korvane::ConfigData::Models::UnlockInfo> unlockInfo,
               int32_t upgradeGoldPrice, int32_t upgradeCashPrice,
               List<::Korvane::ConfigData::Enums::SkillType> skillTypes, float rate, int32_t unlockByShoreHoldScore) {
  this->Id = id;
  this->Name = std::move(name);
  this->LevelUnlock = levelUnlock;
  this->GunAttribute = std::move(gunAttribute);
  this->AccessoryInfos = std::move(accessoryInfos);
  this->Active = active;
  this->Lock = lock;
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->GunType = gunType;
  this->PiercingWallPower = piercingWallPower;
  this->PiercingArmorPower = piercingArmorPower;
  this->OldGoldPrice = oldGoldPrice;
  this->OldCashPrice = oldCashPrice;
  this->UnlockByOtherWeapons = std::move(unlockByOtherWeapons);
  this->AmmoInfos = std::move(ammoInfos);
  this->DynamicCrosshair = std::move(dynamicCrosshair);
  this->AimCrosshair = aimCrosshair;
  this->SpreadSystem = std::move(spreadSystem);
  this->LockByOtherWeapon = lockByOtherWeapon;
  this->UnlockFullUpgrade = std::move(unlockFullUpgrade);
  this->UnlockFullUpgradeScale = unlockFullUpgradeScale;
  this->OfferRequire = std::move(offerRequire);
  this->UnlockInfo = std::move(unlockInfo);
  this->UpgradeGoldPrice = upgradeGoldPrice;
  this->UpgradeCashPrice = upgradeCashPrice;
  this->SkillTypes = std::move(skillTypes);
  this->Rate = rate;
  this->UnlockByShoreHoldScore = unlockByShoreHoldScore;
}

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

float Weapon::GetRadiusEffect() const {
  auto attribute = FirstAmmoLevel(*this);
  if (!attribute || !attribute->RadiusDamageAreas || attribute->RadiusDamageAreas->empty()) return 0.0f;
  const auto& last = attribute->RadiusDamageAreas->back();
  return last ? last->Radius : 0.0f;
}

bool Weapon::IsBulletDrop() const { return GunType == 7 || GunType == 8 || GunType == 9; }

}  // namespace Korvane::ConfigData::Models
