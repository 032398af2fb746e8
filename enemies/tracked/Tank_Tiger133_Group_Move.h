#pragma once
// The heavy tank of the tank-and-plane group. It drives the ring of destinations of its spawn house
// in order, fires a shell from every barrel at the player every few seconds while it drives, and at
// each stop either throws landmines from its two tubes (up to two mines a tube) or, below half
// health, fires one curving rocket at every stop but the odd ones that still have a tube. A broken
// tube throws no more mines. Repair kits dropped by the group's plane heal it by a fifth of its full
// health. Its effect shows the broken tubes, switches the second phase at half health, shows the
// damage smoke with hysteresis and tells the group's plane when the tank is dead. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

class Bf109z_Tiger133_GroupMove;
class EnemyHealth;

class Tank_Tiger133_Group_Move : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<GameObject> rocketSource;
  Ref<GameObject> rocketSmokeEff;
  Ref<GameObject> bulletSource;
  Ref<GameObject> gunFirstPath;
  // Each tube is a weak point; child 1 of its parent is its broken model.
  std::vector<Ref<GameObject>> mineTube;
  Ref<GameObject> healingEffect;
  Ref<Transform> cap;
  std::vector<Ref<Transform>> fireStartPos;
  std::vector<Ref<Transform>> mineThrowPos;
  Ref<Transform> rocketLaunchPos;
  Vector3 mineOnLandPos{0, 0, 0};
  Ref<Bf109z_Tiger133_GroupMove> groupSc;
  Ref<Transform> gunRota;
  int groundMask = 1;
  List<Ref<Vector3D>> listDestination = NewList<Ref<Vector3D>>();
  List<Ref<CarryAttribute>> carryAttributes;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  bool isFirstTurn = true;
  bool isHealing = false;
  bool isPhase2 = false;
  int destinationID = 0;
  float cornerAngle = 15;
  int currentHP = 0;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;

  void StartToFire();
  void StartRotaOnFire();
  void FireRotaBody();
  void MoveToNextDestination();
  void SetupForFirstTurn();
  void RotaGunToTarget();
  void ThrowMines();
  void SpawnOneMine(Vector3 spawnPos);
  void GetEndPosMine();
  void SetupRocket();
  void RotaTurretToTarget();
  // A living tank below its full health gains a fifth of it (whole-number division), capped.
  void OnHeal();
  Routine ThrowMine();
  Routine RocketAttack();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  Ref<Vector3D> FirstDestination() override;

 private:
  // Whether tube `index` is set and active in the scene.
  bool TubeIntact(size_t index) const;
  // The barrel fire repeating from 2.5 s on, every 2 s in the second phase, else every 3 s.
  void ScheduleFire();
  void BarrelBack();
  void OnCapOpened();
};

class Tank_Tiger133_Group_Effect : public AirPlaneEffectBase {
 public:
  Ref<Tank_Tiger133_Group_Move> moveScript;
  Ref<Transform> body;
  Ref<EnemyHealth> enemyHealth;
  Ref<GameObject> explosionWeakPoint;
  float lowhealthValue = 0;

  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void OnWeakPointBreak(Ref<Transform> obj);
  void GetOnHealthChange(int health);
  void CheckHealth();

 protected:
  void OnDisable() override;

 private:
  void DieBy(bool byGun);
  void StopListening();
  Routine Die();
  bool listening_ = false;
};
