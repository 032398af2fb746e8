/*
 * Keeps four integer settings together with a list of ranges and a list of reward types, all as
 * passed.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// ranges and randomRewardTypes are not matched in size here, so a reader pairing them by index
// must check both lengths.
LeaderboardConfig::LeaderboardConfig(int32_t requirePlayer, int32_t maxPlayer, int32_t requireTime,
                                     int32_t requireIndex, const List<Ref<Models::RangeConfig>>& ranges,
                                     const List<Ref<Models::RandomRewardType>>& randomRewardTypes)
    : RequirePlayer(requirePlayer),
      MaxPlayer(maxPlayer),
      RequireTime(requireTime),
      RequireIndex(requireIndex),
      Ranges(ranges),
      RandomRewardTypes(randomRewardTypes) {}

}  // namespace Korvane::ConfigData::Models
