#pragma once
// The circling strafing helicopter: it flies to a point a quarter of a circle round the player,
// flies a short arc about the player with the door gun of the player's side facing inwards while
// that gun fires (HeliSHShoot), flies out to a start point far along its heading and comes back on
// a side drawn anew. Shot down by gunfire it dives and explodes on the ground (or at the dive's
// time limit); killed by a rocket it explodes where it is (HeliSHEffect). Main loop only.
#include "enemies/air/AttackHeliMoveBase.h"
#include "enemies/air/HeliRayGun.h"
#include "framework/TED_VoidMessage.h"

class HeliSHMove : public AttackHeliMoveBase {
 public:
  enum class HeliSHState : int32_t { MoveToPlayer = 0, Attack = 1, MoveToStartPos = 2, OnDead = 3 };

  Ref<Transform> heliBody;
  Ref<BotNetwork> bot;
  Ref<GameObject> deadStep1, deadStep2;
  Ref<GameObject> heliExplosionObj;
  Ref<Animator> ator;
  float horizonAngleSpeed = 50;
  float attackDistance = 80;
  float attackHight = 5;
  float attackDuration = 2;
  float attackRate = 0.2f;
  float startPosDistance = 150;
  float startPosHight = 20;
  // The fall speed factor of the gun-death dive over the seconds since death.
  AnimationCurve dropSpeedOnTime;
  // The crash test of the dive: the body's capsule against these layers.
  int groundMask = 1;

  bool isDead = false;
  HeliSHState heliSHState = HeliSHState::MoveToPlayer;
  Vector3 destination;
  float attackDurationCount = 0;
  Vector3 moveAroundVector = Vector3::Up();
  float angleToTarget = 0;
  float myTransRotationY = 0;
  Vector3 myTransForward;
  float resultAngle = 0;
  VelmorFW::EventDriven::TED_VoidMessage<bool> onAttack;
  float addZrota = 10;
  float angleAdd = 0.05f;
  // Set while a gun-killed helicopter falls.
  bool diving = false;

  void InitAirPlane() override;
  void SetState() override;
  void StateAction() override;
  Vector3 GetDestination(HeliSHState state);
  float GetAngleTarget();
  void RotaToTarget(Vector3 targetPos);
  static float GetAngleOfTwoPoin(Vector3 Startpos, Vector3 endPos);
  static Vector3 GetPosWithAngleAnDistance(Vector3 centerPos, float anbgle, float hightStartPos, float distance);
  // Smoke at half health.
  void CheckHp();
  // true: the body is hidden, the wreck shown and the pooled explosion placed at the helicopter;
  // false: back to the approach. Both show or hide the smoke by the argument.
  void OnDead(bool deadState);
  // The two deaths, as the effect reports them.
  void StartDive();
  void StopOnDeath();

 protected:
  Routine ChangeToAttackDestination();

 private:
  void SetDestination(Vector3 point);
  void Dive();
};

// The door guns: each pass fires the gun of the player's side from one second into the arc for
// three seconds, one ray-cast bullet every attackRate of the mover.
class HeliSHShoot : public HeliRayGun {
 public:
  Ref<Transform> muzzleRight, muzzleLeft;
  Ref<HeliSHMove> heliSHMove;
  Coroutine onAttackCoroutine, bulletHitCoroutine;
  bool isLeft = false;

  void StartAttack(bool isLeftIn);
  void startBulletsHit();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  Routine OnAttackAction(bool inPutIsLeft);
  Routine BulletsHit();

 private:
  Ref<Transform> SideMuzzle() const { return isLeft ? muzzleLeft : muzzleRight; }
};

// The helicopter's deaths: by gunfire the mover dives, by a rocket the explosion comes at once.
class HeliSHEffect : public AirPlaneEffectBase {
 public:
  Ref<HeliSHMove> moveScript;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
