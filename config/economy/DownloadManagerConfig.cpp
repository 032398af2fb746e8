/*
 * Holds a tab switch and a map from string keys to reward lists, moved in from the argument.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

DownloadManagerConfig::DownloadManagerConfig(bool enableOtherTab,
                                             Map<Str, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards)
    : EnableOtherTab(enableOtherTab), Rewards(std::move(rewards)) {}

}  // namespace Korvane::ConfigData::Models
