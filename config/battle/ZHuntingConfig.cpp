// Identity of the hunting value records: a mission by its name, an item by its id, a shot by
// the body part it hits (its quality does not count).
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

bool ZMission_Mission::Equals(const ZMission_Mission& other) const { return missionName == other.missionName; }

bool ZAnimal_Item::Equals(const ZAnimal_Item& other) const { return itemId == other.itemId; }

bool ZPlayer_Shoot::Equals(const ZPlayer_Shoot& other) const { return shootType == other.shootType; }

}  // namespace Korvane::ConfigData::Models
