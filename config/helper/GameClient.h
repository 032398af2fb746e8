#pragma once
// What the server calls need of the battle client: the key of the main-mode map and mode being
// played. The battle client serves it by setting the instance; until a battle runs there is none.
#include <cstdint>
#include <memory>
#include <mutex>

#include "config/helper/Config.h"

class GameClient {
 public:
  virtual ~GameClient() = default;

  // The level of the main-mode map being fought (counted from 0).
  virtual int32_t CurrentLevel() const = 0;

  // The key of the map and mode: with s the live player record's current main-mode score,
  // (s + 1) x 1000 in the boss mode, (s + 1) x 100000 in the rank mode, otherwise the level
  // plus 10 x s plus 1.
  int32_t GetShoreHoldIdWithMode() const {
    const Ref<ExtendedPlayerData> player = Config::PlayerData;
    const int32_t s = player ? player->CurrentShoreHoldScore : 0;
    if (player && player->IsShoreHoldBossMode()) return (s + 1) * 1000;
    if (player && player->IsShoreHoldRankMode()) return (s + 1) * 100000;
    return CurrentLevel() + 10 * s + 1;
  }

  // The battle client in play, or null; set and read from any thread.
  static std::shared_ptr<GameClient> Instance() {
    std::lock_guard lock(InstanceLock());
    return InstanceSlot();
  }
  static void SetInstance(std::shared_ptr<GameClient> client) {
    std::lock_guard lock(InstanceLock());
    InstanceSlot() = std::move(client);
  }

 private:
  static std::mutex& InstanceLock() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<GameClient>& InstanceSlot() {
    static std::shared_ptr<GameClient> slot;
    return slot;
  }
};
