/*
 * Pairs one upgrade step's supporter stats with its price record; both references are moved in and
 * may be null.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SupporterUpgradeInfo::SupporterUpgradeInfo(Ref<::Korvane::ConfigData::Models::SupporterAttribute> supporterAttribute,
                                           Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->SupporterAttribute = std::move(supporterAttribute);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
