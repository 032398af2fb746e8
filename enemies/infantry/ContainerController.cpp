/*
 * Runs a container's pairs of soldiers as a chain of steps, and each soldier's run and attack once
 * he is out. A step on ContainerAction removes itself and leads to the next: spawn the pair, wait
 * for the opening time, swing the doors, watch the pair, then close or go straight on. The steps
 * share turnSpawnBot, which indexes both the carry lists and the opening times, and countTime, the
 * clock those times are compared with. The container learns of a soldier's death by polling
 * isDead, which the soldier sets from his own per-frame check.
 */
#include "enemies/infantry/ContainerController.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/projectile/RocketMove.h"
#include "enemies/infantry/BotBanditMove.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// A missing hub counts as not alive, so the attack loops end at once for a soldier without one.
bool Alive(const Ref<BotNetwork>& bot) { return bot && !bot->Dead; }
}  // namespace

// ---- the soldier inside

void BotOnContainerController::OnEnable() {
  Ref<GameObject> self = GetGameObject();
  enemyShooter = self->GetComponent<EnemyShooter>();
  // The bandit mover is looked up only where there is no EnemyShooter. The gun-and-bazooka loop
  // takes both its muzzles from it, the other two loops take theirs from the shooter.
  if (!enemyShooter) botBanditMove = self->GetComponent<BotBanditMove>();
  // Navigation and the usual animator driver are switched off because the run is a tween and the
  // animator is triggered from here; left on, they would compete for the same body.
  if (auto nav = self->GetComponent<EnemyNavMesh>()) nav->SetEnabled(false);
  if (auto agent = self->GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
  if (auto driver = self->GetComponentInChildren<BotAnimatorController>(true)) driver->SetEnabled(false);
  botAtor = self->GetComponentInChildren<Animator>(true);
  container = self->GetComponentInParent<ContainerController>(true);
  if (botAtor && container && container->newBotAtor) botAtor->SetRuntimeController(container->newBotAtor);
  botNet = self->GetComponent<BotNetwork>();
  target = TUtilities::TargetTrans();
  myTrans = GetTransform();
  EnemyHealth.Add(Bind<&BotOnContainerController::CheckHealth>(this));
}

// Polled each frame through EnemyHealth. It takes itself off the chain at the first sight of
// death, so the "Dead" trigger is set once; dead_ is what the container's watch reads through
// Gone.
void BotOnContainerController::CheckHealth() {
  if (!botNet || !botNet->Dead) return;
  dead_ = true;
  if (botAtor) botAtor->SetTrigger("Dead");
  EnemyHealth.Remove(Bind<&BotOnContainerController::CheckHealth>(this));
}

void BotOnContainerController::SetBodyDamgeScale(float damgeScale) {
  if (botNet) botNet->totalDamageScale = damgeScale;
}

void BotOnContainerController::RunToAttackPos(const Ref<Transform>& attackPos) {
  if (!attackPos) return;
  if (botAtor) botAtor->SetBool("Run", true);
  // The run takes one second whatever the distance, in a straight line. The attack hangs on its
  // completion, so without an attack place the soldier neither runs nor starts to fire from here.
  Tween::Move(GetGameObject(), attackPos->Position(), 1)
      .OnComplete(Delegate<void()>(Bind<&BotOnContainerController::OnRunDone>(this)));
}

void BotOnContainerController::OnRunDone() {
  if (target) TUtilities::RotaToTarget(myTrans, target->Position(), 500);
  if (botAtor) botAtor->SetBool("Run", false);
  StartCoroutine(AttackLater());
}

Routine BotOnContainerController::AttackLater() {
  co_await WaitForSeconds(1);
  // The kind is read after the wait, and a soldier without statistics never gets a weapon loop.
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  if (kind) StartAttack(kind->Type);
}

// Picks the one loop that fits the kind: type 3, for example, starts RocketLoop. Other kinds do
// nothing here, and SpawnBot already turns them away.
void BotOnContainerController::StartAttack(int type) {
  switch (type) {
    case kRifleman:
      StartCoroutine(MuzzleLoop());
      break;
    case kRocketeer:
      StartCoroutine(RocketLoop());
      break;
    case kGunAndBazooka:
      StartCoroutine(GunAndBazookaLoop());
      break;
    default:
      break;
  }
}

Routine BotOnContainerController::MuzzleLoop() {
  // Death is looked at once a round, so a soldier killed while firing still gets his flash
  // switched off below. With the default timeAttack of 5 a round lasts 7.5 s, and its bullets are
  // dealt once, at the start.
  while (Alive(botNet)) {
    Ref<GameObject> flash = enemyShooter ? enemyShooter->MuzzleFlash : Ref<GameObject>();
    if (flash) {
      flash->SetActive(true);
      if (target) flash->GetTransform()->LookAt(target->Position());
    }
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    co_await WaitForSeconds(timeAttack);
    if (flash) flash->SetActive(false);
    if (botAtor) botAtor->SetTrigger("Reload");
    co_await WaitForSeconds(2.5f);
  }
}

// The rocket source belongs to the container, so a soldier that found no container among his
// parents fires nothing. The rocket starts with the muzzle's rotation and is then turned to the
// target, if there is one.
void BotOnContainerController::FireRocket(const Ref<Transform>& from) {
  if (!from || !container) return;
  Ref<RocketMove> rocket = TUtilities::SpwamRocket(container->rocketSource, target, botNet, from->Position(),
                                                   from->Rotation(), false, false, 0, 60, -1, 1);
  if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
}

Routine BotOnContainerController::RocketLoop() {
  while (Alive(botNet)) {
    // The first rocket leaves at once, the following ones timeAttack seconds apart.
    if (botAtor) botAtor->SetTrigger("FireBzk");
    FireRocket(enemyShooter ? enemyShooter->Muzzle.Value() : Ref<Transform>());
    co_await WaitForSeconds(timeAttack);
  }
}

Routine BotOnContainerController::GunAndBazookaLoop() {
  // Death is looked at before the gun only: a soldier killed while changing weapons still fires.
  while (Alive(botNet)) {
    if (botAtor) botAtor->SetTrigger("FireGun");
    // Without a bandit mover the bullets are still dealt, but there is no flash and FireRocket
    // gets a null muzzle and returns. With timeAttack at 5 the rocket follows the gun after 8.3 s
    // and a round takes 13.3 s.
    Ref<GameObject> gun = botBanditMove ? botBanditMove->muzzleGun : Ref<GameObject>();
    if (gun) {
      gun->SetActive(true);
      if (target) gun->GetTransform()->LookAt(target->Position());
    }
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    co_await WaitForSeconds(timeAttack);
    if (gun) gun->SetActive(false);
    if (botAtor) botAtor->SetTrigger("ChangeWP");
    co_await WaitForSeconds(3.3f);
    FireRocket(botBanditMove ? botBanditMove->muzzleBazoka : Ref<Transform>());
    co_await WaitForSeconds(timeAttack);
  }
}

// ---- the container

void ContainerController::ResetValueOnReSpawn() {
  // Every look is shown again here, and InitRandomColorContainer then hides all but one, so this
  // has to run first. A turn of -1 makes the first step up land on item 0.
  for (const Ref<GameObject>& look : containerColor)
    if (look) look->SetActive(true);
  turnSpawnBot = -1;
}

void ContainerController::InitRandomColorContainer() {
  if (containerColor.empty()) return;
  // The pick is used as an index below, so it must stay under the number of looks: 0 to 2 for
  // three.
  const int pick = BattleRandom::Source().Range(0, static_cast<int>(containerColor.size()));
  for (size_t i = 0; i < containerColor.size(); ++i)
    if (containerColor[i]) containerColor[i]->SetActive(static_cast<int>(i) == pick);
  GetTransform()->LookAt(TargetOnGround());
  const Ref<GameObject>& look = containerColor[static_cast<size_t>(pick)];
  // The first two children of a look must be its left and right wings, in that order. A look with
  // fewer leaves the wing references as they were.
  if (look && look->GetTransform()->ChildCount() >= 2) {
    leftWindows = look->GetTransform()->GetChild(0);
    rightWindows = look->GetTransform()->GetChild(1);
  }
}

// The point lies at the container's own height, so that looking at it turns the container without
// tilting it. Without a player it is a point straight ahead, which keeps the present heading.
Vector3 ContainerController::TargetOnGround() const {
  Ref<Transform> player = TUtilities::TargetTrans();
  const Vector3 own = GetTransform()->Position();
  return player ? TUtilities::SetPosY(player->Position(), own.y) : own + GetTransform()->Forward();
}

void ContainerController::OnEnable() {
  ResetValueOnReSpawn();
  InitRandomColorContainer();
  // The chains are emptied before the first step is queued, so no step from an earlier enabling
  // runs beside the new sequence.
  ContainerAction.Clear();
  CountTimeAction.Clear();
  OpenDoorAction.Clear();
  countTime = 0;
  lastTurn = false;
  listTimeOpenDoor.clear();
  listBotOnCarryAttribues.clear();
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  quatityBotStatConfig = stats && stats->CarryAttributes ? static_cast<int>(stats->CarryAttributes->size()) : 0;
  timeSpawn = stats ? stats->TimeSpawn : 0;
  // Both lists grow together, one entry an item, because turnSpawnBot indexes both. With timeSpawn
  // 2 and item times 5 and 20 the opening times are 7 and 22. CountTime stops at the last entry,
  // so the items must come in rising order of time.
  for (int k = 0; k < quatityBotStatConfig; ++k) {
    auto working = NewList<Ref<Korvane::ConfigData::Models::CarryAttribute>>();
    listBotOnCarryAttribues.push_back(TUtilities::GetListBotInCarryAttributesItem(botNet, k, working));
    const auto& entry = (*stats->CarryAttributes)[static_cast<size_t>(k)];
    listTimeOpenDoor.push_back(timeSpawn + (entry ? entry->Time : 0));
  }
  // A container with nothing carried has no turn to run.
  if (quatityBotStatConfig > 0) SpawnNextPair();
}

void ContainerController::OnDisable() {
  ContainerAction.Clear();
  CountTimeAction.Clear();
  OpenDoorAction.Clear();
  // The door swing and the delayed spawn are tweens on this object; left running, they would carry
  // the sequence on while the container is disabled.
  Tween::Kill(GetGameObject());
}

void ContainerController::Update() {
  ContainerAction.Invoke();
  CountTimeAction.Invoke();
  OpenDoorAction.Invoke();
}

void ContainerController::SpawnBotOnContainer() {
  // Steps to the next item and wraps to 0 past the last. CountTimeOpenDoor ends the sequence
  // before a wrap is needed.
  turnSpawnBot = turnSpawnBot + 1 < quatityBotStatConfig ? turnSpawnBot + 1 : 0;
  // The last pair must be forgotten first: a place that gets no soldier this time has to read as
  // null, which Gone takes for dead.
  botOnContainerLeft = nullptr;
  botOnContainerRight = nullptr;
  const List<Ref<BotSpawnConfig>>& pair = listBotOnCarryAttribues[static_cast<size_t>(turnSpawnBot)];
  if (pair && !pair->empty() && listSpawnBotLocation.size() >= 2) {
    // Only the first two soldiers of an item come out; a missing one counts as gone.
    botOnContainerLeft = SpawnBot((*pair)[0], listSpawnBotLocation[0]);
    if (pair->size() > 1) botOnContainerRight = SpawnBot((*pair)[1], listSpawnBotLocation[1]);
  }
  ContainerAction.Remove(Bind<&ContainerController::SpawnBotOnContainer>(this));
  ContainerAction.Add(Bind<&ContainerController::ContainerOpenDoorAction>(this));
  // Done after both places are filled, since it reaches the soldiers through them. The scale lasts
  // until OnOpened sets it back to 1.
  SetHumanBodyDamgeScale(kInsideDamageScale);
}

Ref<BotOnContainerController> ContainerController::SpawnBot(const Ref<BotSpawnConfig>& botSpawnConfig,
                                                            const Ref<Transform>& spawnLocation) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !botSpawnConfig || !spawnLocation) return nullptr;
  Ref<BotNetwork> soldier =
      manager->SpawnBot(botSpawnConfig, spawnLocation->Position(), BotManager::SpawnType::None, Ref<Transform>());
  if (!soldier) return nullptr;
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = soldier->Kind();
  // A soldier without statistics gets -1, which matches no accepted kind, so he is refused as
  // well.
  const int type = kind ? kind->Type : -1;
  if (type != BotOnContainerController::kRifleman && type != BotOnContainerController::kRocketeer &&
      type != BotOnContainerController::kGunAndBazooka) {
    Debug::LogError("Config sai type của bot lính");
    return nullptr;
  }
  // The soldier must hang under the container before the component is added, because its OnEnable
  // looks for the container among its parents.
  soldier->GetTransform()->SetParent(spawnLocation, false);
  soldier->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  // A body that already carries the component keeps it; a second one would drive the same soldier
  // twice.
  Ref<BotOnContainerController> inside = soldier->GetGameObject()->GetComponent<BotOnContainerController>();
  return inside ? inside : soldier->GetGameObject()->AddComponent<BotOnContainerController>();
}

void ContainerController::ContainerOpenDoorAction() {
  ContainerAction.Remove(Bind<&ContainerController::ContainerOpenDoorAction>(this));
  StartCoroutine(ContainerOpenDoor());
}

Routine ContainerController::ContainerOpenDoor() {
  // With an opening time of 22 and the clock at 15 the wait is 7 s; a time already passed gives
  // 0.1 s. The clock first starts in OnOpened, so the first pair waits its full time.
  const float d = listTimeOpenDoor[static_cast<size_t>(turnSpawnBot)] - countTime;
  co_await WaitForSeconds(d > 0 ? d : 0.1f);
  OpenDoor();
}

void ContainerController::OpenDoor() {
  Tween::Value(GetGameObject(), 0, kOpen, 1, Delegate<void(float)>(Bind<&ContainerController::OnOpenStep>(this)))
      .OnComplete(Delegate<void()>(Bind<&ContainerController::OnOpened>(this)));
}

// The wings mirror each other: fully open, the left stands at 170 degrees and the right at -170.
void ContainerController::SetWings(float value) {
  if (leftWindows) leftWindows->SetLocalRotation(Quaternion::Euler(0, value, 0));
  if (rightWindows) rightWindows->SetLocalRotation(Quaternion::Euler(0, -value, 0));
}

void ContainerController::OnOpenStep(float value) {
  // When the doors were left open for this pair the tween still runs its second and leads to
  // OnOpened, but the wings must not jump back to 0 and swing again.
  if (!lastTurn) SetWings(value);
}

void ContainerController::OnOpened() {
  // Full damage returns before the soldiers run out, so they can be hurt from the first step.
  SetHumanBodyDamgeScale(1);
  if (botOnContainerLeft && listBotAttackBotLocation.size() > 0)
    botOnContainerLeft->RunToAttackPos(listBotAttackBotLocation[0]);
  if (botOnContainerRight && listBotAttackBotLocation.size() > 1)
    botOnContainerRight->RunToAttackPos(listBotAttackBotLocation[1]);
  CountTimeAction.Add(Bind<&ContainerController::CountTime>(this));
  // The watch begins only now that the pair is out. If neither soldier could be spawned, both
  // count as gone at its first check and the sequence moves on instead of stalling.
  OpenDoorAction.Add(Bind<&ContainerController::CheckConditionToOpenDoor>(this));
}

void ContainerController::CountTime() {
  countTime += Time::DeltaTime();
  // Past the last opening time no comparison needs a later value, so the clock takes itself off.
  if (!listTimeOpenDoor.empty() && countTime >= listTimeOpenDoor.back())
    CountTimeAction.Remove(Bind<&ContainerController::CountTime>(this));
}

void ContainerController::CheckConditionToOpenDoor() {
  if (!Gone(botOnContainerLeft) || !Gone(botOnContainerRight)) return;
  if (botOnContainerLeft) botOnContainerLeft->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
  // The watch goes before the next step is queued, or it would queue that step again on each frame
  // the pair stays dead.
  OpenDoorAction.Remove(Bind<&ContainerController::CheckConditionToOpenDoor>(this));
  ContainerAction.Add(Bind<&ContainerController::CountTimeOpenDoor>(this));
}

void ContainerController::CountTimeOpenDoor() {
  ContainerAction.Remove(Bind<&ContainerController::CountTimeOpenDoor>(this));
  // The test for a last item comes first because the next one reads the entry after the current
  // turn. With times 7 and 22, a first pair dead at 15 closes the doors and the second goes in
  // behind them; dead at 25, the doors stay open and the second comes half a second later. After
  // the second pair they close for good.
  if (turnSpawnBot + 1 >= quatityBotStatConfig) {
    CloseDoor(false);
  } else if (countTime < listTimeOpenDoor[static_cast<size_t>(turnSpawnBot + 1)]) {
    CloseDoor(true);
  } else {
    lastTurn = true;
    Tween::DelayedCall(GetGameObject(), 0.5f, Delegate<void()>(Bind<&ContainerController::SpawnNextPair>(this)));
  }
}

void ContainerController::CloseDoor(bool thenSpawn) {
  // Kept in a field because the tween's completion callback takes no argument.
  spawnAfterClose_ = thenSpawn;
  Tween::Value(GetGameObject(), kOpen, 0, 1, Delegate<void(float)>(Bind<&ContainerController::OnCloseStep>(this)))
      .OnComplete(Delegate<void()>(Bind<&ContainerController::OnClosed>(this)));
}

void ContainerController::OnClosed() {
  // Closed doors must swing open for the next pair again.
  lastTurn = false;
  // The next pair goes in only once the doors are shut. After the last item no further pair is
  // queued.
  if (spawnAfterClose_) SpawnNextPair();
}

void ContainerController::SetHumanBodyDamgeScale(float dameScale) {
  for (const Ref<BotOnContainerController>& soldier : {botOnContainerLeft, botOnContainerRight})
    if (soldier) soldier->SetBodyDamgeScale(dameScale);
}
