// Field constructor of RoundConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// RandomRewardType and TownConfig are names of both types and members here, so the parameter types
// need their namespace; the bare names would resolve to the members.
RoundConfig::RoundConfig(int32_t botKill, Map<int32_t, int32_t> maxSpawn, int32_t timeAttack, int32_t crazySpeed,
                         int32_t crazyAmount, Ref<::Korvane::ConfigData::Models::RandomRewardType> randomRewardType,
                         Ref<::Korvane::ConfigData::Models::TownConfig> townConfig, int32_t timeEnd) {
  this->BotKill = botKill;
  this->MaxSpawn = std::move(maxSpawn);
  this->TimeAttack = timeAttack;
  this->CrazySpeed = crazySpeed;
  // crazySpeed and crazyAmount are neighbouring integers, speed first, and neither is
  // range-checked.
  this->CrazyAmount = crazyAmount;
  this->RandomRewardType = std::move(randomRewardType);
  this->TownConfig = std::move(townConfig);
  this->TimeEnd = timeEnd;
}

}  // namespace Korvane::ConfigData::Models
