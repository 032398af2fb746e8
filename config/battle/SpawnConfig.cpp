// Field constructor of SpawnConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// min and max are stored as given: a pair with min above max is neither reordered nor refused.
SpawnConfig::SpawnConfig(Array<int32_t> aIIds, Array<int32_t> townIds, int32_t time, int32_t min, int32_t max) {
  this->AIIds = std::move(aIIds);
  this->TownIds = std::move(townIds);
  this->Time = time;
  this->Min = min;
  this->Max = max;
}

}  // namespace Korvane::ConfigData::Models
