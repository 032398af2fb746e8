/*
 * Fills a supporter definition, moving in its texts and its list of upgrade steps.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Supporter::Supporter(int32_t id, Str name, Str description, ::Korvane::ConfigData::Enums::BoosterType boosterType,
                     List<Ref<::Korvane::ConfigData::Models::SupporterUpgradeInfo>> upgradeInfos,
                     int32_t upgradeGoldPrice, int32_t upgradeCashPrice, float rate) {
  this->Id = id;
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->BoosterType = boosterType;
  // Each step carries its own UpgradeInfo with prices; the two upgrade prices below are stored
  // separately and not derived from them.
  this->UpgradeInfos = std::move(upgradeInfos);
  this->UpgradeGoldPrice = upgradeGoldPrice;
  this->UpgradeCashPrice = upgradeCashPrice;
  this->Rate = rate;
}

}  // namespace Korvane::ConfigData::Models
