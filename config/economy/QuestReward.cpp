/*
 * Wraps a list of reward items, moved into Rewards.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

QuestReward::QuestReward(List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards) : Rewards(std::move(rewards)) {}

}  // namespace Korvane::ConfigData::Models
