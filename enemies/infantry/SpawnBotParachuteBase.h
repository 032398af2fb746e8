#pragma once
// Riders dropped from a flying carrier under canopies or hang gliders onto landing points of the
// map's position tables: the airline positions' ground (or, in drum mode, the static drop houses'
// attack points). The carrier's carried load names the parachute by its first entry of each item;
// one rider leaves every spawnDelay seconds while the carrier lives and at least two landing points
// are known. Whatever is still aboard when the carrier dies counts as killed by the player. Main
// loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/loop/Engine.h"

class SpawnBotParachuteBase : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  enum class SpawnType : int32_t { Soldier = 0, Drum = 1, SoldierVetical = 2 };

  SpawnType spawnType = SpawnType::Soldier;
  Ref<BotNetwork> botNet;
  int groundMask = 0;
  float spawnDelay = 1;
  Ref<Transform> spawmPos;
  Ref<EnemyStats> parachuteStats;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  List<Ref<CarryAttribute>> carryAttributes;
  std::vector<Vector3> soldierLandPos;

  virtual void Init();
  // Starts the drop.
  virtual void StartSpawnBot();
  virtual void GetBotIDsSpawm();
  virtual void GetSoldierLandPos(int count);
  virtual void GetListSoldier(int count);
  virtual void OnBotDead(bool isDead);
  // Every rider still aboard counted as killed by the player.
  virtual void KillBotNotSpawm();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine InitBase();
  Routine StartSpawnBotCoroutine();

 private:
  bool CarrierDead() const { return !botNet || botNet->Dead; }
  bool listening_ = false;
};
