/*
 * Describes one money entry: id, name, best-price flag and bonus price.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Money::Money(int32_t iD, Str name, bool bestPrice, int32_t bonusPrice)
    : ID(iD), Name(std::move(name)), BestPrice(bestPrice), BonusPrice(bonusPrice) {}

}  // namespace Korvane::ConfigData::Models
