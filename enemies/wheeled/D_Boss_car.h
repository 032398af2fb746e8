#pragma once
// The boss car: an endless cycle of a troop drop (drive to the next drop point, turn to the
// player, unload a full load), then a tour of the patrol points with a bazooka stop at each (two
// shells, then 6 s of circling to one side), back to a drop after four stops. A line gun fires one
// shot every 2 s while it drives between points, and a rocket lock on it is answered with a
// homing mini rocket at that rocket. A point it cannot reach counts as reached 20 s after it set
// off for it. Main loop only.
#include <memory>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"

class EnemyShooter;
class StateController;

class D_Boss_car : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  enum Phase { kTouring = 1, kToDrop = 3, kFacingPlayer = 4 };
  static constexpr int kBazookaStops = 4;
  static constexpr float kArrivalTimeOut = 20;

  Ref<StateController> state;
  Ref<BotNetwork> Bot;
  Ref<EnemyShooter> Shoot;
  Ref<NavMeshAgent> navAgent;
  std::vector<Vector3> wayPointList, ListPointSpawnBot;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<Ref<Transform>> positions;
  Ref<Transform> player;
  Ref<Transform> directionTurn, Left, Right, LeftCircle, RightCircle;
  Ref<GameObject> Smoke;
  float Speed = 0;
  int CurrentPointSpawn = 0;
  Vector3 CurrentMovePoint;
  int IntState = kToDrop;
  int CurrentWayPoint = 0;
  bool TurnRight = false;
  bool isSpawn = false;
  Ref<Transform> checkBzk, Yaw, Pitch;
  Ref<Transform> checkLine, YawLine, PitchLine;
  int Nb_Bzk = 0, Nb_Line = 0;
  int numberFiring = 0;
  bool isBzk = false, isLine = false;
  bool B_MovingCircle = false;
  int RandomLR = 0;
  Ref<GameObject> rocket;
  Ref<Transform> PointMiniRocket;
  Ref<Transform> BzkPlayer;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  int TypeSpawnCar = 0;
  std::shared_ptr<RuntimeAnimatorController> OverrideType;
  float timeOutJump = 1;

  void MovingAll(int i);
  void MovingWayPoint();
  void MovingSpawnBot();
  void LootAtPlayer();
  void FindDirection(Vector3 target);
  void Turn();
  void StartCheckDistance();
  void NextState();
  void StartFire();
  void MovingCircle();
  void LookAtPlayer();
  void LookAtPlayerLine();
  void Fire_BZK();
  void CarryAttributeBot();
  bool DistanceTarget(Vector3 target) const;
  void SetDestinationNav(Vector3 point);
  void TargetBzk(Ref<Transform> obj);
  void SetOnDead(bool isdead);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool Dead() const { return !Bot || Bot->Dead; }
  Routine BazookaStop();
  Routine LineGun();
  Routine MoveCircle();
  Routine On_Off_Smoke();
  Routine SpawnEnemy();
  void FireBazooka();
  float setOffAt_ = 0;
  bool listening_ = false;
};
