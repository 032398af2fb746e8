#include "config/gen/economy.h"

#include <cmath>

#include "base/Numeric.h"

namespace Korvane::ConfigData::Models {

namespace {

// A quantity divided by the scale in single precision and cut toward zero. A zero scale gives
// the saturated quotient (0 for a zero quantity) without dividing; quotients beyond the int32
// range saturate as well.
int32_t ScaleQuantity(int32_t quantity, float scale) {
  const float value = static_cast<float>(quantity);
  if (scale == 0.0f) {
    if (quantity == 0 || std::isnan(scale)) return 0;
    const bool negative = (quantity < 0) != std::signbit(scale);
    return negative ? INT32_MIN : INT32_MAX;
  }
  return TruncToInt32(value / scale);
}

}  // namespace

RewardItem::RewardItem(const Ref<RewardItem>& rewardItem)
    : RewardType(rewardItem->RewardType),
      ItemId(rewardItem->ItemId),
      QuantityMin(rewardItem->QuantityMin),
      QuantityMax(rewardItem->QuantityMax),
      Quantity(rewardItem->Quantity),
      ObjectId(rewardItem->ObjectId),
      Base(rewardItem->Base),
      Level(rewardItem->Level),
      Quality(rewardItem->Quality),
      RewardFromChest(rewardItem->RewardFromChest) {}

RewardItem::RewardItem(const Ref<RewardItem>& rewardItem, float scale)
    : RewardType(rewardItem->RewardType),
      ItemId(rewardItem->ItemId),
      QuantityMin(ScaleQuantity(rewardItem->QuantityMin, scale)),
      QuantityMax(ScaleQuantity(rewardItem->QuantityMax, scale)),
      Quantity(ScaleQuantity(rewardItem->Quantity, scale)) {}

}  // namespace Korvane::ConfigData::Models
