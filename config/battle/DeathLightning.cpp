// Field constructor of DeathLightning.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

DeathLightning::DeathLightning(int32_t time, int32_t damage) {
  this->Time = time;
  this->Damage = damage;
}

}  // namespace Korvane::ConfigData::Models
