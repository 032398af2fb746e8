/*
 * Gathers three reward maps, each from an int key to a list of reward items. They share one type,
 * so arguments passed in the wrong order still compile.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

DailyGiftConfig::DailyGiftConfig(Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> backupRewards,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> offlineRewards)
    : Rewards(std::move(rewards)), BackupRewards(std::move(backupRewards)), OfflineRewards(std::move(offlineRewards)) {}

}  // namespace Korvane::ConfigData::Models
