/*
 * Builds one exchange entry pairing a source amount with a target amount; the name arrives by
 * value and is moved into place.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

CurencyExchange::CurencyExchange(int32_t iD, int32_t sourceAmount, int32_t targetAmount, Str name, bool bestPrice,
                                 int32_t bonusPrice)
    : ID(iD),
      SourceAmount(sourceAmount),
      TargetAmount(targetAmount),
      Name(std::move(name)),
      BestPrice(bestPrice),
      BonusPrice(bonusPrice) {}

}  // namespace Korvane::ConfigData::Models
