/*
 * Wraps the list of ExpPack entries, moved into Config.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

ExpPackConfig::ExpPackConfig(List<Ref<::Korvane::ConfigData::Models::ExpPack>> config) : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
