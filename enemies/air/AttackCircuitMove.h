#pragma once
// The circuit that the torpedo bombers, their formation leader, the jet, the ground-attack plane,
// the supply plane and the parachute bomber fly around the player's gun: from the side point to
// behind the player, round to the other side, to the run's start, then a run at the player (a gun
// run or a bomb run) and away behind again. The kinds share the legs and the points; each decides its own run and
// tilts, and may end any leg its own way. Main loop only.
#include "enemies/air/AirPlaneMoveBase.h"

class AttackCircuitMove : public AirPlaneMoveBase {
 public:
  // The parachute bomber names its legs its own way: the loop start, behind the player, the gun
  // run's start, the gun run, the bomb run and the dive.
  enum class state : int32_t {
    ToBeginPos = 0,
    ToStartLoop = ToBeginPos,
    ToBehindMountain = 1,
    // The supply plane's leg behind the player between its passes.
    ToBehindPos = ToBehindMountain,
    ToBehindAfterAttack = 2,
    ToBehind = ToBehindAfterAttack,
    ToGunAttackPos = 3,
    // The leg to the run's start, whatever the run.
    ToStartAttackPos = ToGunAttackPos,
    ToStartAttackGun = ToGunAttackPos,
    AroundPos = 4,
    ToTarget = 5,
    ToTargetGun = ToTarget,
    ToDropBomb = 6,
    ToTargetBomb = ToDropBomb,
    OnDive = 7,
    ToDive = OnDive,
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
    // The table's attack point and bomb-attack point: the ground-attack plane's rocket runs start
    // there.
    BombRocketAttackPos = 7,
    RocketAttackPos = 8,
    // The table's begin point, where the supply plane first heads.
    BeginPos = 9,
    // The table's loop start and start-attack point, where the parachute bomber heads.
    StartLoopPos = 10,
    StartAttackPos = 11,
  };

  int groundMask = 1;
  float disStartGunAttack = 80;
  float attackBombHight = 15;
  float dropBombDis = 75;
  state currentState = state::ToBeginPos;
  RaycastHit landPos;
  // The last measured distance to the run's aim point.
  float distance = 0;
  bool attackOnCurrentTurn = false;

  // The table points around the player (the side `isLeft` as the kinds pass it), the bomb point
  // attackBombHight above the player, the gun run's aim point TargetHeight above it, or the dive
  // point; the turn rate follows the new point.
  void SetDestination(DestinationType type, bool isLeft);

 protected:
  // How far above the player a gun run aims.
  virtual float TargetHeight() const { return 5; }
  // How far above the player a bomb run aims.
  virtual float BombRunHeight() const { return attackBombHight; }
  // At the run's start point: the kind picks its run.
  virtual void StartRun() = 0;
  // Back behind the player after a run, before heading round to the side again.
  virtual void OnBackFromRun() {}
  // The ends of the legs, each setting the next point and state: from the begin point behind the
  // player; from behind the player, or back from a run, round to the side point on the far side;
  // from the side point to the gun run's start.
  virtual void EndBeginLeg();
  virtual void EndBehindLeg();
  virtual void EndRunLeg();
  virtual void EndSideLeg();

  // The first leg: the side point on the plane's own side, faced at once.
  void BeginCircuit();
  // The legs' transitions (begin, behind, around, the run's start, back from a run) when their point
  // is reached; returns whether the current state is one of the legs.
  bool StepLegs();
};
