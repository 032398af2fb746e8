/*
 * Wraps the list of CurencyExchange entries, moving the by-value argument into Config.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

CurrencyExchangeConfig::CurrencyExchangeConfig(List<Ref<::Korvane::ConfigData::Models::CurencyExchange>> config)
    : Config(std::move(config)) {}

}  // namespace Korvane::ConfigData::Models
