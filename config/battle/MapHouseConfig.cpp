// Field constructor of MapHouseConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

MapHouseConfig::MapHouseConfig(List<Ref<::Korvane::ConfigData::Models::MapHouse>> mapHouses) {
  this->MapHouses = std::move(mapHouses);
}

}  // namespace Korvane::ConfigData::Models
