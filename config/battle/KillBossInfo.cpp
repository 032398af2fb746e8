// Boss rewards collected in a battle: the cash and experience totals and a scaled copy.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

namespace {
constexpr int32_t kCashCurrencyId = 2;
}

// Returns the quantity of the first matching entry without adding later ones: cash entries of 50
// and 30 give 50. A null list or no match gives 0.
int32_t KillBossInfo::GetCashReward() const {
  if (Rewards.IsNull()) return 0;
  for (const auto& r : *Rewards)
    if (r->RewardType == Enums::RewardType::Currency && r->ItemId == kCashCurrencyId) return r->Quantity;
  return 0;
}

// Matches on the reward type alone, ignoring ItemId; again the first entry wins and 0 stands for
// none.
int32_t KillBossInfo::GetExpReward() const {
  if (Rewards.IsNull()) return 0;
  for (const auto& r : *Rewards)
    if (r->RewardType == Enums::RewardType::Exp) return r->Quantity;
  return 0;
}

// Puts newly made items into a new list, one per reward and in the same order. A null Rewards
// yields an empty list, so the caller can iterate the result without a null check.
List<Ref<RewardItem>> KillBossInfo::GetRewardScale(float scale) const {
  auto scaled = NewList<Ref<RewardItem>>();
  if (Rewards.IsNull()) return scaled;
  scaled->reserve(Rewards->size());
  for (const auto& r : *Rewards) scaled->push_back(New<RewardItem>(r, scale));
  return scaled;
}

}  // namespace Korvane::ConfigData::Models
