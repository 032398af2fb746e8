/*
 * Builds one upgrade step of an accessory by pairing a GunAttribute with an UpgradeInfo; a null
 * handle is stored as it comes.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

AccessoryUpgradeInfo::AccessoryUpgradeInfo(Ref<::Korvane::ConfigData::Models::GunAttribute> gunAttribute,
                                           Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->GunAttribute = std::move(gunAttribute);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
