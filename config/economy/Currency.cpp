/*
 * Pairs a currency id with a 64-bit quantity, both stored as given.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Currency::Currency(::Korvane::ConfigData::Enums::CurrencyId currencyId, int64_t quantity)
    : CurrencyId(currencyId), Quantity(quantity) {}

}  // namespace Korvane::ConfigData::Models
