#pragma once
// The quantities of a reward list, as the reward answers carry them in place of the rewards.
#include "config/gen/economy.h"

namespace config_detail {

// One quantity per reward, in list order; null for a null list. With `minWhenZero` a reward whose
// `Quantity` is 0 (not rolled yet) gives its `QuantityMin`. A null reward in the list fails.
inline List<int32_t> QuantitiesOf(const List<Ref<::Korvane::ConfigData::Models::RewardItem>>& rewards,
                                  bool minWhenZero = false) {
  if (rewards.IsNull()) return nullptr;
  auto out = NewList<int32_t>();
  out->reserve(rewards->size());
  for (const auto& item : *rewards) {
    if (!item) throw NullReferenceError();
    out->push_back(minWhenZero && item->Quantity == 0 ? item->QuantityMin : item->Quantity);
  }
  return out;
}

// A new list holding the same reward records; null for a null list.
inline List<Ref<::Korvane::ConfigData::Models::RewardItem>> SameRewards(
    const List<Ref<::Korvane::ConfigData::Models::RewardItem>>& rewards) {
  if (rewards.IsNull()) return nullptr;
  auto out = NewList<Ref<::Korvane::ConfigData::Models::RewardItem>>();
  *out = *rewards;
  return out;
}

}  // namespace config_detail
