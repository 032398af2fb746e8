/*
 * Stores an advertisement reward: its interval in hours, platform strings, reward items and
 * amount.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// The interval is a float, so half an hour is 0.5.
AdReward::AdReward(float intervalReceiveHour, Map<::Korvane::ConfigData::Enums::PlatformType, Str> adUnitPlatform,
                   List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward, int32_t amount)
    : IntervalReceiveHour(intervalReceiveHour),
      AdUnitPlatform(std::move(adUnitPlatform)),
      Reward(std::move(reward)),
      Amount(amount) {}

}  // namespace Korvane::ConfigData::Models
