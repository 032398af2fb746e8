#pragma once
// The gun-and-bazooka attack helicopters. They circle the player through a fixed cycle (a side
// point on the other side, a point behind on their own side, another side point, a start-attack
// point) and from the start-attack point make one pass, a gun pass or a bazooka pass as the enemy's
// fire-style weights draw it: the gun pass runs steeply at a point above the player and fires one
// burst that damages the player at most once; the bazooka pass slows to a stop at rocket range and
// fires a short salvo alternately from two wing points. After a gun pass the helicopter swings out
// behind the player with a climbing pulse, after a bazooka pass it goes round the whole cycle again.
// Killed by gunfire it dives spinning and explodes on touching the ground; killed by a rocket it
// explodes at once. The second model differs only in its effect, its lack of particles and a bank
// kept after death. Main loop only.
#include <optional>

#include "enemies/air/AttackHeliMoveBase.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class HeliGBMove : public AttackHeliMoveBase {
 public:
  enum class state : int32_t {
    OnStartPos = 0,
    OnBehindPos = 1,
    OnLeftRightPosFont = 2,
    OnLeftRightPosBack = 3,
    OnStartAttackPos = 4,
    ToAttackPosGun = 5,
    AttackGun = 6,
    ToAttackPosRocket = 7,
    AttackBazoka = 8,
    OnBehindAfterAttack = 9,
    OnDead = 10,
    OnDive = 11,
  };
  enum class DestinationType : int32_t {
    LeftRightPos = 0,
    BehindPos = 1,
    BehindAfterAttackPos = 2,
    StartAttackPos = 3,
    TargetPos = 4,
  };

  Ref<Transform> muzzle;
  // The helicopter's effect: its explosion is set off by a crash.
  Ref<AirPlaneEffectBase> effectSc;
  Ref<Transform> rocketStartPosLeft, rocketStartPosRight;
  Ref<GameObject> rocketSource;
  Ref<GameObject> bulletHitEffect;
  Ref<ParticleSystem> shootParticle, flashParticle;
  int layerHit = 0;
  int groundMask = 1;
  float distanceRocketAttack = 80;
  float numberRockerFireOnceTime = 2;
  float RockerFireRate = 1;
  float gunAttackAccuracy = 1;
  float gunAttackHigh = 10;
  float gunAttackDistan = 50;
  float gunAttackTime = 2;
  float gunAttackRate = 0.3f;
  int spawmHitEffectRate = 2;
  AnimationCurve dropSpeedOnTime;

  state currentState = state::OnStartPos;
  std::optional<CalculMoveSpeed> calculMoveSpeed;
  bool isBazokaAttacked = false;
  float distance = 0;
  bool cuiDau = false;
  float flyUpOnMoveToAroundPos = 0;
  RaycastHit bulletHit;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  // The side is always decided from where the helicopter is; isLeft is accepted for the callers.
  void SetDestinationPos(DestinationType destinationType, bool isLeft);
  void OnDead(bool byGun);
  void ConfigParticle();
  // Shots of one burst, and the shot from which a damaging burst hits the player.
  int GunShots() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine GunAttack();
  Routine BazokaAttack();
  Routine SetflyUpOnMoveToAroundPos(float max, float step);

 private:
  bool Falling() const { return currentState == state::OnDead || currentState == state::OnDive; }
  bool MuzzleShown() const { return muzzle && muzzle->GetGameObject()->ActiveSelf(); }
  void ShowMuzzle(bool shown);
  void BazookaApproach();
  void Dive();
};

// The second model: no particles, its effect is the assault helicopter's, and a destroyed one still
// banks toward its last point.
class Ka29Move : public HeliGBMove {
 public:
  void StateAction() override;
};

class HeliGBEffect : public AirPlaneEffectBase {
 public:
  Ref<HeliGBMove> moveScript;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};

// A component the helicopter's template carries beside its mover; it holds nothing and does
// nothing of its own.
class HeliGBAttack : public Component {};
