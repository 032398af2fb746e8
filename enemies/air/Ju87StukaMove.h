#pragma once
// The dive bomber with parachute bombs. It flies one loop after another around the player's gun:
// from the loop start it plunges at the gun with its siren wailing and its smoke trails growing,
// lets its big bomb go 50 units from the player, climbs away and leans into a wide turn on one side
// (the side alternates) while it drops the parachute bombs its kind carries, then comes back to the
// loop start. From the second plunge on it rolls twice round its axis in the plunge with a gun burst
// per roll. Outside the plunge and the climb it may roll away from a player's rocket and body hits
// do a fifth of their damage. Shot down by gunfire it dives and explodes on the ground (or where it
// is once its dive has lasted too long); killed by a rocket it explodes in the air. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "engine/render/Render.h"

class Ju87StukaEffect;

class Ju87StukaMove : public AirPlaneMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  enum class State : int32_t {
    OnBegin = 0,
    OnStartFlying = 1,
    OnPlunge = 2,
    OnLean = 3,
    OnFlyUp = 4,
    OnDropBigBomb = 5,
    OnDive = 6,
    OnDead = 7,
  };
  enum class DestinationType : int32_t {
    BeginPosion = 0,
    StartLoopPosition = 1,
    DropBigBombPosition = 2,
    FlyUpPosition = 3,
    LeanPosition = 4,
    TurretPosition = 5,
    DivePosition = 6,
  };

  Ref<GameObject> muzzle;
  Ref<GameObject> bulletHitEffect;
  Ref<Transform> leanBody;
  Ref<GameObject> bigBombSc;
  Ref<GameObject> bigBombObj;
  Ref<Transform> dropBombPosition;
  Ref<GameObject> trailSmoke;
  Ref<TrailRenderer> smokeLeft;
  Ref<TrailRenderer> smokeRight;
  int groundMask = 1;
  Ref<Ju87StukaEffect> ju87StukaEffect;
  Ref<AudioSource> stukaSiren;
  State currentState = State::OnBegin;
  bool isAttackedAndRotate = false;
  // Where a gun burst's impact is shown: the point 3 units short of the player toward the bomber
  // and 1 unit lower, taken when the burst fires.
  RaycastHit bulletHit;
  int flyingTimes = 1;
  bool isLeftFlying = true;
  List<Ref<CarryAttribute>> carryAttribute;
  List<Ref<BotSpawnConfig>> listParachuteBomb = NewList<Ref<BotSpawnConfig>>();
  bool isDropParachuteBomb = false;
  float countTimeDropBomb = -7;
  int countParaBomb = 0;
  // The bomber may roll away from a rocket now; read by its counter-measure.
  bool canDodgeRocket = false;
  RaycastHit divePos;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  void ResetState();
  void SetDestination(DestinationType destinationType, bool isLeft);
  // The double roll of a plunge with its gun burst.
  void RotateFlying(Vector3 checkPosition);
  // The roll away from a player's rocket, with the aim point moved out of the rocket's way for 3 s;
  // nothing while the bomber may not dodge.
  void JustDodgeRocket();
  // Called by the effect when a gun kills the bomber.
  void DeadByGun();

 protected:
  void OnEnable() override;
  Routine DropBigBomb();
  Routine DropParachuteBomb();
  Routine AttackMachineGun();

 private:
  void ParachuteBombTimer();
  void GroundTest();
  void SetLeanRoll(float roll);
  void EndRoll();
  void EndDodgeRoll();
  void FaceDestination();
  void ResetAimPoint();
  void SetTrails(float seconds);
};

class Ju87StukaEffect : public AirPlaneEffectBase {
 public:
  Ref<Ju87StukaMove> ju87StukaMove;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
};
