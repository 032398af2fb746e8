/*
 * Pairs one upgrade step's turret parameters with its price record, moving both references in
 * without a null check.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

TurretUpgradeInfo::TurretUpgradeInfo(Ref<::Korvane::ConfigData::Models::TurretParam> turretParam,
                                     Ref<::Korvane::ConfigData::Models::UpgradeInfo> upgradeInfo) {
  this->TurretParam = std::move(turretParam);
  this->UpgradeInfo = std::move(upgradeInfo);
}

}  // namespace Korvane::ConfigData::Models
