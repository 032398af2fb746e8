#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The value under the last key, in stored order, that is not above the score; key 0 when no
// key qualifies. A missing chosen key is reported as KeyNotFoundError.
int32_t BuyMoreSupporterConfig::ClosestTo(const Map<int32_t, int32_t>& step, int32_t score, int32_t result) {
  if (!step) return result;
  int32_t chosen = 0;
  for (auto entry : *step) {
    if (entry.Key <= score) chosen = entry.Key;
  }
  return step->Get(chosen);
}

}  // namespace Korvane::ConfigData::Models
