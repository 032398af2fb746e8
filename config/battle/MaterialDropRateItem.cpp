/*
 * Stores four drop rate tables of one type, each mapping an integer key to an array of floats;
 * only argument order separates them.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

MaterialDropRateItem::MaterialDropRateItem(const Map<int32_t, Array<float>>& sat,
                                           const Map<int32_t, Array<float>>& thep,
                                           const Map<int32_t, Array<float>>& dong,
                                           const Map<int32_t, Array<float>>& gem)
    : Sat(sat), Thep(thep), Dong(dong), Gem(gem) {}

}  // namespace Korvane::ConfigData::Models
