#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

float ScaleFactor::ClosestTo(const Map<float, float>& step, int32_t target) {
  if (!step) return 0.0f;
  // The last entry in stored order whose key is not above the target wins, so a table read out
  // of order answers by its order, not by the nearest key. NaN keys never qualify.
  const float limit = static_cast<float>(target);
  float key = 0.0f;
  for (const auto& entry : *step) {
    if (entry.Key <= limit) key = entry.Key;
  }
  // Without a qualifying key the table's 0.0 entry answers; a table without one is malformed and
  // the lookup reports the missing key.
  return step->Get(key);
}

}  // namespace Korvane::ConfigData::Models
