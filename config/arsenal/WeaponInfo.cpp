#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

WeaponInfo::WeaponInfo(int32_t weaponID, ::Korvane::ConfigData::Enums::WeaponState weaponState,
                       List<int32_t> accessoryLevel, List<DateTime> upgradeTime, Map<int32_t, int32_t> ammoAmount,
                       int32_t scopeLevel, List<int32_t> ads, List<float> upgradeRate, int32_t level) {
  this->WeaponID = weaponID;
  this->WeaponState = weaponState;
  this->AccessoryLevel = std::move(accessoryLevel);
  this->UpgradeTime = std::move(upgradeTime);
  this->AmmoAmount = std::move(ammoAmount);
  this->ScopeLevel = scopeLevel;
  this->Ads = std::move(ads);
  this->UpgradeRate = std::move(upgradeRate);
  this->Level = level;
}

// The stored level is the one being reached; until the upgrade's end instant the previous
// level is in effect. Only tick counts are compared: the kinds of the two readings are ignored.
int32_t WeaponInfo::GetLevel(DateTime now) const {
  if (Level == 0) return 0;
  if (!UpgradeTime || UpgradeTime->empty()) return Level;
  return now.Ticks() >= UpgradeTime->front().Ticks() ? Level : Level - 1;
}

}  // namespace Korvane::ConfigData::Models
