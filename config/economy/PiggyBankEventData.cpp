/*
 * Stores six int32 values unchanged. ProductID is an integer here, whereas the ProductID of
 * IAPProduct is a string.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

PiggyBankEventData::PiggyBankEventData(int32_t id, int32_t base, int32_t up, int32_t max, int32_t productID,
                                       int32_t almost)
    : Id(id), Base(base), Up(up), Max(max), ProductID(productID), Almost(almost) {}

}  // namespace Korvane::ConfigData::Models
