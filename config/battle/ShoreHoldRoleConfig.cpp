// Field constructor of ShoreHoldRoleConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The two leading lists share one type and so do the three trailing integers, so the compiler
// catches no swap within either group.
ShoreHoldRoleConfig::ShoreHoldRoleConfig(List<int32_t> addScoreIds, List<int32_t> clearIds, int32_t ntfTime,
                                         int32_t nextTime, int32_t scaleReward) {
  this->AddScoreIds = std::move(addScoreIds);
  this->ClearIds = std::move(clearIds);
  this->NtfTime = ntfTime;
  this->NextTime = nextTime;
  this->ScaleReward = scaleReward;
}

}  // namespace Korvane::ConfigData::Models
