/*
 * Builds an AccessoryConfig from its point tables and upgrade figures.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The two point handles have the same type, so swapping sellPoint and upgradePoint still compiles;
// keep the order at the call.
AccessoryConfig::AccessoryConfig(Ref<::Korvane::ConfigData::Models::AccessoryPoint> sellPoint,
                                 Ref<::Korvane::ConfigData::Models::AccessoryPoint> upgradePoint,
                                 Map<int32_t, int32_t> upgradeExp, float upgradeStat) {
  this->SellPoint = std::move(sellPoint);
  this->UpgradePoint = std::move(upgradePoint);
  this->UpgradeExp = std::move(upgradeExp);
  this->UpgradeStat = upgradeStat;
}

}  // namespace Korvane::ConfigData::Models
