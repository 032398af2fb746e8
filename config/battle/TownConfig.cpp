// Field constructor of TownConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

TownConfig::TownConfig(int32_t iD, Str name, int32_t health) {
  this->ID = iD;
  this->Name = std::move(name);
  this->Health = health;
}

}  // namespace Korvane::ConfigData::Models
