#pragma once
// The direction-change strafing helicopter: two side guns, a circuit of side and behind points
// around the player and strafing passes from a start-attack point across to a stop-attack point on
// the player's other side, the gun nearer the player firing one damaging burst. After a pass it
// swings behind the player again, or with the configured chance first flies to a direction-change
// point, which keeps it on the same side for the next circuit. Each leg eases its speed to the
// leg's target over 2 s. Killed by gunfire it falls (gliding or tumbling, drawn at its start) and
// explodes on the ground; killed by a rocket it explodes at once. Main loop only.
#include "enemies/air/AttackHeliMoveBase.h"

class Heli4BEffect;

class Heli4BMove : public AttackHeliMoveBase {
 public:
  enum class state : int32_t {
    ToFrontOfPlayer = 0,
    ToBehindPlayer = 1,
    ToSidePosAffterAttack = 2,
    ToChangerDirBeach = 3,
    ToStartAttackPos = 4,
    ToSidePosFromFont = 5,
    ToSidePosFromBack = 6,
    ToAttack = 7,
    OnDive = 8,
    OnDead = 9,
  };
  enum class DestinationType : int32_t {
    BehindPos = 0,
    StopAttackPos = 1,
    ForwardTargetPos = 2,
    StartAttackPos = 3,
    LeftRightPos = 4,
    DivePos = 5,
    ChangeDir = 6,
  };
  enum class DeadType : int32_t { Normal = 0, Type1 = 1, Type2 = 2 };

  int groundMask = 1;
  float AttackTime = 2;
  float ChangeDirRate = 0.3f;
  float upHeadSpeed = 1;
  AnimationCurve dropSpeed;
  AnimationCurve rotaX, rotaZ;
  Ref<GameObject> muzzleLeft, muzzleRight;
  Ref<Transform> gunL, gunR;
  Ref<Heli4BEffect> effectSc;
  Ref<GameObject> bulletHitEffect;
  Vector3 headAirPlane{0, 1.5f, 4};
  Vector3 tailAirPlane{0, 1.5f, -10};

  state currentState = state::ToSidePosFromFont;
  DeadType deadType = DeadType::Normal;
  bool AttackSide = false;
  bool Attacked = false;
  bool isBehindChangeDir = false;
  float dropSpeedCound = 0;
  RaycastHit landPos;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType type, bool isLeft);
  void OnDead(bool byGun);

 protected:
  void OnEnable() override;
  Routine StartAttack(bool attackSide);

 private:
  // Eases the speed from where it is to `to` over 2 s.
  void SpeedTo(float to);
  void AimAttackGun();
  void Fall();
  static void Show(const Ref<GameObject>& flash, bool shown) {
    if (flash) flash->SetActive(shown);
  }
};

class Heli4BEffect : public AirPlaneEffectBase {
 public:
  Ref<GameObject> muzzle1;
  Ref<GameObject> explosionTail;
  Ref<Heli4BMove> moveScript;

  void CheckInput() override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void HeliExplosion() override;
  using AirPlaneEffectBase::HeliExplosion;

 protected:
  void OnEnable() override;
};
