/*
 * Joins the gun, ammunition and upgrade parts of one level in a record.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// Types are fully qualified because members such as GunAttribute hide the type names inside the
// class.
WeaponUpgradeLevelInfo::WeaponUpgradeLevelInfo(Ref<::Korvane::ConfigData::Models::GunAttribute> gunAttribute,
                                               Ref<::Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute,
                                               Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->GunAttribute = std::move(gunAttribute);
  this->AmmoAttribute = std::move(ammoAttribute);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
