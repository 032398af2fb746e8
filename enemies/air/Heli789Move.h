#pragma once
// The looping attack helicopter: from its begin point it swings behind the player, runs in toward
// the player, slows to a hover at its attack distance, levels its body, fires one damaging burst
// and climbs away to a start-loop point on the other side; from there it flies on to a
// forward-loop point first or turns straight back behind the player, each about half of the time,
// and the loop repeats. The body bobs while it hovers. Killed by gunfire it dives and explodes on
// the ground; killed by a rocket it explodes at once. Main loop only.
#include <optional>

#include "enemies/air/AttackHeliMoveBase.h"
#include "enemies/air/HeliSupportMove.h"

class Heli789Effect;

class Heli789Move : public AttackHeliMoveBase {
 public:
  enum class state : int32_t {
    ToBeginPos = 0,
    ToForwardTarget = 1,
    ToAttackPos = 2,
    StartAttack = 3,
    ToStartLoop = 4,
    ToBehindMountain = 5,
    ForwardLoop = 6,
    OnDead = 7,
    OnDive = 8,
  };
  enum class DestinationType : int32_t {
    BeginPos = 0,
    ForwardTargetPos = 1,
    AttackPos = 2,
    BehindMountain = 3,
    StartLoopPos = 4,
    ForwardLoopPos = 5,
  };
  // The loop's own table: five points 135 to 140 out and 35 to 40 up.
  struct Heli789MapMove : AirPlaneMapMove {
    Heli789MapMove();
  };

  Ref<Heli789Effect> heli789Effect;
  Ref<Transform> muzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<HeliSFloatBody> floatBodySc;
  int groundMask = 1;
  float attackDistance = 45;
  float AttackTime = 1;
  AnimationCurve dropSpeedOnTime;
  Vector3 headAirPlane{0, 0.75f, 4.5f};
  Vector3 tailAirPlane{0, 0.75f, -8.5f};

  state currentState = state::ToBeginPos;
  std::optional<CalculMoveSpeed> calculMoveSpeed;
  bool inTiltZ = false;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType type);
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  Routine StartAttack();

 private:
  bool Falling() const { return currentState == state::OnDead || currentState == state::OnDive; }
  bool MuzzleShown() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }
  void ShowMuzzle(bool shown) {
    if (muzzle) muzzle->GetGameObject()->SetActive(shown);
  }
  void Float(bool on);
  // The hover is over: the muzzle hides and the helicopter heads for the start-loop point.
  void LeaveHover();
  void Dive();
  // One burst per hover: a hover that has turned away keeps its muzzle hidden while the burst runs.
  bool attackRunning_ = false;
};

class Heli789Effect : public AirPlaneEffectBase {
 public:
  Ref<Heli789Move> heli789Move;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
