#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

#include <algorithm>

namespace Korvane::ConfigData::Models {

namespace {

// A uniform number in [0, 1) in single precision: a double just below 1 must not round up to 1.
float UnitDraw(Random& random) { return std::min(static_cast<float>(random.NextDouble()), 0x1.fffffep-1f); }

}  // namespace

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
