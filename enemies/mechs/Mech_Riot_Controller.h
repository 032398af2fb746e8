#pragma once
// The riot mech's mover: a walking boss that drops from the sky onto the ground below its spawn
// point, shows itself off and then fights in three phases set by its health (the phase switches
// come from its effect component). In phase 1 it walks to its house's points and, at each stop,
// turns to the player and fires its guns; in phase 2 it makes high jumps toward the point it walks
// to; in phase 3 it slides at the player with its guns and curving rockets and fires a rocket
// salvo at every stop. Its animations raise the events (through its animation bridge) that start
// the walks, turns, jumps and slides, so the cycle runs only with an animation set that raises
// them. It never runs the walking base's enable step: its death, hits and parent are handled by
// its effect component, which disables it at death. Main loop only.
#include <vector>

#include "enemies/infantry/HumanMoveBase.h"

class Mech_Riot_Animation_Controller;

enum class PhaseType { ShowCase = 0, Phase1 = 1, Phase2 = 2, Phase3 = 3 };

class Mech_Riot_Controller : public HumanMoveBase {
 public:
  // The ray that finds the landing point, and the drop below the spawn point without ground.
  static constexpr float kGroundRay = 2000, kNoGroundDrop = 50;
  static constexpr float kLandedWithin = 1;
  static constexpr float kFaceSpeed = 500, kFaceTolerance = 3;
  static constexpr float kJumpSpeed = 50, kJumpLandingWithin = 32, kJumpDoneWithin = 2;
  static constexpr float kJumpArmDistance = 40, kDashDistance = 50;
  static constexpr float kDashHitDelay = 1.5f, kStopSalvoDelay = 1.5f;

  Ref<Mech_Riot_Animation_Controller> atorController;
  Ref<GameObject> explositionAppear;
  float dropSpeed = 40;
  std::vector<Ref<GameObject>> muzzleFlash;
  Ref<Transform> P3_BodyRota;

  Vector3 pointAppearOnGround;
  Vector3 _target;
  PhaseType currentPhase = PhaseType::ShowCase;
  bool haveJump = false;
  bool haveDash = false;
  bool landing = false;
  ActionChain MechAction;

  void Init() override;
  void OnStopMove() override;

  Vector3 PointAppearOnGround();
  void P1_FinishShowCase();
  void SetMechMove();
  void SetStopMoveAction();
  void ActiveMuzzle(bool active);
  void SetMuzzleLookAtTarget();
  // Turns to the player at the mech's own height at 500 degrees a second, until within 3.
  void RotateTo();
  // The jump flight toward the path point.
  void MoveToWard();
  void P3_AttackOnDash();
  void P3_StopAttack();
  void InitValueOnStart();
  // The gun attack: a pose, one hit on the player with the flashes tracking him for 4 s, and
  // (with runAffterFinish) the run on to the next walk.
  Routine P1_AttackMuzzelFlash(bool runAffterFinish);
  void StartGunAttack(bool runAffterFinish);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void AppearAndDropLanding();
  // The turn at a stop toward where the player stood, then the gun attack and the run on.
  void RotateToTarget();
  void SetPhaseActionOnUpdate(PhaseType phase);
  void SetPhaseActionOnStop(PhaseType phase);
  void JumHighToBotDestination();
  void DashToBotDestination();
  void P3_AttackRocketOnStop();
  Routine DashHit();
  Routine StopSalvo();
  Vector3 PlayerAtOwnHeight() const;
  bool Exists() const { return !IsDestroyed() && GetGameObject()->ActiveInHierarchy(); }
};
