/*
 * Builds one upgrade step of an Ammo by pairing an AmmoAttribute with an UpgradeInfo, neither of
 * which is checked for null.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

AmmoUpgradeInfo::AmmoUpgradeInfo(Ref<::Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute,
                                 Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->AmmoAttribute = std::move(ammoAttribute);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
