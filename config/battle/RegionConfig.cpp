// Field constructor of RegionConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Both lists come in by value and are moved into the members, so the constructor makes no further
// copy. Neither list is checked for null or emptiness.
RegionConfig::RegionConfig(int32_t iD, int32_t levelUnlock,
                           List<Ref<::Korvane::ConfigData::Models::ShoreHoldConfig>> shoreHolds,
                           List<Ref<::Korvane::ConfigData::Models::HuntingConfig>> huntingConfigs) {
  this->ID = iD;
  this->LevelUnlock = levelUnlock;
  this->ShoreHolds = std::move(shoreHolds);
  this->HuntingConfigs = std::move(huntingConfigs);
}

}  // namespace Korvane::ConfigData::Models
