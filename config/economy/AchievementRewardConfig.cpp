/*
 * Holds five reward maps, one for each achievement grade, moved in from the constructor's
 * arguments.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The maps are of one type and run from goodjob up to perfect; a swapped pair compiles and gives
// one grade another's rewards.
AchievementRewardConfig::AchievementRewardConfig(
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> goodjob,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> welldone,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> great,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> excellent,
    Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> perfect)
    : Goodjob(std::move(goodjob)),
      Welldone(std::move(welldone)),
      Great(std::move(great)),
      Excellent(std::move(excellent)),
      Perfect(std::move(perfect)) {}

}  // namespace Korvane::ConfigData::Models
