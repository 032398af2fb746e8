/*
 * Wraps the list of PromotionPack entries, moved into Config.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

PromotionPackConfig::PromotionPackConfig(List<Ref<::Korvane::ConfigData::Models::PromotionPack>> config)
    : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
