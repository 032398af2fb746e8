// Field constructor of LocalSpawnConfig.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Swapping houseIndex and ratationX still compiles in an ordinary call, since int and float
// convert implicitly: 2.7 passed as the index becomes 2.
LocalSpawnConfig::LocalSpawnConfig(int32_t houseIndex, Ref<::Korvane::ConfigData::Models::Vector3D> position,
                                   float ratationX) {
  this->HouseIndex = houseIndex;
  this->Position = std::move(position);
  this->RatationX = ratationX;
}

}  // namespace Korvane::ConfigData::Models
