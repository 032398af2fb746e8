/*
 * Wraps the list of IAPProduct entries, moved into Config.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

IAPProductConfig::IAPProductConfig(List<Ref<::Korvane::ConfigData::Models::IAPProduct>> config)
    : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
