/*
 * Fills the pricing settings for gun upgrades: three plain values and four maps from an integer
 * key to a list.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

GunPriceSystem::GunPriceSystem(int32_t gold1Video, int32_t time1Video, float downTimePercent,
                               Map<int32_t, List<float>> levelUpradeTree, Map<int32_t, List<int32_t>> cashUpradeBase,
                               Map<int32_t, List<float>> cashUpradeTree, Map<int32_t, List<int32_t>> cashUpradeMax) {
  this->Gold1Video = gold1Video;
  this->Time1Video = time1Video;
  this->DownTimePercent = downTimePercent;
  // The two tree maps hold float lists, the base and max maps integer lists; matching keys or
  // lengths are not checked.
  this->LevelUpradeTree = std::move(levelUpradeTree);
  this->CashUpradeBase = std::move(cashUpradeBase);
  this->CashUpradeTree = std::move(cashUpradeTree);
  this->CashUpradeMax = std::move(cashUpradeMax);
}

}  // namespace Korvane::ConfigData::Models
