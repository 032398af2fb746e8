/*
 * Wraps a list of shared subscription pack references, moving the list in unchanged.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

SubscriptionPackConfig::SubscriptionPackConfig(List<Ref<::Korvane::ConfigData::Models::SubscriptionPack>> config)
    : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
