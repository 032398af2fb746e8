/*
 * Links a level and an experience figure to the list of rewards that goes with them.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

LevelUpReward::LevelUpReward(int32_t id, int32_t level, int32_t exp,
                             List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards)
    : Id(id), Level(level), Exp(exp), Rewards(std::move(rewards)) {}

}  // namespace Korvane::ConfigData::Models
