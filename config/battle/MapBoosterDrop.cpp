/*
 * Stores one map drop setup unchanged, including a possibly empty dropItems array, so code that
 * picks an item must check its length first.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

MapBoosterDrop::MapBoosterDrop(int32_t itemCount, float refreshCooldown, bool weightRandom,
                               const Array<Ref<Models::DropItem>>& dropItems, const Ref<Models::Vector2D>& range)
    : ItemCount(itemCount),
      RefreshCooldown(refreshCooldown),
      WeightRandom(weightRandom),
      DropItems(dropItems),
      Range(range) {}

}  // namespace Korvane::ConfigData::Models
