// Field constructor of FightRoundConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// RandomRewardType and TownConfig each name both a member and a type, which is why the parameter
// types carry the full namespace; the bare name would resolve to the member.
FightRoundConfig::FightRoundConfig(Ref<::Korvane::ConfigData::Models::RandomRewardType> randomRewardType,
                                   Ref<::Korvane::ConfigData::Models::TownConfig> townConfig, int32_t timeEnd,
                                   Map<int32_t, int32_t> botKilled,
                                   List<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>> botStatConfig,
                                   int32_t botMin) {
  this->RandomRewardType = std::move(randomRewardType);
  this->TownConfig = std::move(townConfig);
  this->TimeEnd = timeEnd;
  // An empty map is stored like any other; nothing here requires an entry.
  this->BotKilled = std::move(botKilled);
  this->BotStatConfig = std::move(botStatConfig);
  this->BotLimit = botMin;
}

}  // namespace Korvane::ConfigData::Models
