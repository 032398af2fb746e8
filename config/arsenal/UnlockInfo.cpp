/*
 * Fills the cost and waiting data of an unlock.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

UnlockInfo::UnlockInfo(int32_t goldPrice, int32_t cashPrice, int32_t timeUpgrade, int32_t oldGoldPrice,
                       int32_t oldCashPrice, int32_t videoMin) {
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  // TimeUpgrade sits between the current and old prices, unlike in BuyInfo and UpgradeInfo.
  this->TimeUpgrade = timeUpgrade;
  this->OldGoldPrice = oldGoldPrice;
  this->OldCashPrice = oldCashPrice;
  this->VideoMin = videoMin;
}

}  // namespace Korvane::ConfigData::Models
