/*
 * Steps a bot's state graph and supplies the timers, distance tests and targets that can drive it.
 * Enabling hooks DoUpdate into BotManager's updater; disabling unhooks it and puts the bot back in
 * its first state. Within an update the state graph goes first, then the end of a suicide run,
 * then the driver's steering. CheckStateForType33 goes last, so the flag it sets decides whether
 * the next update asks for transitions. State changes made while running go through
 * TransitionToState, which also restarts the state clock.
 */
#include "battle/flow/StateController.h"

#include <cmath>

#include "battle/enemy/EnemyAttachments.h"
#include "battle/enemy/EnemyExplosion.h"
#include "battle/enemy/EnemyFinder.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/ViewMemo.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/nav/NavAgentDistance.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

// ---- the assets

void State::OnEnterState(StateController& controller) {
  for (const auto& action : actions) action->OnStartAction(controller);
}

void State::DoActions(StateController& controller) {
  for (const auto& action : actions) action->Act(controller);
}

// Every transition is asked even after one has been taken, so several can fire in one pass: with
// results A, remainState, B the bot enters A, then B, and the entry actions of both run.
void State::CheckTransitions(StateController& controller) {
  for (const Transition& t : transitions) {
    State* next = t.decision->Decide(controller) ? t.trueState : t.falseState;
    controller.TransitionToState(next);
  }
}

void State::UpdateState(StateController& controller, bool isCheckState) {
  DoActions(controller);
  if (isCheckState) CheckTransitions(controller);
}

State* StateGraph::Find(const std::string& name) const {
  for (const auto& s : states)
    if (s->Name() == name) return s.get();
  return nullptr;
}

// ---- the controller

void StateController::UseGraph(std::shared_ptr<StateGraph> g) {
  graph = std::move(g);
  currentState = graph ? graph->firstState : nullptr;
  remainState = graph ? graph->remainState : nullptr;
  firstState = currentState;
}

void StateController::Awake() {
  // A state set without UseGraph thereby becomes the one ResetState returns to.
  firstState = currentState;
  if (std::shared_ptr<PlayerRig> rig = PlayerRig::Current(); rig && PlayerManager::_localPlayer)
    playerTarget = rig->TransformOf(PlayerManager::_localPlayer);
  if (!botNet) botNet = GetComponent<BotNetwork>();
  checkStateType33 = true;
  if (_navmesh) _navmesh->Setup(GetComponent<StateController>());
}

void StateController::OnEnable() {
  if (Ref<BotManager> manager = BotManager::Instance()) {
    manager->BotStateUpdater.AddListener(Bind<&StateController::DoUpdate>(this));
    registered_ = true;
  }
}

void StateController::OnDisable() {
  if (registered_) {
    if (Ref<BotManager> manager = BotManager::Instance())
      manager->BotStateUpdater.RemoveListener(Bind<&StateController::DoUpdate>(this));
    registered_ = false;
  }
  // Done even when the controller was never registered; it runs the first state's entry actions
  // while the component is being disabled.
  ResetState();
}

Ref<EnemyNavMesh> StateController::NavMeshController() {
  if (!_navmesh) {
    _navmesh = GetComponent<EnemyNavMesh>();
    if (_navmesh) _navmesh->Setup(GetComponent<StateController>());
  }
  return _navmesh;
}

void StateController::DoAwake() {
  // Cleared so that a bot set up again can give its closing-in warning once more.
  setSuicideDistance = false;
  Ref<StateController> self = GetComponent<StateController>();
  if (!Shooter) Shooter = GetComponent<EnemyShooter>();
  if (Shooter) Shooter->Setup(self);
  if (!Finder) Finder = GetComponent<EnemyFinder>();
  if (Finder) Finder->Setup(self);
}

void StateController::DoUpdate() {
  if (BattleTrace::On())
    if (Ref<EnemyNavMesh> nav = NavMeshController()) nav->TracePathWhenAnswered();
  if (!aiActive) return;
  if (firstState) {
    // Flag and state are both read before the actions run: if an action switches state, this frame
    // still asks the old state's transitions, and the new state's actions wait for the next
    // update.
    bool check = checkStateType33;
    State* state = currentState;
    if (state) {
      state->DoActions(*this);
      if (check) state->CheckTransitions(*this);
    }
  } else if (!setSuicideDistance && voice && enemyStats && enemyStats->IsSuicideAttack()) {
    // A suicide bot without states warns once as it closes in, and from there runs straight in
    // without giving way to the others.
    if (Ref<EnemyNavMesh> nav = NavMeshController()) {
      const float d = nav->GetRemainingDistance();
      if (d > 1 && d <= 20) {
        setSuicideDistance = true;
        if (nav->navMeshAgent) nav->navMeshAgent->obstacleAvoidanceType = 0;
        SocketO_NearTurret.Publish();
      }
    }
  }
  if (enemyStats && enemyStats->IsSuicideAttack()) EndSuicideRunAtItsPoint();
  if (Driver) TurnDriver();
  CheckStateForType33();
}

void StateController::EndSuicideRunAtItsPoint() {
  // aiActive is tested again although DoUpdate did so, because the state's actions have run in
  // between and may have cleared it.
  if (!aiActive || !botNet || botNet->Dead || !botNet->House || !botNet->House->AttackPoint) return;
  const EnemyExplosion* blast = LiveOrNull(botNet->explosion);
  if (!blast || !blast->IsExplosion) return;
  Vector3 d = VelmorExtensions::ToVector3(botNet->House->AttackPoint) - GetTransform()->Position();
  // Height is left out: an offset of (1, 5, 1) counts as about 1.41, which is within
  // kSuicideReach.
  d.y = 0;
  if (d.Magnitude() > kSuicideReach) return;
  // Forced as every self-destruction is, through the damage entry credited to the player, so the
  // round counts it; the death sets the blast off.
  botNet->BotTakeDamage(true, 1, 100000, false);
}

void StateController::TurnDriver() {
  Ref<EnemyNavMesh> nav = NavMeshController();
  if (!nav || !nav->navMeshAgent) return;
  Vector3 d = nav->navMeshAgent->SteeringTarget() - GetTransform()->Position();
  float turn = 0;
  if (d != Vector3::Zero()) {
    float y = Quaternion::LookRotation(d).EulerAngles().y;
    float heading = GetTransform()->EulerAngles().y;
    // DeltaAngle takes the short way round: heading 350 and target 10 are 340 apart as numbers but
    // give a turn of 20. Heading 10 and target 100 give 90, clamped to 35.
    if (std::abs(heading - y) >= 1) turn = Mathf::Clamp(Mathf::DeltaAngle(heading, y), -35.0f, 35.0f);
  }
  Driver->Turn(turn);
}

// Returning remainState keeps both the state and its clock. Anything else is entered, even the
// current state again; null leaves the bot without state actions until another transition. The
// clock is cleared after the entry actions, so time they count is dropped, while
// stateInvervalElapsed runs on across transitions.
void StateController::TransitionToState(State* nextState) {
  if (nextState == remainState) return;
  currentState = nextState;
  if (nextState) nextState->OnEnterState(*this);
  OnExitState();
}

void StateController::ResetState() {
  // Cleared before the transition so that the first state's entry actions already see the flags
  // down.
  hitAnimPlay = false;
  isAttacking = false;
  targetIsPlayer = false;
  if (firstState) TransitionToState(firstState);
}

// The clock advances per call, so two calls in one frame count that frame twice. With 0.25 s
// frames and a duration of 1, the fourth call is the first to return true, and later ones stay
// true until a transition clears the clock.
bool StateController::CheckIfCountDownElapsed(float duration) {
  stateTimeElapsed += Time::DeltaTime();
  return stateTimeElapsed >= duration;
}

bool StateController::CheckIfIntervalElapsed(float duration) {
  stateInvervalElapsed += Time::DeltaTime();
  if (stateInvervalElapsed >= duration) {
    // The excess is dropped: with 0.3 s frames and a duration of 1 it fires on the fourth call, at
    // 1.2, and starts again from 0.
    stateInvervalElapsed = 0;
    return true;
  }
  return false;
}

bool StateController::IsNearStop() {
  Ref<EnemyNavMesh> nav = NavMeshController();
  if (!nav || !nav->navMeshAgent) return false;
  const Ref<NavMeshAgent>& agent = nav->navMeshAgent;
  return agent->IsOnNavMesh() && RemainingDistanceAtMost(*agent, agent->stoppingDistance);
}

void StateController::LookAtPlayer() {
  if (enemyStats && enemyStats->IsFriend) return;
  if (playerTarget) GetTransform()->LookAt(*playerTarget);
}

// The argument is used as a direction to face, not as a place. A 0.02 s frame closes 0.4 of the
// remaining turn, so the rotation slows as it nears the goal.
void StateController::RotationToPosition(Vector3 position) {
  Ref<Transform> t = GetTransform();
  Quaternion look = Quaternion::LookRotation(position);
  t->SetRotation(Quaternion::Slerp(t->Rotation(), look, Time::DeltaTime() * 20.0f));
}

Vector3 StateController::GetSuicidePoint() {
  // Awake may have run before there was a local player, so the lookup is repeated here and its
  // result kept.
  if (!playerTarget)
    if (std::shared_ptr<PlayerRig> rig = PlayerRig::Current(); rig && PlayerManager::_localPlayer)
      playerTarget = rig->TransformOf(PlayerManager::_localPlayer);
  Vector3 result;
  VMF_Helper::RandomPoint(playerTarget ? playerTarget->Position() : Vector3::Zero(), 5, result);
  return result;
}

void StateController::RandomWayPoint() {
  int count = static_cast<int>(wayPointList.size());
  // With a single point the loop below could never draw a different one and would not end.
  if (count <= 1) return;
  int next = nextWayPoint;
  while (next == nextWayPoint) next = BattleRandom::Source().Range(0, count);
  nextWayPoint = next;
}

// Only the first hide point counts. If it is 10 from the player, a bot 8 away gets true and one 12
// away gets false.
bool StateController::IsNearHidePoint() {
  Ref<Transform> player = PlayerManager::myPlayer;
  if (hidePointList.empty() || !player) return false;
  Vector3 p = player->Position();
  return Vector3::Distance(p, hidePointList.front().Hide) >= Vector3::Distance(p, GetTransform()->Position());
}

bool StateController::HaveCarryAttributes() const { return enemyStats && enemyStats->CarryAttributes; }

void StateController::CheckStateForType33() {
  if (!botNet) return;
  // Every bot, every frame: the kind is read in place.
  const EnemyStats* kind = botNet.Address()->KindRecord();
  // While a bot of this kind is in its attack state its transitions are not asked, so only a
  // direct TransitionToState or ResetState takes it out.
  if (kind && kind->Type == 33) checkStateType33 = !(currentState && currentState->Name() == "Attack State");
}
