#pragma once
// Small one-job parts of enemy templates: a unit that jumps down from its carrier, a bot that
// follows the player's firing position, a vehicle's steered axle and driver, a suicide attacker's
// avoidance, hands held on a weapon by inverse kinematics, the entrance animation picked once, and
// the HUD warning before a special attack. Main loop only.
#include <memory>

#include "battle/enemy/EnemyParachute.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/TED_CallMessage.h"

class BotNetwork;
class BotAnimatorController;

// A unit that leaves its carrier by jumping: the jump animation set plays for 2 s, then the unit
// stands where its model landed and goes back to its agent.
class EnemyJump : public Component {
 public:
  using MoveType = EnemyParachute::MoveType;
  static constexpr float kJumpTime = 2;
  // Riders of this carrier kind never jump off it.
  static constexpr int kNoJumpCarrierType = 39;

  bool isRun = false;
  bool isJump = false;

  Ref<::BotNetwork> BotNetwork();
  Ref<::BotAnimatorController> BotAnimatorController();
  // Jumps now when switched on, else at the next enable.
  void SetJump();
  // The hub's death: a unit whose jump was asked for leaves the carrier.
  void SetIsDead(bool dead);
  // The parachute's eased move, alone.
  Routine Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value, MoveType moveType);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static Routine Jump(Ref<EnemyJump> self);
  void StartJump();
  Ref<::BotNetwork> botNetwork_;
  Ref<::BotAnimatorController> botAnimatorController_;
  bool linked_ = false;
};

// Moves a bot to the player's new firing position, smoothly over `timeMoving` or at once.
class EnemyFollow : public Component {
 public:
  float timeMoving = 1;

  // The move ends with the last frame inside `timeMoving`, without a final snap to `finalPos`.
  Routine SmoothLerp(Vector3 finalPos);
  void SetPos(Vector3 finalPos) { GetTransform()->SetPosition(finalPos); }
};

// The front axle and the driver's steering follow the AI's turn (degrees, -35..35).
class EnemyDriver : public Component {
 public:
  Ref<Transform> axleController;
  float MaxTurnAngle = 0;
  float xOffset = 0;
  Ref<Animator> driver;
  int angle = Animator::StringToHash("angle");

  void Turn(float turn);
};

// A suicide attacker's agent avoids obstacles with medium quality until its final run.
class EnemySuicide : public Component {
 public:
  static constexpr int kMediumQualityAvoidance = 2;
  Ref<NavMeshAgent> navMeshAgent;

 protected:
  void OnEnable() override;
};

// Holds the hands and elbows on the weapon's grip points in every inverse-kinematics pass.
class EnemyIKHandling : public Component {
 public:
  Ref<::Animator> Animator;
  float IKWeight = 0;
  Ref<Transform> LeftIKTarget, RightIKTarget, HintLeft, HintRight;

  void OnAnimatorIK(int layer);
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};

// Which entrance animation this enemy plays, picked once when it is made.
class EnemyHandleGoInAnimation : public Component {
 public:
  int MaxAnimation = 3;
  int GoIn = 0;

 protected:
  void Awake() override;
};

// Announces the warning icon over this enemy before its special attack or suicide run.
class EnemyActionWaring : public Component {
 public:
  std::shared_ptr<Sprite> warningSource;
  float timeToShow = 5;
  VelmorFW::EventDriven::TED_CallMessage<> SocketO_ActionWarning;

  void OnActionWarning();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
