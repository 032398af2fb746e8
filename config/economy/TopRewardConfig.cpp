/*
 * Builds one top-reward record, moving in the trigger text unparsed and the map of reward lists;
 * Top, Min and Day are stored without range checks.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

TopRewardConfig::TopRewardConfig(int32_t top, int32_t min, Str cronTrigger,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards,
                                 int32_t day)
    : Top(top), Min(min), CronTrigger(std::move(cronTrigger)), Rewards(std::move(rewards)), Day(day) {}

}  // namespace Korvane::ConfigData::Models
