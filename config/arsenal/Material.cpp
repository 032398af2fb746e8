/*
 * Looks up level-tiered values, giving null or 0 when no key qualifies.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Ref<BuyInfo> Material::GetBuyInfoByLevel(int32_t level) const {
  Ref<::Korvane::ConfigData::Models::BuyInfo> result;
  if (!BuyInfoWithLevel) return result;
  for (auto entry : *BuyInfoWithLevel) {
    // A later match overwrites an earlier one: keys 1, 5, 10 in that order give key 5's value for
    // level 7.
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

int32_t Material::GetGoldUpgradeItemWithLevel(int32_t level) const {
  int32_t result = 0;
  if (!GoldUpgradeItemWithLevel) return result;
  for (auto entry : *GoldUpgradeItemWithLevel) {
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

}  // namespace Korvane::ConfigData::Models
