#pragma once
// The jet fighters: circuits around the player's gun (side, front, side, behind) and attack runs
// at a point 5 units above the player, each run a gun pass or a rocket pass drawn by the kind's
// fire-style weights. Shot down by gunfire a fighter tumbles in a dive and explodes where it meets
// the ground; killed by a rocket it explodes in the air. The two models share everything but their
// dive point, dive speed, rocket pitch and effect, which are the hooks below. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

class JetFighterMove : public AirPlaneMoveBase {
 public:
  enum class state : int32_t {
    ToFrontOfPlayer = 0,
    ToBehindPlayer = 1,
    ToBehindPlayerAffterAttack = 2,
    ToStartAttackPos = 3,
    ToSidePosFromFont = 4,
    ToSidePosFromBack = 5,
    ToTarget = 6,
    OnDive = 7,
    OnDead = 8,
  };
  enum class DestinationType : int32_t {
    BehindPos = 0,
    BehindPlayerAffterAttack = 1,
    ForwardTargetPos = 2,
    StartAttackPos = 3,
    LeftRightPos = 4,
    TargetPos = 5,
    DivePos = 6,
  };
  enum class DeadType : int32_t { Normal = 0, Type1 = 1 };

  Ref<Transform> rocketLeftStartPos;
  Ref<Transform> rocketRightStartPos;
  Ref<GameObject> muzzle;
  Ref<GameObject> rocketSource;
  Ref<GameObject> bulletHitEffect;
  int groundMask = 1;
  DeadType deadType = DeadType::Normal;
  float disStartGunAttack = 80;
  float disFlyUp = 70;
  int numberLoopAfferGunAttack = 0;
  int numberLoopAfferRocketAttack = 1;
  int numberRocketFire = 1;
  state currentState = state::ToBehindPlayer;
  RaycastHit landPos;
  bool IsAttackGun = true;
  Vector3 RotaOnDead{0, 0, 0};
  bool attackOnCurrentTurn = false;
  int currentLoopAround = 0;
  float countRotaValue = 0;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  void SetDestination(DestinationType type, bool isLeft);
  void SelectionAttackType();
  // Called by the effect when the fighter dies.
  void OnDead(bool byGun);

 protected:
  Routine StartAttack();
  void rotaBodyOnDive();
  virtual Vector3 DivePoint() = 0;
  virtual float DiveSpeed() const { return tempMoveSpeed; }
  virtual float RocketPitch() const { return 3; }
  virtual void ExplodeOnGround() = 0;

 private:
  void FireRocket(const Ref<Transform>& from);
};

class FighterEffect;
class Yak28Effect;

class FighterMove : public JetFighterMove {
 public:
  Ref<FighterEffect> fighterEffectSc;

 protected:
  Vector3 DivePoint() override;
  void ExplodeOnGround() override;
};

class Yak28Move : public JetFighterMove {
 public:
  Ref<Yak28Effect> yak228Effect;

 protected:
  // The ground met along the dive direction, or a point 80 lower and 100 along the world's z.
  Vector3 DivePoint() override;
  float DiveSpeed() const override { return 1.5f * tempMoveSpeed; }
  float RocketPitch() const override { return 4; }
  void ExplodeOnGround() override;
};

// What the two fighters' effects share: the engine flames, the damaged airframe and where the
// broken piece belongs, the intact look at the start of a life and the explosion in the air.
class JetFighterEffect : public AirPlaneEffectBase {
 public:
  Ref<Transform> fireL;
  Ref<Transform> fireR;
  Ref<Transform> bodyOfAirPlane;
  Ref<Transform> partOfAirPlaneParent;

  void InitiBot() override;
  void botDieByRocket() override;
  void HeliExplosionNoDamage() override;
  void CheckInputs();

 protected:
  void Start() override { CheckInputs(); }
  virtual Ref<JetFighterMove> Mover() const = 0;
  // Fills the model's mover from the same object, logging when there is none.
  virtual void CheckMover() = 0;
};

class FighterEffect : public JetFighterEffect {
 public:
  Ref<FighterMove> fighterMoveSc;
  Ref<Transform> partOfAirPlane;
  bool fighterF15 = false;

  void InitiBot() override;
  void botDieByGun() override;
  void HeliExplosionNoDamage() override;

 protected:
  Ref<JetFighterMove> Mover() const override { return fighterMoveSc; }
  void CheckMover() override;
  // The broken-off piece stays where the kill happened for 2.5 s.
  Routine SetPartOfAirPlane();
};

class Yak28Effect : public JetFighterEffect {
 public:
  Ref<Yak28Move> yak28Move;

  void botDieByGun() override;

 protected:
  Ref<JetFighterMove> Mover() const override { return yak28Move; }
  void CheckMover() override;
};

// The flame of a jet engine: its scale follows three curves of time.
class FighterFire : public Component {
 public:
  AnimationCurve fireX, fireY, fireZ;
  Ref<Transform> effectTrans;
  float timeCount = 0;

 protected:
  void Start() override;
  void Update() override;
};
