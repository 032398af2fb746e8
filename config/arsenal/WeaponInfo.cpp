#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The stored level is the one being reached; until the upgrade's end instant the previous
// level is in effect. Only tick counts are compared: the kinds of the two readings are ignored.
int32_t WeaponInfo::GetLevel(DateTime now) const {
  if (Level == 0) return 0;
  if (!UpgradeTime || UpgradeTime->empty()) return Level;
  return now.Ticks() >= UpgradeTime->front().Ticks() ? Level : Level - 1;
}

}  // namespace Korvane::ConfigData::Models
