// Battle queries: star thresholds, damage by body slot, respawn prices, map records, the turret
// position the player holds and the position lists of the current map.
#include <cstdint>

#include "base/Random.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/RandomStream.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::DamageSlot;

namespace {

Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

Ref<M::BattleConfig> Battle() {
  Ref<GameConfig> d = Current();
  return d ? d->BattleConfig : nullptr;
}

// The price of the last entry, in stored order, whose account level is not above `level`.
int32_t PriceAtLevel(const Map<int32_t, int32_t>& table, int32_t level) {
  if (!table || table->Empty()) return 0;
  int32_t price = 0;
  for (auto entry : *table) {
    if (entry.Key <= level) price = entry.Value;
  }
  return price;
}

// The first record of the current map (missing entries skipped) that `accept` takes.
template <class Accept>
Ref<M::MapConfig> FindMap(const List<Ref<M::MapConfig>>& maps, Accept accept) {
  for (const Ref<M::MapConfig>& m : *maps) {
    if (m && accept(*m)) return m;
  }
  return nullptr;
}

Str CurrentMapName() { return Config::PlayerData ? Config::PlayerData->MapName : Str(); }

// The record used when the configuration has no map list at all.
Ref<M::MapConfig> BuiltInMapRecord() {
  auto m = New<M::MapConfig>();
  m->MapHouses = NewList<Ref<M::MapHouse>>();
  m->DropPositions = NewList<Ref<M::Vector3D>>();
  m->PVEMapHouses = NewList<Ref<M::MapHouse>>();
  m->FlyPositions = NewList<Ref<M::MapHouse>>();
  m->PVEMapHouses2 = NewList<Ref<M::MapHouse>>();
  m->MovePositions = NewList<Ref<M::MapHouse>>();
  m->Name = "";
  m->Description = "";
  m->Enable = false;
  m->LevelRequire = 1;
  m->Player = 1;
  m->MusicIndex = 0;
  return m;
}

}  // namespace

float ConfigDataHelper::GetStarConfig(int32_t protoMember) {
  Ref<M::BattleConfig> b = Battle();
  if (!b || !b->StarConfig) return 0;
  const M::StarConfig& s = *b->StarConfig;
  switch (protoMember) {
    case 1:
      return s.Star1;
    case 2:
      return s.Star2;
    case 3:
      return s.Star3;
    case 4:
      return s.Star0;
    case 5:
      return s.Win;
    case 6:
      return s.Lose;
    case 7:
      return s.StarIncrease;
    default:
      return 0;
  }
}

float ConfigDataHelper::GetDamageScale(DamageSlot damageSlot) {
  const M::DamageConfig& d = *Current()->BattleConfig->ShoreHoldDamageConfig;
  switch (damageSlot) {
    case DamageSlot::Head:
    case DamageSlot::WallHead:
      return d.HeadScale;
    case DamageSlot::Body:
    case DamageSlot::WallBody:
      return d.BodyScale;
    case DamageSlot::Autopodium:
    case DamageSlot::WallAutopodium:
      return d.AutopodiumScale;
    case DamageSlot::Eye:
    case DamageSlot::WallEye:
      return d.EyeScale;
    case DamageSlot::Heart:
    case DamageSlot::WallHeart:
      return d.HeartScale;
    case DamageSlot::Bird:
    case DamageSlot::WallBird:
      return d.BirdScale;
    default:
      return 1;
  }
}

int32_t ConfigDataHelper::GetCashRespawn() {
  const bool pve = Config::PlayerData && Config::PlayerData->IsPVEMode();
  const int32_t level = Config::PlayerData ? Config::PlayerData->AccountLevel : 0;
  return GetCashRespawn(!pve, level);
}

int32_t ConfigDataHelper::GetCashRespawn(bool isPVP, int32_t level) {
  Ref<M::BattleConfig> b = Battle();
  if (!b) return 0;
  if (isPVP) return b->PVPConfig ? PriceAtLevel(b->PVPConfig->CashRespawn, level) : 0;
  return b->PVEConfig ? PriceAtLevel(b->PVEConfig->CashRespawn, level) : 0;
}

int32_t ConfigDataHelper::GetGoldRespawn() {
  Ref<M::BattleConfig> b = Battle();
  if (!b || !b->PVEConfig || !b->PVEConfig->ShoreHoldReSpawnConfig || !Config::PlayerData) return 100;
  const Map<int32_t, int32_t>& gold = b->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn;
  if (!gold) return 100;
  const int32_t* price = gold->Find(Config::PlayerData->GoldReSpawn);
  return price ? *price : 100;
}

int32_t ConfigDataHelper::GetGoldRespawn(int32_t amount) {
  Ref<M::BattleConfig> b = Current()->BattleConfig;
  if (amount <= 0 || !b->PVEConfig || !b->PVEConfig->ShoreHoldReSpawnConfig) return 0;
  const Map<int32_t, int32_t>& gold = b->PVEConfig->ShoreHoldReSpawnConfig->GoldRespawn;
  if (!gold) return 0;
  uint32_t sum = 0;
  for (int32_t k = 0; k < amount; ++k) {
    if (const int32_t* price = gold->Find(k)) sum += static_cast<uint32_t>(*price);
  }
  return static_cast<int32_t>(sum);
}

Ref<M::MapConfig> ConfigDataHelper::GetMapConfig(const Str& mapName) {
  Ref<M::BattleConfig> b = Battle();
  if (!b || !b->MapConfigs) return nullptr;
  return FindMap(b->MapConfigs, [&](const M::MapConfig& m) { return m.Name == mapName; });
}

Ref<M::MapConfig> ConfigDataHelper::GetMapHouseConfig() {
  Ref<M::BattleConfig> b = Battle();
  if (!b || !b->MapConfigs) return BuiltInMapRecord();
  const Str name = CurrentMapName();
  const int32_t turret = TurretIndex;
  return FindMap(b->MapConfigs, [&](const M::MapConfig& m) { return m.Name == name && m.TurretIndex == turret; });
}

int32_t ConfigDataHelper::RandomTurretIndex() {
  Ref<M::BattleConfig> b = Battle();
  if (b && b->MapConfigs) {
    const Str name = CurrentMapName();
    Ref<M::MapConfig> map = FindMap(b->MapConfigs, [&](const M::MapConfig& m) { return m.Name == name; });
    if (map) TurretIndex = map->TurretAmount > 1 ? RandomStream::Shared().Range(0, map->TurretAmount) : 0;
  }
  return TurretIndex;
}

#define SHOREHOLD_DEFINE_POSITION_GETTER(getter, member)    \
  List<Ref<M::MapHouse>> ConfigDataHelper::getter() {       \
    Ref<M::MapConfig> map = GetMapHouseConfig();            \
    return map ? map->member : NewList<Ref<M::MapHouse>>(); \
  }
SHOREHOLD_MAP_POSITION_GETTERS(SHOREHOLD_DEFINE_POSITION_GETTER)
#undef SHOREHOLD_DEFINE_POSITION_GETTER
