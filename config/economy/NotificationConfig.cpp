/*
 * Bundles notification entries with separate title and message lists and a map of rewards. Titles
 * and messages share one type, so their order matters.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

NotificationConfig::NotificationConfig(List<Ref<::Korvane::ConfigData::Models::Notification>> notifications,
                                       List<Str> titles, List<Str> messages,
                                       Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards)
    : Notifications(std::move(notifications)),
      Titles(std::move(titles)),
      Messages(std::move(messages)),
      Rewards(std::move(rewards)) {}

}  // namespace Korvane::ConfigData::Models
