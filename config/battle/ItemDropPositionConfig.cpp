// Field constructor of ItemDropPositionConfig.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The list is taken by value and then moved, so a temporary can reach the field without a copy.
ItemDropPositionConfig::ItemDropPositionConfig(List<Ref<::Korvane::ConfigData::Models::Vector3D>> positions) {
  this->Positions = std::move(positions);
}

}  // namespace Korvane::ConfigData::Models
