// Field constructor of RangeConfig.
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

RangeConfig::RangeConfig(int32_t min, int32_t max) {
  Min = min;
  Max = max;
}

}  // namespace Korvane::ConfigData::Models
