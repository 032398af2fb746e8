// The house numbering of the root configuration record.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"

namespace Korvane::ConfigData {

// Numbers the PVE houses of each map by their place in the list, restarting at 0 per map, so three
// houses get 0, 1 and 2; an earlier HouseIndex is overwritten.
void GameConfig::HandleHouseIndex() {
  if (!BattleConfig || !BattleConfig->MapConfigs) return;
  for (const auto& map : *BattleConfig->MapConfigs) {
    if (!map || !map->PVEMapHouses) continue;
    int32_t index = 0;
    for (const auto& house : *map->PVEMapHouses) {
      house->HouseIndex = index;
      ++index;
    }
  }
}

}  // namespace Korvane::ConfigData
