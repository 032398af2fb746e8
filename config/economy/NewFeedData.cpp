/*
 * Describes one feed version by its URL and a reward given as type and item id.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

NewFeedData::NewFeedData(int32_t version, Str url, ::Korvane::ConfigData::Enums::RewardType rewardType, int32_t itemId)
    : Version(version), Url(std::move(url)), RewardType(rewardType), ItemId(itemId) {}

}  // namespace Korvane::ConfigData::Models
