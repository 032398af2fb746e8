#pragma once
// The item kinds that main quests count, by the numbers the quest configuration stores in
// QuestInfo.Type (the quest progress calls pass them as plain integers).
#include <cstdint>

enum class CollectItemType : int32_t {
  Weapon = 1,
  Armor = 2,
  Booster = 3,
  WeaponXorY = 4,
  WeaponX = 5,
  ArmorX = 6,
  Turret = 7,
  TurretX = 8,
  Supporter = 9,
  TicketAmount = 10,
};

enum class UpgradeType : int32_t {
  All = 1,
  Weapon = 2,
  Armor = 3,
  WeaponXMaxDamage = 4,
  WeaponXorYMaxDamage = 5,
  Turret = 6,
};

enum class ReachPointType : int32_t {
  Level = 1,
  Rank = 2,
  PveScore = 3,
  ZdScore = 4,
};
