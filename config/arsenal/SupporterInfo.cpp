#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The previous level is in effect until the upgrade's end instant (ticks only, kinds ignored).
int32_t SupporterInfo::GetLevel(DateTime now) const {
  if (Level == 0) return 0;
  return now.Ticks() >= UpgradeTime.Ticks() ? Level : Level - 1;
}

}  // namespace Korvane::ConfigData::Models
