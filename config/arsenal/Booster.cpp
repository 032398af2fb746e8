#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// A shallow copy: the attribute record and the price map are shared with the source, and
// Affect is left at its default.
Booster::Booster(const Ref<Booster>& other) {
  const Booster& src = *other;
  Id = src.Id;
  Name = src.Name;
  Description = src.Description;
  BoosterType = src.BoosterType;
  BoosterAttribute = src.BoosterAttribute;
  BuyInfoWithLevel = src.BuyInfoWithLevel;
  BoosterShowType = src.BoosterShowType;
}

// The offer of the last entry, in stored order, whose level key is not above the level.
Ref<BuyInfo> Booster::GetBuyInfoByLevel(int32_t level) const {
  Ref<::Korvane::ConfigData::Models::BuyInfo> result;
  if (!BuyInfoWithLevel) return result;
  for (auto entry : *BuyInfoWithLevel) {
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

}  // namespace Korvane::ConfigData::Models
