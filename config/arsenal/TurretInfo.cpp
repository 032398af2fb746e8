#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

TurretInfo::TurretInfo(int32_t turretID, int32_t level, ::Korvane::ConfigData::Enums::TurretState turretState,
                       DateTime upgradeTime, int32_t ad, float rate)
    : TurretInfo(turretID, level, turretState, upgradeTime) {
  this->Ad = ad;
  this->Rate = rate;
}

// The previous level is in effect until the upgrade's end instant (ticks only, kinds ignored).
int32_t TurretInfo::GetLevel(DateTime now) const {
  if (Level == 0) return 0;
  return now.Ticks() >= UpgradeTime.Ticks() ? Level : Level - 1;
}

}  // namespace Korvane::ConfigData::Models
