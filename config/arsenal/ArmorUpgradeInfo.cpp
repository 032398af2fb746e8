/*
 * Pairs an attribute record with an upgrade record, moving both references in as given, so a null
 * stays null.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

ArmorUpgradeInfo::ArmorUpgradeInfo(Ref<::Korvane::ConfigData::Models::ArmorAttribute> armorAttribute,
                                   Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->ArmorAttribute = std::move(armorAttribute);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
