// Field constructor of MissionConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// killAI and protectTown are both int-to-int maps with time between them; swapping the two would
// still compile.
MissionConfig::MissionConfig(Map<int32_t, int32_t> killAI, int32_t time, Map<int32_t, int32_t> protectTown) {
  this->KillAI = std::move(killAI);
  this->Time = time;
  this->ProtectTown = std::move(protectTown);
}

}  // namespace Korvane::ConfigData::Models
