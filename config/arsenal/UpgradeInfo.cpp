/*
 * Fills the cost and requirements of one upgrade step, moving in the unlock record, the offer
 * array and the level map.
 */
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"

#include <utility>

namespace Korvane::ConfigData::Models {

UpgradeInfo::UpgradeInfo(int32_t levelUnlock, int32_t goldPrice, int32_t cashPrice, int32_t oldGoldPrice,
                         int32_t oldCashPrice, Ref<::Korvane::ConfigData::Models::UnlockInfo> unlockInfo,
                         Array<int32_t> offerRequire, bool goldOnly, bool suggest,
                         Map<::Korvane::ConfigData::Enums::AccessoryType, int32_t> levelRequires) {
  this->LevelUnlock = levelUnlock;
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->OldGoldPrice = oldGoldPrice;
  this->OldCashPrice = oldCashPrice;
  this->UnlockInfo = std::move(unlockInfo);
  this->OfferRequire = std::move(offerRequire);
  // GoldOnly does not clear CashPrice; both are kept as given.
  this->GoldOnly = goldOnly;
  this->Suggest = suggest;
  // Keyed by accessory type and stored apart from the single LevelUnlock value.
  this->LevelRequires = std::move(levelRequires);
}

}  // namespace Korvane::ConfigData::Models
