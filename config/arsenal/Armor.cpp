/*
 * Builds an Armor from its description, prices, upgrade steps and unlock condition.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The four current prices run gold, cash, upgrade gold, upgrade cash, while oldGoldPrice comes
// only after unlockInfo. All are plain integers, so a swapped pair compiles without an error.
Armor::Armor(int32_t id, Str name, Str description, int32_t level,
             List<Ref<::Korvane::ConfigData::Models::ArmorUpgradeInfo>> armorUpgradeInfos, int32_t goldPrice,
             int32_t cashPrice, int32_t upgradeGoldPrice, int32_t upgradeCashPrice,
             Ref<::Korvane::ConfigData::Models::UnlockInfo> unlockInfo, int32_t oldGoldPrice, float rate) {
  this->Id = id;
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->Level = level;
  this->ArmorUpgradeInfos = std::move(armorUpgradeInfos);
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->UpgradeGoldPrice = upgradeGoldPrice;
  this->UpgradeCashPrice = upgradeCashPrice;
  this->UnlockInfo = std::move(unlockInfo);
  this->OldGoldPrice = oldGoldPrice;
  this->Rate = rate;
}

}  // namespace Korvane::ConfigData::Models
