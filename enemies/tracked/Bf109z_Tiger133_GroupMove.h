#pragma once
// The tank-and-plane group: one enemy of the battle made of a heavy tank that drives its route and
// a supply plane that flies passes around the player. The group's placeholder bot spawns both,
// links them and holds the sum of their health, so it dies (credited to the player) once both are
// gone. On every pass the plane fires a salvo of straight rockets near the player and drops repair
// kits by parachute onto the tank's route points, one landing point after the other, skipping a
// point where an earlier kit still lies. A kit that comes within reach of the tank repairs a fifth
// of the tank's full health and is used up; the player can shoot its canopy (it falls, and breaks
// when the fall began high) or the kit itself. Main loop only.
#include <vector>

#include "battle/ActionChain.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AttackCircuitMove.h"
#include "engine/math/Curve.h"

class EnemyHealth;
class Tank_Tiger133_Group_Move;
class BF109zGroupMove;

class Bf109z_Tiger133_GroupMove : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<BotNetwork> botNet;
  Ref<BotNetwork> tankNetwork;
  Ref<BotNetwork> aircraftNet;
  Ref<Tank_Tiger133_Group_Move> tankSc;
  Ref<BF109zGroupMove> aircraftSc;
  List<Ref<CarryAttribute>> carryAttributes;
  // Entry 0: the tank; entry 1: the plane.
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void SetUpTank();
  void SetUpAirCraft();
  // Makes the group's health the sum of its members'. The argument is not used.
  void OnHealthChange(int health);
  void OnTankDead(bool isDead);
  void OnAircraftDead(bool isDead);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Init();
  // A member of entry `index` at a random spawn point of its house, listened to by the group.
  Ref<BotNetwork> SpawnMember(size_t index);
  void StopListening(const Ref<BotNetwork>& member);
};

class BF109zGroupEffect;

// The supply plane flies the attack circuit with its own legs: from the begin point to the run's
// start on the far side, a pass dropping repair kits on to behind the player (its rocket salvo
// fired on the way), behind him on the far side, and back to the run's start.
class BF109zGroupMove : public AttackCircuitMove {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Vector3D = Korvane::ConfigData::Models::Vector3D;

  Ref<GameObject> muzzle;
  Ref<GameObject> rocketSource;
  Ref<BF109zGroupEffect> effectSc;
  Ref<Bf109z_Tiger133_GroupMove> groupSc;
  std::vector<Ref<Transform>> rocketStartPos;
  Ref<Transform> spawnAidPos;
  bool isAttacking = false;
  // Kits are not dropped while it is true: from enabling until the group's set-up.
  bool isTankDead = true;
  List<Ref<CarryAttribute>> carryAttributes;
  // Entry 0: the repair-kit crate.
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();
  int checkKitOnLandId = 0;
  // The landing points: the tank's route points.
  List<Ref<Vector3D>> kitOnLandPos = NewList<Ref<Vector3D>>();
  // One entry per landing point: the crate lying there, or none.
  std::vector<Ref<GameObject>> listAidKitOnLand;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  Routine StartAttacking();
  Routine SpawnAidKit();
  void DropOneAidKit();
  void IncreaseCheckKitID();
  // Called by the effect when the plane dies.
  void OnDead(bool byGun);

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void EndBeginLeg() override;
  void StartRun() override;
  void EndRunLeg() override;
  void EndBehindLeg() override;

 private:
  // Whether the slot's crate is gone (none there, or no longer active).
  bool SlotFree(size_t slot) const;
};

class BF109zGroupEffect : public AirPlaneEffectBase {
 public:
  Ref<BF109zGroupMove> moveSc;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};

class ParachuteBf109z : public Component {
 public:
  Ref<GameObject> aidKitPos;
  Ref<GameObject> parachute;
  Ref<Transform> rotaBody;
  Ref<Transform> myTrans;
  Ref<BotNetwork> botNet;
  Ref<BF109zGroupMove> airCraftSc;
  Ref<Tank_Tiger133_Group_Move> tankSc;
  Ref<EnemyHealth> enemyHealth;
  Ref<GameObject> bodyObj;
  Ref<GameObject> breakObj;
  float dropSpeed = 12;
  float flySpeed = 8;
  int groundMask = 1;
  int waterMask = 1 << 4;
  AnimationCurve rotaBodyX;
  AnimationCurve rotaBodyZ;
  ActionChain parachuteAction;
  Vector3 onLandPos{0, 0, 0};
  Vector3 dropDir{0, -1, 0};
  float countTime = 0;
  bool isDrop = true;
  bool isFallDead = false;
  bool onGround = false;

  void FallingAction();
  void DropAction();
  void CheckDistanceWithTank();
  void LandDoneAction();
  void OnWeakPointBreak(Ref<Transform> part);
  void OnDead(bool isDead);
  Routine InitBot();
  Routine SetBreakDeactive();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnKitTurnedLevel();
  void SetDropSpeed(float speed);
  // The crate's bot dies without a kill for the player and its canopy shrinks away.
  void UseUp();
  void HideCanopy(float seconds);
  float ownDropSpeed_ = 12;
  bool listeningDeath_ = false;
  bool listeningWeakPoints_ = false;
};
