/*
 * Builds new reward lists out of given ones, copying items so that the input's quantities stay as
 * they were.
 */
#include "config/helper/VMF_HelperRecords.h"

namespace M = ::Korvane::ConfigData::Models;

namespace VMF_Helper {

List<RewardItemRef> GetRewardScale(const List<RewardItemRef>& Rewards, float scale) {
  List<RewardItemRef> result = NewList<RewardItemRef>();
  if (Rewards.IsNull() || Rewards->empty()) return result;
  for (const RewardItemRef& item : *Rewards) result->push_back(New<M::RewardItem>(item, scale));
  return result;
}

List<RewardItemRef> MergeRewardItems(const List<RewardItemRef>& rewardItems) {
  List<RewardItemRef> result = NewList<RewardItemRef>();
  for (const RewardItemRef& item : *rewardItems) {
    RewardItemRef found;
    for (const RewardItemRef& r : *result) {
      if (r->RewardType == item->RewardType && r->ItemId == item->ItemId) {
        found = r;
        break;
      }
    }
    if (found) {
      // found is the copy made at the first occurrence, so summing into it leaves the caller's
      // item alone; quantities 2 and 3 of one kind and id end as one item of 5.
      found->QuantityMin += item->QuantityMin;
      found->QuantityMax += item->QuantityMax;
      found->Quantity += item->Quantity;
    } else {
      result->push_back(New<M::RewardItem>(item));
    }
  }
  return result;
}

}  // namespace VMF_Helper
