#pragma once
// The all-in-one car: one component that drives, aims, fires, carries riders and dies, beside the
// hub, with the bot's state machine switched off. Its statistics' kind chooses the life: a patrol
// car (kinds 4, 5, 11, 45) touring its house's destinations with a stop to fire at each; a troop
// tank (18) unloading at the attack point facing the player, then leaving at the first hide
// point; an amphibian (23) swimming in at 1.5 times its speed behind a smoke screen, unloading at
// the attack point and patrolling; a jeep (39) whose seated riders jump off at the attack point;
// a personnel carrier (41) unloading at the attack point; and a car bomb (42) driving at the
// player. The agent steers itself to whole destinations: a turn steers at a side marker until the
// target lies within 20 degrees (backing up first when the straight line to the marker leaves the
// mesh), the arrival is estimated as distance over speed and then polled every 0.1 s until within
// 2 m. A standing car swaps its agent for an obstacle so others route round it. The turret eases
// onto the player by a factor that grows while it seeks and fires its shots after 29 frames on
// target, standing (style 2) or on the move (style 3). Main loop only.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "battle/projectile/RocketEffect.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Graphic.h"

class AnimationManager;
class D_Tank_Shot;
class EnemyShooter;
class HumanMoveBase;
class HumanMoveBase_Plus;
class RotaBodyOnMap;
class StateController;

class D_Car : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;
  // The kinds the car answers to.
  static constexpr int kGround = 4, kTank = 5, kGround2 = 11, kTroopTank = 18, kAmphibian = 23, kJeep = 39,
                       kCarrier = 41, kSuicide = 42, kBossPosition = 45;
  static constexpr int kMaxSteer = 11;
  static constexpr int kTurnSteps = 36;
  // Frames on target before the shots of a stop start.
  static constexpr int kFramesOnTarget = 29;
  // Arrival polls before a patrol point counts as reached anyway (10 s).
  static constexpr int kPatrolPolls = 99;
  static constexpr int kForcedKillDamage = 10000;

  struct BotValue {
    Ref<BotNetwork> botNet;
    Ref<HumanMoveBase> humanMove;
    Ref<HumanMoveBase_Plus> humanNew;
  };

  // ---- template
  float timeOutJump = 1;
  int TypeSpawnCar = 0;
  Ref<D_Tank_Shot> Tank_Shoot;
  Ref<StateController> state;
  Ref<BotNetwork> Bot;
  Ref<EnemyShooter> Shoot;
  Ref<RotaBodyOnMap> RotaBody;
  Ref<AnimationManager> Ani_Manager;
  Ref<NavMeshAgent> navAgent;
  Ref<Transform> Yaw, YawPos, Pitch, PitchPos;
  Ref<Transform> Wheel_L, Wheel_R, Wheel_L2, Wheel_R2;
  Ref<Animator> killJoyAnim;
  Ref<Transform> right, left;
  std::vector<Ref<Transform>> positions;
  Controller OverrideType, OverrideType2, OverrideType3;
  Ref<GameObject> OBS;
  Ref<GameObject> FogVfx, FogSmokeVfx, SmokeDount, BoatEfx, BzkEfx, shadow;
  RocketEffect RocketEffectData;
  Ref<GameObject> canvas;
  Ref<Image> image;
  Ref<GameObject> electricity, frozen, flame;

  // ---- state
  float V = 1;
  float Q = 0;
  int StyleTurret = 0;
  bool RandomStyle2_3 = false;
  int numberBullet = 0;
  bool DoneFire = true;
  bool StartsFiring = false;
  bool HaveWheel = false;
  bool HaveWheel2 = false;
  float AxitsY = 0;
  int AngleRotation = 0;
  int TimeRotationWheel = 0;
  bool TurnRight = false;
  int NumberCheck = 0;
  float rotateDir = 0;
  float angle = 0;
  int timeDirection = 0;
  int NextState = 0;
  int demdiemdau = 0;
  bool Moving = false;
  std::vector<Vector3> wayPointList;
  int currentWP = 0;
  Ref<Transform> player;
  float TimeToGo = 0;
  Vector3 PointTarget;
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  std::vector<BotValue> listBot;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  bool DoneSpawn = true;
  int typeBot = 0;
  bool nonExplosion = false;
  float slow_time = 1;
  bool electric = false;
  bool turnback = false;
  int setturn = 0;
  int FireCurrent = 0;
  float timedelayFiring = 10;
  int ActionBase = 0;
  WaitForSeconds waitForSecs{0.05f};

  // ---- route
  // Detaches a car a carrier has let go and starts it.
  void EnableBot();
  void SetDestinationNav(Vector3 point);
  void FindDirectionMove(Vector3 target, int i);
  void StartSetTurn(Vector3 target, Vector3 PointSetNav);
  void Turn();
  void SetNextState();
  void StartCheckDistance();
  void RecipeTimeToGo(Vector3 target);
  void TimeStartCheck();
  void CheckDistanceTarget();
  bool DistanceTarget(Vector3 target) const;
  void SetCurrentWP();
  void MoveBasic();
  void ListWayPoint();
  void TypeBot();
  void DelayOnEnable();
  void BackWheel();
  void WheelRotation();
  void OffVfx();
  Routine OnEnObs(bool v);

  // ---- turret
  void LookPosTarget(const Ref<Transform>& target, float SpeedYaw);
  void StartsFire();
  void Fire();
  Routine Firing();
  void StartRotationYaw();
  void backTurret();
  void RandomStyle();

  // ---- riders, effects, death
  void CarryAttributeBot();
  Routine SpawnEnemy();
  Routine SpawnEnemyFull();
  Routine Jumping();
  Routine OutJump(BotValue rider);
  void OndeadBot(bool);
  void RemoveListBot();
  // Scores the riders never let out as killed by the player, once.
  void KillBotNotSpawm();
  Routine KillBotNotSpawmAsync();
  void SetOnDead(bool isDead);
  Routine DeadBot();
  void GetEFX(int WhatEfx, Ref<GameObject> arg);
  void StartSmoke();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool BotDead() const { return !Bot || Bot->Dead; }
  Ref<Korvane::ConfigData::Models::EnemyStats> Stats() const;
  Ref<Korvane::ConfigData::Models::MapHouse> House() const { return Bot ? Bot->House : nullptr; }
  bool AttackPoint(Vector3& out) const;
  bool FirstHide(Vector3& out) const;
  bool IsAttackPoint(Vector3 p) const;
  bool IsFirstHide(Vector3 p) const;
  float MoveSpeed() const;
  void SetSpeed(float speed);
  // Each set front wheel turned by `step` degrees, the second pair by three quarters of it.
  void SteerWheels(float step);
  void StopWheels();
  void OpenDoor(int direction, const std::string& name);
  Routine DelayCallDisableCheckMap();
  Routine EFX_Bzk();
  Routine OnCanvas(Ref<UiSprite> img);
  Routine Electricity();
  Routine Frozen();
  Routine Flame(int dame);
  Routine OnSmokeDount();
  bool listening_ = false;
};
