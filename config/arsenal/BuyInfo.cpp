/*
 * Fills a purchase offer; the arguments are all int32_t, so two prices passed in the wrong order
 * still compile.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

BuyInfo::BuyInfo(int32_t levelUnlock, int32_t goldPrice, int32_t cashPrice, int32_t oldGoldPrice, int32_t oldCashPrice,
                 int32_t amount) {
  this->LevelUnlock = levelUnlock;
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->OldGoldPrice = oldGoldPrice;
  this->OldCashPrice = oldCashPrice;
  this->Amount = amount;
}

}  // namespace Korvane::ConfigData::Models
