#pragma once
// The circling cycle of the piston attack planes: wide legs around the player's gun (to the side,
// behind, round to the other side, to the point a run begins), then a run at the player and away,
// and round again for the plane's whole life. A gun run fires one burst when the plane comes
// within disStartGunAttack of its aim point and ends 30 units nearer. Shot down by gunfire the
// plane leaves any parent, dives along its dive ray and explodes where its crash capsule meets the
// ground (or when the dive has lasted maxDiveTime); killed by a rocket it stops and its effect
// blows it up. The kinds differ in how a run is chosen and where a gun run aims, which are the
// hooks below. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class CirclingPlaneMove : public AirPlaneMoveBase {
 public:
  enum class state : int32_t {
    ToBeginPos = 0,
    ToBehindMountain = 1,
    ToBehindAfterAttack = 2,
    ToGunAttackPos = 3,
    AroundPos = 4,
    ToTarget = 5,
    ToDropBomb = 6,
    OnDive = 7,
    OnDead = 8,
    OnGroup = 9,
  };
  enum class DestinationType : int32_t {
    LeftRightPos = 0,
    Behind = 1,
    BehindAfterAttack = 2,
    GunAttackPos = 3,
    BombAttackPos = 4,
    TargetPos = 5,
    DivePos = 6,
  };

  Ref<Transform> bombStartPos;
  Ref<GameObject> muzzle;
  Ref<GameObject> bombSource;
  Ref<GameObject> bulletHitEffect;
  int groundMask = 1;
  float disStartGunAttack = 80;
  float attackBombHight = 15;
  float dropBombDis = 75;
  CurveValue tempRotaCurve;
  state currentState = state::ToBeginPos;
  RaycastHit landPos;
  float distance = 0;
  bool attackOnCurrentTurn = false;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};
  float GunAttackAngle = 0;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType type, bool isLeft);
  // Called by the effect when the plane dies.
  virtual void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  // One hit on the player per run, 0.3 s after the burst starts; the flash goes out 1 s later.
  Routine StartAttack();
  // At the point a run begins: which run, and its aim point.
  virtual void ChooseRun();
  // Height of a gun run's aim point above the player.
  virtual float GunAimHeight() const = 0;
  // The effect that blows the plane up when its dive meets the ground.
  virtual Ref<AirPlaneEffectBase> CrashEffect() const = 0;
  // Fills the kind's effect reference from the same object, logging when there is none.
  virtual void CheckEffect() = 0;
  bool IsRightOfPlayer() const;
  void StartGunBurst();

 private:
  void Fly(float dt);
  void Dive(float dt);
};

// The effect of a circling plane: the muzzle out at the start of a life, a dive on a gun kill and
// an explosion in the air on a rocket kill.
class CirclingPlaneEffect : public AirPlaneEffectBase {
 public:
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void CheckInputs();

 protected:
  void Start() override { CheckInputs(); }
  virtual Ref<CirclingPlaneMove> Mover() const = 0;
  // Fills the kind's mover reference from the same object, logging when there is none.
  virtual void CheckMover() = 0;
};
