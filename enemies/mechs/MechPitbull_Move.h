#pragma once
// The pitbull mech, a walking boss. It drops from the sky onto the ground, then runs one turn
// cycle for the rest of its life: walk to the farthest destination of its house, stop, turn to
// the player, fire a standing shot and follow it with the attack of its phase:
//   phase 1  a laser every third turn, then a rocket salvo while it side-steps away
//   phase 2  two more standing shots, then the salvo
//   phase 3  a strafing walk that fires as it goes; it heals itself now and then and is faster
// The phase rises as its weak points break (MechPitbull_Effect). The dodge component asks it to
// sidestep the player's rockets. The animation bridge turns the clips' events into its shots,
// laser and sounds. Main loop only.
#include <vector>

#include "battle/projectile/CounterMeasures.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "engine/audio/Audio.h"

class LaserBeamSetting;
class MechAtorController;

class MechPitbull_Move : public HumanMoveBase, public IRocketEvadingMover {
 public:
  enum class BotAction { Moving = 0, Standing = 1, FiringLaze = 2, FiringRocket = 3, FiringNomarlOnMove = 4 };
  // The strafing walk ends after this many shots.
  static constexpr int kShotsOnMove = 5;
  static constexpr float kPhase3Speed = 1.5f;

  // ---- template settings
  Ref<MechAtorController> atorController;
  Ref<GameObject> explosionOnLanding;
  Ref<GameObject> healingEffect;
  Ref<GameObject> bulletSource;
  Ref<GameObject> muzzle;
  Ref<GameObject> bazokeRocket;
  Ref<GameObject> bazokaChaseSp;
  Ref<GameObject> shadow;
  Ref<Transform> gunFirePos;
  std::vector<Ref<Transform>> rocketFirePos;
  Ref<LaserBeamSetting> laserSetting;
  Ref<::EvadePlayerRocket> evadeSc;
  AudioClipRef mechRollDoge, mechRun, mechStopMove, mechLaze, mechLanding, mechDead, mechFireNormal;
  float bonusMoveOnWalk = 0.5f;
  float healingCoolDown = 10;

  // ---- run-time state
  Ref<BotNetwork> supporter;
  float bonusSpeed = 1;
  int phaseId = 1;
  int numberOfFireTimeOnMove = 0;
  int numberOfTurnMove = 0;
  float delayEvadeCountTime = 0;
  float bonusMoveSpd = 1;
  float healingCountTime = 0;
  bool isEvading = false;
  bool isFireOnMove = false;
  bool isPhase3OnThisTurn = false;
  bool isRocketOnThisTurn = false;
  bool isSlideOnStop = false;
  Vector3 movement;
  BotAction currentAction = BotAction::Moving;
  std::vector<Ref<Vector3D>> listDestination;
  Ref<Vector3D> nextDestination;

  void Init() override;
  void BotMoveAction() override;
  void OnStopMove() override;

  // ---- the dodge component's side
  float& DelayEvadeCountTime() override { return delayEvadeCountTime; }
  void SetEvading(bool evading) override { isEvading = evading; }
  void SetSlideOnStop(bool slide) override { isSlideOnStop = slide; }
  void EvadePlayerRocket() override;

  // ---- the animation bridge's side
  void SpawnLaze();
  void SpawnNormalRocket();
  void ContinueMoving();
  bool IsMoveLeft() const;
  void ResetAnim();
  Routine DisableSupporter();
  void PlayRunSound();
  void StopMoving();
  void ResetMoveSpd();
  void SetEvadeCooldown();

  void FindNextDes();
  void OnHeal();
  // The damage factor of the mech's rockets: 1 in phase 1, 1.5 after.
  float DamageFactor() const { return phaseId == 1 ? 1.0f : 1.5f; }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Drop();
  Routine StartUp();
  void RotaToTaget();
  void RotaToEvade();
  void EvadeOnStandingOrMoving();
  Routine StandingAttack();
  Routine PhaseAttack1();
  Routine PhaseAttack2();
  Routine PhaseAttack3();
  Routine RocketSalvo();
  void LaunchChaseRocket();
  void LaunchGroundRocket();
  Ref<Transform> LaunchPoint();
  void SetDodge(bool on);
  // The walk's side-step: toward the mech's right, or its left when the destination lies there.
  Vector3 SideStep(float factor) const;
  // The player's position at the mech's height.
  Vector3 PlayerAtMyHeight() const;
  void Trigger(int hash);
  void Trigger(int MechAtorController::*hash);
  bool deadListening_ = false;
};
