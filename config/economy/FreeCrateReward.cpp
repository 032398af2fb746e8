/*
 * Combines an interval in fractional hours, an amount, a string per platform type and reward lists
 * under int keys; both maps are moved in.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

FreeCrateReward::FreeCrateReward(float intervalReceiveHour,
                                 Map<::Korvane::ConfigData::Enums::PlatformType, Str> adUnitPlatform, int32_t amount,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards)
    : IntervalReceiveHour(intervalReceiveHour),
      AdUnitPlatform(std::move(adUnitPlatform)),
      Amount(amount),
      Rewards(std::move(rewards)) {}

}  // namespace Korvane::ConfigData::Models
