// Field constructor of HouseHidePosition.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// One hide point goes with a list of look positions; an empty list is accepted, so code that picks
// one must check first.
HouseHidePosition::HouseHidePosition(Ref<::Korvane::ConfigData::Models::Vector3D> hide,
                                     List<Ref<::Korvane::ConfigData::Models::Vector3D>> lookPositions) {
  this->Hide = std::move(hide);
  this->LookPositions = std::move(lookPositions);
}

}  // namespace Korvane::ConfigData::Models
