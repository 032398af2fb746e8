#pragma once
// The tilt-rotor rope transport: it flies in, brakes to a stop in the air near the player, opens
// its rear door, lets its soldiers down the rope as the troop helicopter does, closes the door,
// speeds up to a point behind the player and leaves the battle. It never attacks. Shot down by
// gunfire it dives and explodes on the ground (at once during the drop); killed by a rocket it
// explodes where it is. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/rotor/RopeDropMoveBase.h"

class BoeingV22_Rope_Effect;

class BoeingV22_Rope_Move : public RopeDropMoveBase {
 public:
  enum class state : int32_t {
    ToMoveInPos = 0,
    ToMoveOut = 1,
    ToDropSoldierPos = 2,
    WaitingDropSoldier = 3,
    ToBehindPos = 4,
    OnDive = 5,
    OnDead = 6,
  };
  enum class DestinationType : int32_t {
    MoveInPos = 0,
    DropSoldierPos = 1,
    BehindPos = 2,
    AttackPos = 3,
    FlyUpPos = 4,
    TargetPos = 5,
    DivePos = 6,
    MoveOutPos = 7,
  };
  static constexpr Vector3 kDoorClosed{0, 3.266774f, -7.231f};
  static constexpr Vector3 kDoorOpen{0, 3.81f, -8.06f};

  Ref<BoeingV22_Rope_Effect> effecSc;
  Ref<Transform> headPos, tailPos;
  Ref<GameObject> backDoor;
  float dropSoldierHeight = 10;
  float distanceToSlowDown = 65;
  float speedUpTime = 7;

  state currentState = state::ToMoveInPos;
  RaycastHit landPos;
  bool isInLeft = false;
  bool isReduceSpd = false;
  Vector3 dropSoldierPos;
  CurveValue dropSpeed;

  BoeingV22_Rope_Move() { spawnDelay = 0.5f; }

  void SetDestination(DestinationType type, bool isLeft = false, float muti = 1);
  void GetDropSoilderPos(bool isLeft);
  // The last soldier is out: the door closes and the aircraft speeds away behind the player.
  void OnSpawnDone();
  // Out of the battle without a kill.
  void HideBot() { KillBot(); }
  // `obj` true for a death by rocket.
  void OnDead(bool obj);
  void KillBotNotSpawn() { KillBotNotSpawm(); }

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  DropPlan Plan() const override;
  Routine AfterDrop(float slideTime) override;

 private:
  Routine OpenDoorAndDrop();
  // Bank, forward at the present speed, turn toward the destination.
  void Fly();
};

class BoeingV22_Rope_Effect : public AirPlaneEffectBase {
 public:
  Ref<BoeingV22_Rope_Move> moveSc;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
