// A house clone lets a unit replace its attack point without touching the configuration;
// the point lists stay shared with the configured house.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Ref<MapHouse> MapHouse::Clone() const { return New<MapHouse>(*this); }

}  // namespace Korvane::ConfigData::Models
