/*
 * Builds one subscription pack, moving both strings in and storing the day amount without a range
 * check.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

SubscriptionPack::SubscriptionPack(int32_t iD, Str name, Str detail, int32_t dayAmount, bool bestPrice)
    : ID(iD), Name(std::move(name)), Detail(std::move(detail)), DayAmount(dayAmount), BestPrice(bestPrice) {}

}  // namespace Korvane::ConfigData::Models
