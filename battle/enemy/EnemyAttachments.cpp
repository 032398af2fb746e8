/*
 * Holds small helpers that act on an enemy through its hub, animator, agent or transform. The
 * largest is the jump: a request runs at once or waits for the next enable, then a coroutine takes
 * the unit off its agent, plays the jump, moves the unit to its model and frees it from its
 * parent. The others are independent of each other and mostly forward a value to the animator, the
 * agent or the bot manager.
 */
#include "battle/enemy/EnemyAttachments.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "framework/TimeManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
Ref<EnemyNavMesh> NavOf(const Ref<BotNetwork>& hub) {
  return hub && hub->state ? hub->state->NavMeshController() : Ref<EnemyNavMesh>();
}
// Here true gives the agent back and false takes it away; the flag and the agent itself change
// together.
void HoldAgent(const Ref<EnemyNavMesh>& nav, bool on) {
  if (!nav) return;
  nav->IsSetAgentActive = on;
  nav->EnableNavMeshAgent(on);
}
}  // namespace

// ---- EnemyJump

Ref<::BotNetwork> EnemyJump::BotNetwork() {
  // The lookup is kept once it succeeds; a failed one is tried again on the next call.
  if (!botNetwork_) botNetwork_ = GetComponent<::BotNetwork>();
  return botNetwork_;
}

Ref<::BotAnimatorController> EnemyJump::BotAnimatorController() {
  if (!botAnimatorController_) botAnimatorController_ = GetComponentInChildren<::BotAnimatorController>(true);
  return botAnimatorController_;
}

void EnemyJump::OnEnable() {
  if (Ref<::BotNetwork> hub = BotNetwork(); hub && !linked_) {
    hub->IsDead.AddListener(Bind<&EnemyJump::SetIsDead>(this));
    linked_ = true;
  }
  if (!isJump || !GetTransform()->Parent()) return;
  // The carrier is the second hub up the chain (the first is the unit's own).
  std::vector<Ref<::BotNetwork>> hubs = GetComponentsInParent<::BotNetwork>(true);
  // With fewer than two hubs there is no carrier to leave. A carrier without a kind does not
  // prevent the jump.
  if (hubs.size() < 2) return;
  Ref<Korvane::ConfigData::Models::EnemyStats> carrier = hubs[1]->Kind();
  if (carrier && carrier->Type == kNoJumpCarrierType) return;
  isJump = false;
  StartJump();
}

void EnemyJump::OnDisable() {
  isRun = false;
  isJump = false;
  if (linked_ && botNetwork_) botNetwork_->IsDead.RemoveListener(Bind<&EnemyJump::SetIsDead>(this));
  linked_ = false;
}

void EnemyJump::SetJump() {
  // Set even when the jump is postponed, because SetIsDead uses it to decide whether a dying unit
  // leaves its parent.
  isRun = true;
  if (!IsActiveAndEnabled()) {
    // OnDisable clears this flag, so a waiting request has to be made after the unit was disabled.
    isJump = true;
    return;
  }
  isJump = false;
  StartJump();
}

void EnemyJump::SetIsDead(bool dead) {
  if (dead && isRun) GetTransform()->SetParent(Ref<Transform>(), true);
}

void EnemyJump::StartJump() {
  Ref<EnemyJump> self = GetComponent<EnemyJump>();
  // The battle-wide runner keeps the jump going while the unit's components are switched off.
  if (TimeManager::Instance)
    TimeManager::StartTask(Jump(self));
  else
    StartCoroutine(Jump(self));
}

// Static and given a reference to the unit, since the battle-wide runner can outlast it; self is
// therefore checked again after each wait.
Routine EnemyJump::Jump(Ref<EnemyJump> self) {
  co_await WaitForNextFrame();
  if (!self) co_return;
  Ref<::BotAnimatorController> animator = self->BotAnimatorController();
  if (animator) animator->ChangeJumpController(true);
  Ref<::BotNetwork> hub = self->BotNetwork();
  Ref<EnemyNavMesh> nav = NavOf(hub);
  // The agent is off for the whole jump, so it does not steer the unit while the animation moves
  // the model.
  if (hub) HoldAgent(nav, false);
  if (animator) animator->SetCrouch();
  co_await WaitForSeconds(kJumpTime);
  if (!self) co_return;
  if (animator) {
    // The unit takes over the model's landing position before the jump set is switched off.
    self->GetTransform()->SetPosition(animator->GetAnimatorPosition());
    animator->ChangeJumpController(false);
  }
  // A unit that died in the air still lands and leaves its parent, but gets neither its agent nor
  // a destination back.
  bool alive = hub && !hub->Dead;
  if (alive) HoldAgent(nav, true);
  self->GetTransform()->SetParent(Ref<Transform>(), true);
  if (alive && nav) nav->SetMoveDestination();
}

Routine EnemyJump::Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                               MoveType moveType) {
  co_await EnemyParachute::EaseMove(thisTransform, startPos, endPos, value, moveType);
}

bool EnemyJump::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyJump> table{{"SetJump", &EnemyJump::SetJump}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- EnemyFollow

Routine EnemyFollow::SmoothLerp(Vector3 finalPos) {
  Ref<Transform> t = GetTransform();
  Vector3 start = t->Position();
  float elapsed = 0;
  // With timeMoving 1 and frames of 0.25 s, the steps are 0, 25, 50 and 75 percent of the way. A
  // timeMoving of 0 skips the loop, so the bot does not move.
  while (elapsed < timeMoving) {
    t->SetPosition(start + (finalPos - start) * Mathf::Clamp01(elapsed / timeMoving));
    elapsed += Time::DeltaTime();
    co_await WaitForNextFrame();
  }
}

// ---- EnemyDriver

void EnemyDriver::Turn(float turn) {
  // The axle's y angle is turn times MaxTurnAngle, while the driver's animator gets turn unscaled.
  if (axleController) axleController->SetLocalEulerAngles({xOffset, MaxTurnAngle * turn, 0});
  if (driver) driver->SetFloat(angle, turn);
}

// ---- EnemySuicide

void EnemySuicide::OnEnable() {
  if (navMeshAgent) navMeshAgent->obstacleAvoidanceType = kMediumQualityAvoidance;
}

// ---- EnemyIKHandling

void EnemyIKHandling::OnAnimatorIK(int) {
  if (!Animator) return;
  // One weight serves hands and elbows. A missing target skips just its position; its weight is
  // still set.
  Animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, IKWeight);
  Animator->SetIKPositionWeight(AvatarIKGoal::RightHand, IKWeight);
  Animator->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, IKWeight);
  Animator->SetIKHintPositionWeight(AvatarIKHint::RightElbow, IKWeight);
  if (LeftIKTarget) Animator->SetIKPosition(AvatarIKGoal::LeftHand, LeftIKTarget->Position());
  if (RightIKTarget) Animator->SetIKPosition(AvatarIKGoal::RightHand, RightIKTarget->Position());
  if (HintLeft) Animator->SetIKHintPosition(AvatarIKHint::LeftElbow, HintLeft->Position());
  if (HintRight) Animator->SetIKHintPosition(AvatarIKHint::RightElbow, HintRight->Position());
}

bool EnemyIKHandling::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyIKHandling> table{{"OnAnimatorIK", &EnemyIKHandling::OnAnimatorIK}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- EnemyHandleGoInAnimation

void EnemyHandleGoInAnimation::Awake() { GoIn = MaxAnimation > 0 ? BattleRandom::Source().Range(0, MaxAnimation) : 0; }

// ---- EnemyActionWaring

void EnemyActionWaring::OnEnable() { SocketO_ActionWarning.Register(Bind<&EnemyActionWaring::OnActionWarning>(this)); }

void EnemyActionWaring::OnDisable() { SocketO_ActionWarning.UnRegister(); }

void EnemyActionWaring::OnActionWarning() {
  // Without a bot manager the warning is dropped.
  if (Ref<BotManager> manager = BotManager::Instance())
    manager->SocketO_BotActionWarning.Publish(GetTransform(), warningSource, timeToShow);
}
