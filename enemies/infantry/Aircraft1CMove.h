#pragma once
// The transport plane: one straight pass toward and past the player, dropping its load one bot at
// a time under canopies once it is within drop range, onto the map's airline land points. Shot
// down by gunfire it dives, speeding up, and explodes on the ground; killed by a rocket it explodes
// at once. Whatever is still aboard when it dies, or when its lifetime ends, counts as killed by
// the player, so a round waiting for those kills can still end. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"

class Aircraft1CEffect;

class Aircraft1CMove : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;
  enum class SpawnType : int32_t { Soldier = 0, Drum = 1, SoldierVetical = 2 };
  enum class state : int32_t { ToMove = 0, ToDive = 1, OnDead = 2 };

  SpawnType spawnType = SpawnType::Soldier;
  Ref<BotNetwork> botNet;
  Ref<Transform> rotaBody;
  Ref<Transform> spawmPos;
  Ref<GameObject> AirPlaneBody;
  Ref<Aircraft1CEffect> effectSc;
  float moveSpeed = 30;
  float rotaSpeed = 30;
  Vector3 diveDirOnDead{0, -0.5f, 1};
  int groundMask = 1;
  float spawmParachuteDis = 80;
  float spawnDelay = 1;
  float disableTime = 15;
  Ref<Transform> target;
  state currentState = state::ToMove;
  Ref<Transform> myTrans;
  bool spawmBoted = false;
  RaycastHit landPos;
  std::vector<Vector3> soldierLandPos;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  Vector3 dropPos;
  Ref<EnemyStats> parachuteStats;
  float addSpeedOnDive = 0;
  float countTimeDisable = 0;
  Vector3 headAirPlane{0, 1, 11.5f};
  Vector3 tailAirPlane{0, 1, -18};
  int framecount = 0;
  List<Ref<CarryAttribute>> carryAttributes;

  void SetAirPlaneLootAtTarget();
  void CheckSpawmBot();
  void GetBotIDsSpawm();
  void GetSoldierLandPos(int posGet);
  void GetListSoldier(int posGet);
  void OnDead(bool byGun);
  // Every bot still aboard counted as killed by the player.
  void KillBotNotSpawm();
  void DeadOnSoldierType();
  void DrumOnSoldierType();
  void disableObj() { GetGameObject()->SetActive(false); }
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine SpawnHeliCopter();
  Routine StartSpawnBot();
  Routine ShowBody();
  // The node that flies: the root, or the body in drum mode.
  Ref<Transform> Mover() const { return spawnType == SpawnType::Drum ? rotaBody : myTrans; }
  bool BotDead() const { return !botNet || botNet->Dead; }
  void CrashPoint(const Ref<Transform>& node);
};

class Aircraft1CEffect : public AirPlaneEffectBase {
 public:
  Ref<Aircraft1CMove> moveScript;
  Ref<Transform> rotaBody;

  void CheckInput() override;
  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
  void HeliExplosion() override;
  using AirPlaneEffectBase::HeliExplosion;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
