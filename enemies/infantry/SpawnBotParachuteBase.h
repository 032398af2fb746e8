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

  // The land points under `count` airline positions of the map: each attack point's ground within
  // 100 below, moved onto the navigation mesh within 15, or without ground the mesh within 20 of
  // the point at `target`'s height. False, and `into` untouched, when the map gives none.
  static bool AirlineLandPoints(int count, int groundMask, const Ref<Transform>& target, std::vector<Vector3>& into);
  // The attack points of the map's static drop houses 0 .. count - 1 that have one, into `into`
  // (cleared first; left empty without a spawn manager).
  static void DrumLandPoints(int count, std::vector<Vector3>& into);
  // A carried load: the first entry of each carried item names the parachute (its statistics into
  // `parachute`), every further entry goes into `into` as many times as its weight. Tells whether
  // any of the named parachutes is a hang glider.
  static bool ReadParachuteLoad(const List<Ref<CarryAttribute>>& carried, List<Ref<BotSpawnConfig>>& into,
                                Ref<EnemyStats>& parachute);
  // A soldier of `entry` made at `door` and sent down under a canopy (a hang glider when the
  // parachute's model is one) onto `land`, or onto its house's attack point when dropping for
  // houses; none when the bot manager could make none.
  static Ref<BotNetwork> JumpOut(const Ref<BotSpawnConfig>& entry, Vector3 door, Vector3 land, bool toHouse,
                                 const Ref<EnemyStats>& parachuteStats);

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
