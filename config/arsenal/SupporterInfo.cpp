#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SupporterInfo::SupporterInfo(int32_t id, int32_t level, float rate, DateTime upgradeTime) {
  this->Id = id;
  this->Level = level;
  this->Rate = rate;
  this->UpgradeTime = upgradeTime;
}

// The previous level is in effect until the upgrade's end instant (ticks only, kinds ignored).
int32_t SupporterInfo::GetLevel(DateTime now) const {
  if (Level == 0) return 0;
  return now.Ticks() >= UpgradeTime.Ticks() ? Level : Level - 1;
}

}  // namespace Korvane::ConfigData::Models
