#pragma once
// The ground-attack plane: one attack run after another in a fixed rotation of seven (gun,
// bomb-and-rocket, gun, gun, rocket, gun, rocket), the first run straight from its spawn point a
// rocket run. Between runs it pulls away behind the player, flies a wide banked turn to a side point
// with a double roll, and lines up for the next run from an attack point of the run's kind. A gun
// run rolls once and lands one hit; a rocket run empties the wing rockets; a bomb-and-rocket run
// fires the snaking rockets and releases a homing bomb. A counter-measure can make it roll away
// from a player's rocket while its aim point is thrown into the rocket's path. Shot down by gunfire
// it dives to the ground and explodes there; killed by a rocket it explodes in the air. Main loop
// only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AttackCircuitMove.h"
#include "engine/tween/Tween.h"

class A10WarthogEffect;

class A10WarthogMove : public AttackCircuitMove {
 public:
  enum class AttackType : int32_t { MaChineGun = 0, Rocket = 1, BombAndRocket = 2 };

  // Until its set-up a new plane flies the leg to a run's start.
  A10WarthogMove() { currentState = state::ToStartAttackPos; }

  Ref<Transform> bodyPreform;
  Ref<Transform> bombStartPos;
  Ref<GameObject> muzzle;
  Ref<GameObject> bombSource;
  Ref<GameObject> rocketSource2;
  Ref<GameObject> rocketSource4;
  Ref<GameObject> bulletHitEffect;
  Ref<A10WarthogEffect> effectSc;
  std::vector<Ref<Transform>> rocket2StartPos;
  std::vector<Ref<Transform>> rocket4StartPos;
  float rota720Time = 8;
  AnimationCurve tempRotaCurve;
  AttackType attackType = AttackType::Rocket;
  Ref<Transform> legalParent;
  // Place in the rotation; a pooled plane goes on from where its last life stopped.
  int MoveStep = 0;
  Vector3 checkPos1{0, 1.5f, 4};
  Vector3 checkPos2{0, 1.5f, -5.5f};
  float tiltSpeed = 1.2f;
  float campRotaAngle = 110;
  bool rota360 = false;
  float GunAttackAngle = 0;

  void InitAirPlane() override;
  void CheckInput() override;
  void SetState() override;
  void StateAction() override;
  // Called by the effect at death.
  void OnDead(bool byGun);
  // The evasive roll: the aim point goes 300 units ahead of the rocket for 3 s while the body rolls
  // once. Without a rocket only the roll is made.
  void RotaBodyToAvoidRocket(const Ref<Transform>& rocketTrans);
  // A bank of angleRota toward checkPos (positive when it lies on the body's left or ahead); the
  // bank stays where it ends.
  void SetBodyPreformRota(Vector3 checkPos, float angleRota, float RotaTime, Ease easing,
                          VelmorFW::EventDriven::Delegate<void()> OnComplete = {});
  // One and two full rolls toward checkPos's side, levelled at the end.
  void SetPreformBodyRota360(Vector3 checkPos);
  void SetPreformBodyRota720(Vector3 checkPos);

 protected:
  void OnEnable() override;
  Routine StartAttack();
  // The next run in the rotation (its start point, its kind, its bank); the legs back behind the
  // player and round to the side point on its own side, with the double roll.
  void EndSideLeg() override;
  void StartRun() override;
  void EndRunLeg() override;

 private:
  bool RollsLeft(Vector3 checkPos) const;
  void PutLegalBack();
  void RunStep(bool side);
  void FireWingRockets();
  void FireSnakeRocketsAndBomb();
  void ShowNode(const Ref<Transform>& node, bool shown);
};

class A10WarthogEffect : public AirPlaneEffectBase {
 public:
  Ref<A10WarthogMove> moveScript;

  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;
  void CheckInputs();

 protected:
  void Start() override { CheckInputs(); }
};
