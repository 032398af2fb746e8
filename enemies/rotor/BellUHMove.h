#pragma once
// The troop-carrying utility helicopter: it flies toward the player, descends to a drop point
// near him, hovers while its soldiers come down the rope, climbs away, and then leaves the battle
// (a pure transport) or circles the player on its waypoint table, attacking from a hover with its
// nose gun or rockets and in side-on passes with its door gunners, until it is shot down. Shot
// down by gunfire it dives, spinning, and explodes on the ground (at once while hovering for the
// drop); killed by a rocket it explodes where it is. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/rotor/TroopHeliMoveBase.h"

class BellUHEffect;

class BellUHMove : public TroopHeliMoveBase {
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
    ToAttackIdlePos1 = 13,
    ToAttackMovePos = 14,
    ToStartAttackIdle = 15,
    ToStartAttackMove = 16,
    ToAffterFlyUp2 = 17,
    ToDive = 18,
    ToMoveOutPos = 19,
    OnDead = 20,
  };
  Ref<Transform> muzzleMachineGun;
  Ref<Transform> HumanGunL, HumanGunR;
  Ref<Transform> muzzleHumanGunL, muzzleHumanGunR;
  Ref<Transform> muzzleRocket1, muzzleRocket2;
  Ref<GameObject> bulletHitEffect;
  Ref<GameObject> rocketSource;
  Ref<BellUHEffect> effectSc;
  float numberRockerFireOnceTime = 2;
  float RockerFireRate = 0.5f;
  float attackIdleTime = 1;
  Vector2 AttackTypeRate{0.33f, 0.66f};

  state currentState = state::ToMoveInPos1;
  bool InLeft = false;
  float currentAttackType = 0;
  bool isBehindAffterAttack = true;
  float rotaXvalue = 10;
  float rotaXSpeed = 0.01f;

  // Its slow-downs into the hover attack are armed only on choosing one.
  BellUHMove() { checkDis150 = checkDis110 = false; }

  void GetDropSoilderPos(bool isLeft);
  void SetAttack(bool isAttackIdle) override;
  Routine StartAttackIdle(bool isAttackIdle);
  Routine StartAttackMove();
  void SetMoveAffterAttackIdle();
  void SetMoveAffterAttackIdle1();
  void SelectAttackIdlePosType();
  // The helicopter's death: `byGun` for a last hit below the rocket threshold.
  void OnDead(bool byGun);
  void HideMuzzles();

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine AfterDrop(float slideTime) override;
  // The drop point is placed on arriving at the move-in point.
  void OnMovedIn() override { GetDropSoilderPos(IsRightOfPlayer()); }
  void PitchOnDescent() override { TiltTo(-15, 1); }

 private:
  // The fly step: speed (read from the curve unless told not to), turn rate, bank, forward, turn.
  void Fly(float addSpeed, bool readCurve, float pitchSpeed = -1, float pitchForce = 0);
  void ShowMuzzle(const Ref<Transform>& muzzle, bool shown);
};

class BellUHEffect : public AirPlaneEffectBase {
 public:
  Ref<BellUHMove> moveScript;
  Ref<GameObject> muzzleHumanL;
  Ref<GameObject> muzzleHumanR;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
