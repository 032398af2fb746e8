/*
 * Wraps the list of Money entries, moved into Config.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

MoneyConfig::MoneyConfig(List<Ref<::Korvane::ConfigData::Models::Money>> config) : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
