/*
 * Holds a unit's navigation agent off for a delay, then switches it on, detaches the unit from its
 * parent and sends it on. Requests start the release coroutine or, on an inactive unit, leave a
 * flag for OnEnable; the hub's death message detaches the unit early.
 */
#include "battle/enemy/EnemyMove.h"

#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "framework/TimeManager.h"

using VelmorFW::EventDriven::Bind;

namespace {
Ref<EnemyNavMesh> NavOf(const Ref<BotNetwork>& hub) {
  return hub && hub->state ? hub->state->NavMeshController() : Ref<EnemyNavMesh>();
}
}  // namespace

// The leading `::` names the class, since inside EnemyMove the plain name is this method.
Ref<::BotNetwork> EnemyMove::BotNetwork() {
  if (!botNetwork_) botNetwork_ = GetComponent<::BotNetwork>();
  return botNetwork_;
}

void EnemyMove::OnEnable() {
  if (Ref<::BotNetwork> hub = BotNetwork(); hub && !linked_) {
    hub->IsDead.AddListener(Bind<&EnemyMove::SetIsDead>(this));
    linked_ = true;
  }
  if (isMove) {
    isMove = false;
    StartRelease(kReleaseDelay, true);
  }
}

void EnemyMove::OnDisable() {
  isRun = false;
  if (linked_ && botNetwork_) botNetwork_->IsDead.RemoveListener(Bind<&EnemyMove::SetIsDead>(this));
  linked_ = false;
}

Ref<EnemyMove> EnemyMove::Of(GameObject& unit) {
  if (Ref<EnemyMove> move = unit.GetComponent<EnemyMove>()) return move;
  return unit.AddComponent<EnemyMove>();
}

void EnemyMove::SetMove() { Request(kReleaseDelay, true); }

void EnemyMove::SetMoveImmediate(float timeStartMove) { Request(timeStartMove, false); }

void EnemyMove::Request(float delay, bool battleWide) {
  isRun = true;
  if (!IsActiveAndEnabled()) {
    // Pending: the next enable releases the unit in 3 s.
    isMove = true;
    return;
  }
  isMove = false;
  StartRelease(delay, battleWide);
}

void EnemyMove::SetIsDead(bool dead) {
  if (dead && isRun) GetTransform()->SetParent(Ref<Transform>(), true);
}

void EnemyMove::StartRelease(float delay, bool battleWide) {
  Ref<EnemyMove> self = SelfRef(this);
  // The battle-wide runner keeps the release going while the unit's components are switched off.
  if (battleWide && TimeManager::Instance)
    TimeManager::StartTask(Release(self, delay));
  else
    StartCoroutine(Release(self, delay));
}

// May run on a runner other than this component, so it works through `self` and tests it again
// after the wait.
Routine EnemyMove::Release(Ref<EnemyMove> self, float delay) {
  Ref<::BotNetwork> hub = self->BotNetwork();
  Ref<EnemyNavMesh> nav = NavOf(hub);
  if (hub && nav) {
    // While the flag is down, EnableNavMeshAgent(true) and SetAgentActive(true) can't wake the
    // agent.
    nav->IsSetAgentActive = false;
    nav->EnableNavMeshAgent(false);
  }
  if (delay != 0) co_await WaitForSeconds(delay);
  if (!self) co_return;
  bool alive = hub && !hub->Dead;
  if (alive && nav) {
    // Raised first, or the enable below would still come out false.
    nav->IsSetAgentActive = true;
    nav->EnableNavMeshAgent(true);
  }
  // Done for a dead unit too, whose agent stays off.
  if (self->GetTransform()->Parent()) self->GetTransform()->SetParent(Ref<Transform>(), true);
  if (alive && nav) nav->SetTurnDestination(true);
}
