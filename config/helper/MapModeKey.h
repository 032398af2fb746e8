#pragma once
// What the server calls need of the battle in play: the key of its map and mode. The battle
// client installs itself when it starts and removes itself when it goes; outside a battle nothing
// is installed.
#include <cstdint>
#include <memory>

#include "base/Seam.h"
#include "config/helper/Config.h"

class MapModeKey : public Seam<MapModeKey> {
 public:
  virtual ~MapModeKey() = default;

  // The level of the main-mode map being fought (counted from 0).
  virtual int32_t CurrentLevel() const = 0;

  // The key of the map and mode being played.
  int32_t GetShoreHoldIdWithMode() const { return KeyAtLevel(CurrentLevel()); }

  // The key with the battle at `level`: with s the live player record's current main-mode score,
  // (s + 1) x 1000 in the boss mode, (s + 1) x 100000 in the rank mode, otherwise the level plus
  // 10 x s plus 1.
  static int32_t KeyAtLevel(int32_t level) {
    const Ref<ExtendedPlayerData> player = Config::PlayerData;
    const int32_t s = player ? player->CurrentShoreHoldScore : 0;
    if (player && player->IsShoreHoldBossMode()) return (s + 1) * 1000;
    if (player && player->IsShoreHoldRankMode()) return (s + 1) * 100000;
    return level + 10 * s + 1;
  }

  // The key of the battle in play; outside a battle, that of the first level.
  static int32_t KeyInPlayOrFirstLevel() {
    const std::shared_ptr<MapModeKey> key = Current();
    return key ? key->GetShoreHoldIdWithMode() : KeyAtLevel(0);
  }
};
