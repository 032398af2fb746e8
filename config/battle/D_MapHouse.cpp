// Field constructor of D_MapHouse.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// houseId precedes invaderId; both are integers, so a swapped call still compiles.
D_MapHouse::D_MapHouse(int32_t houseId, int32_t invaderId, bool invaderIsPlayer) {
  this->HouseId = houseId;
  this->InvaderId = invaderId;
  this->InvaderIsPlayer = invaderIsPlayer;
}

}  // namespace Korvane::ConfigData::Models
