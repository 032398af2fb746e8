#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

#include <algorithm>

namespace Korvane::ConfigData::Models {

namespace {

// A uniform number in [0, 1) in single precision: a double just below 1 must not round up to 1.
float UnitDraw(Random& random) { return std::min(static_cast<float>(random.NextDouble()), 0x1.fffffep-1f); }

}  // namespace

BattleChestConfig::BattleChestConfig(Map<int32_t, int32_t> chestInGameRoutine,
                                     List<Ref<::Korvane::ConfigData::Models::BattleChestItem>> chestItems,
                                     List<int32_t> shopChest, List<int32_t> freeChest, Array<float> typeRate,
                                     Map<int32_t, float> muzzleRate, Map<int32_t, float> flashightRate,
                                     Map<int32_t, float> magazineRate, Map<int32_t, float> charmRate,
                                     Map<int32_t, float> legendaryRate, Array<float> commonRate, Array<float> rareRate,
                                     Array<float> epicRate, Array<float> legendRate, int32_t recycleIndex)
    : ChestInGameRoutine(std::move(chestInGameRoutine)),
      ChestItems(std::move(chestItems)),
      ShopChest(std::move(shopChest)),
      FreeChest(std::move(freeChest)),
      TypeRate(std::move(typeRate)),
      MuzzleRate(std::move(muzzleRate)),
      FlashightRate(std::move(flashightRate)),
      MagazineRate(std::move(magazineRate)),
      CharmRate(std::move(charmRate)),
      LegendaryRate(std::move(legendaryRate)),
      CommonRate(std::move(commonRate)),
      RareRate(std::move(rareRate)),
      EpicRate(std::move(epicRate)),
      LegendRate(std::move(legendRate)),
      RecycleIndex(recycleIndex) {}

int32_t BattleChestConfig::RandomIndex(const Array<float>& rates, float r) {
  if (rates.IsNull()) return 0;
  float sum = 0.0f;
  for (size_t i = 0; i < rates->size(); ++i) {
    sum += (*rates)[i];
    if (sum > r) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t BattleChestConfig::RandomIndex(const Array<float>& rates, Random& random) {
  return RandomIndex(rates, UnitDraw(random));
}

std::optional<int32_t> BattleChestConfig::RandomKey(const Map<int32_t, float>& rates, float r) {
  if (rates.IsNull() || rates->Empty()) return std::nullopt;
  std::optional<int32_t> first;
  float sum = 0.0f;
  for (const auto& entry : *rates) {
    if (!first) first = entry.Key;
    sum += entry.Value;
    if (sum > r) return entry.Key;
  }
  return first;  // what the rates leave out of 1 falls to the first key
}

std::optional<int32_t> BattleChestConfig::RandomKey(const Map<int32_t, float>& rates, Random& random) {
  return RandomKey(rates, UnitDraw(random));
}

}  // namespace Korvane::ConfigData::Models
