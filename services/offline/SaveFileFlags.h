#pragma once
// The local save files of the account, one bit each: what an emulated call changed (saved by the
// offline database itself) and what an answer changed in the data manager's caches (saved through
// the data manager's save hooks unless the answer is local).
#include <cstdint>

struct SaveFileFlags {
  static constexpr uint16_t Energy = 1 << 0;
  static constexpr uint16_t Account = 1 << 1;
  static constexpr uint16_t Process = 1 << 2;
  static constexpr uint16_t Backpack = 1 << 3;
  static constexpr uint16_t DailyGift = 1 << 4;
  static constexpr uint16_t RankInfo = 1 << 5;
  static constexpr uint16_t BattleChest = 1 << 6;
  static constexpr uint16_t Defeat = 1 << 7;
};
