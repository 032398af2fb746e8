#pragma once
// The torpedo bombers: a solo plane circles the player's gun in wide legs (begin, behind, around,
// to the run start) and comes back on a gun run (one burst) or a torpedo run (bomb doors open, one
// homing torpedo). In a formation it rests its own flight in the slot its leader gives it, fires
// when ordered and banks with the leader's turns. Shot down by gunfire it leaves the formation and
// dives until it meets the ground (or its dive lasts too long) and explodes; killed by a rocket it
// explodes at once. The two models differ only in the height of the gun-run aim point. Main loop
// only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/air/GroupAirPlane.h"

class SwordFishBehaviour;
class TorpedoBomberEffect;

class TorpedoBomberMove : public AirPlaneMoveBase, public GroupAirPlane {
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
  Ref<TorpedoBomberEffect> swordfishEffectSc;
  Ref<Transform> doorDropBombL;
  Ref<Transform> doorDropBombR;
  Ref<SwordFishBehaviour> swordfishBehaviour;
  int groundMask = 1;
  float disStartGunAttack = 80;
  float attackBombHight = 15;
  float dropBombDis = 75;
  bool isGroupAirPlane = false;
  AnimationCurve tempRotaCurve;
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
  void SetDoorDropBomb(bool isOpen);
  // Called by the effect when the bot dies.
  void OnDead(bool byGun);
  // Banking of a member of the scripted formation, by the turn of its leader towards targetPos.
  void RotateOnZ(Vector3 targetPos);
  void ReBalanceRotation();

  void SetAirPlaneOnGroup(Vector3 localPos) override;
  void SetAttackGun() override;
  void SetAttackBazoka() override;
  Ref<Transform> GetTrans() override { return myTrans; }
  Ref<Transform> GetRotaBody() override { return rotaBody; }

  // The burst of a run: one hit on the player.
  Routine StartAttack();
  // A burst of three equal hits.
  Routine GunAttackGroup();

 protected:
  void OnEnable() override;
  // How far above the player a gun run aims.
  virtual float GunAimHeight() const = 0;
  // Whether the run start draws between a gun and a torpedo run (by the gun's weight); without,
  // every run is a gun run and nothing is drawn.
  virtual bool DrawsTorpedoRuns() const { return true; }

 private:
  void LaunchTorpedo();
  void OpenFire();
  void PlaceImpact();
  void ShowLoadedTorpedo(bool shown);
  // Rolls the plane's own node from its current roll towards `roll` by the formation's factor.
  void RollTowards(float roll);
};

class SwordfishMove : public TorpedoBomberMove {
 protected:
  float GunAimHeight() const override { return 8; }
};

class AircraftTBFMove : public TorpedoBomberMove {
 protected:
  float GunAimHeight() const override { return 5; }
};

// The torpedo bombers' effect: the muzzle hidden at the start of a life, a gunfire death handed to
// the mover (the dive), a rocket death exploding at once.
class TorpedoBomberEffect : public AirPlaneEffectBase {
 public:
  Ref<TorpedoBomberMove> swordfishMoveSc;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void CheckInputs();

 protected:
  void Start() override { CheckInputs(); }
};

class SwordfishEffect : public TorpedoBomberEffect {};
class AircraftTBFEffect : public TorpedoBomberEffect {};
