/*
 * Ties a range to a list of reward ids; a null range is stored without complaint.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

ChestLevel::ChestLevel(Ref<::Korvane::ConfigData::Models::RangeConfig> range, List<int32_t> rewardIds)
    : Range(std::move(range)), RewardIds(std::move(rewardIds)) {}

}  // namespace Korvane::ConfigData::Models
