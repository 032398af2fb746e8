#pragma once
// The troop-carrying attack helicopter with rocket pods and a door gunner: it flies in past a drop
// point beside the player, settles into a hover over it and ropes its soldiers down while a gunner
// fires from the open left door and the pods fire one salvo, climbs away launching one guided
// missile, and then circles the player (a side point, an attack start point, a hover 15 above him
// with five rocket volleys) until it is shot down, or, as a pure transport, flies off 500 units
// and leaves. Shot down by gunfire it dives spinning and explodes on the ground (at once while
// hovering for the drop); killed by a rocket it explodes where it is. Main loop only.
#include <vector>

#include "battle/projectile/RocketMove.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/rotor/TroopHeliMoveBase.h"

class BotOnSeaHawk;
class SH60SeahawkEffect;

class SH60SeahawkMove : public TroopHeliMoveBase {
 public:
  enum class state : int32_t {
    ToMoveInPos1 = 0,
    ToMoveInPos2 = 1,
    ToMoveOut1 = 2,
    ToMoveOut2 = 3,
    ToStartLandPos = 4,
    ToDropSoldierPos = 5,
    ToWaitDropSoldier = 6,
    ToFlyUpPos = 7,
    ToAffterFlyUp = 8,
    ToLeftRightFromFrontPos = 9,
    ToLeftRightFromBackPos = 10,
    ToBehindPos = 11,
    ToAttackIdlePos = 12,
    ToStartAttackIdle = 13,
    ToAffterFlyUp2 = 14,
    ToDive = 15,
    ToMoveOutPos = 16,
    OnDead = 17,
  };
  // A spawned soldier or door gunner and the parts the drop drives.
  struct BotValue : RopeBotValue {
    Ref<BotOnSeaHawk> botOnSeaHawk;
  };

  // The next soldier is seated as soon as the one before starts sliding.
  SH60SeahawkMove() { spawnDelay = 0; }

  Ref<Transform> BombDropPos;
  std::vector<Ref<Transform>> rocketPos;
  Ref<GameObject> LeftDoor, RightDoor;
  Ref<Transform> BotDoorPos;
  Ref<GameObject> rocketSource;
  Ref<SH60SeahawkEffect> effectSc;
  float dropBombDistance = 20;
  float RockerFireRate = 0.5f;

  state currentState = state::ToMoveInPos1;
  Ref<BotSpawnConfig> bombID;
  Ref<BotSpawnConfig> botDoor;
  bool StopOnSpawmPosDone = false;
  float timeCount = 0;
  bool AttackRocketed = false;
  bool AttackBombed = false;
  bool SpawmBotDone = false;
  int idleAttackDir = 1;
  float countTimeAttackIdleMove = 0;
  bool isAttackIdleGunShoot = false;
  std::optional<BotValue> botDoorValue;

  void GetDropSoilderPos(bool isLeft);
  // The helicopter's death: `byGun` for a last hit below the rocket threshold.
  void OnDead(bool byGun);

  // The door gunner: seated in the open left door 2 s after the call while the drop lasts or an
  // attack run allows one, firing at the player a second later.
  Routine SpawmBotDoor();
  void OnBotDoorDead(bool isDead);
  void HiddenBotDoor();
  void SetDoor(bool isRightDoor, bool isOpen);
  // One rocket from each pod, RockerFireRate apart, from the drop hover.
  Routine StartAttackRocket();
  // Starts an attack run once the nose points at the player or has passed him.
  void SetAttack(bool isAttackIdle) override;
  // Five rocket volleys 2 s apart, then on to the far side.
  Routine StartAttackIdle(bool isAttackIdle);
  void SetMoveAffterAttackIdle();
  void OnSpawmBotDone();

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;

 protected:
  void OnEnable() override;
  DropPlan Plan() const override;
  Routine AfterDrop(float slideTime) override;
  // The rope comes down as it arrives over the drop point, the right door opening.
  Approach Flight() const override;
  void OnOverDropPoint() override;
  void PitchOnDescent() override { Pitch(30, 1, 1); }
  // Behind the player: as far past him again on the line from the helicopter, 5 up; a transport
  // leaves 500 ahead.
  Vector3 BehindPoint(bool isLeft) const override;
  Vector3 MoveOutPoint(bool isLeft) const override;

 private:
  // Bank, forward at the present speed, turn.
  // The speed read from its curve and the turn rate's update.
  void SpeedUpdate(float addSpeed = 10);
  void FlyOn();
  void Pitch(float current, float end, float rate);
  // The missile slot and the door gunner taken from the first carry group.
  void TakeWeaponSlots();
  void LaunchGuidedMissile();
  // Every pod object and the missile shown again.
  void ShowStores();
  void HoverAtDrop();
  void AttackApproach();
  void FireRocket(Vector3 from, RocketMove::ObjectType kind) const;
  Routine ForgetDoorGunner(Ref<BotNetwork> gunner);
  int nextPod_ = 0;
};

class SH60SeahawkEffect : public AirPlaneEffectBase {
 public:
  Ref<SH60SeahawkMove> moveScript;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
