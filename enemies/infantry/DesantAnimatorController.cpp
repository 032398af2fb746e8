/*
 * Drives a troop carrier through two arrivals told apart by isSpawn: at the first the door opens
 * and the soldiers get out, at the second the carrier is hidden. A start-move message begins the
 * wait, the wait ends in the unloading, and the out-of-spawn message sends the carrier off and
 * waits again. Awake has to find the mover before OnEnable, which subscribes only to what it
 * finds.
 */
#include "enemies/infantry/DesantAnimatorController.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"

using VelmorFW::EventDriven::Bind;

void DesantAnimatorController::Awake() {
  if (!bot) bot = GetComponent<BotNetwork>();
  if (!bot) return;
  carry = bot->carry;
  if (bot->state) enemyNavMesh = bot->state->NavMeshController();
}

void DesantAnimatorController::OnEnable() {
  if (bot) bot->SocketO_OutOfSpawn.AddListener(Bind<&DesantAnimatorController::OnOutOfSpawn>(this));
  if (enemyNavMesh) enemyNavMesh->SocketO_StartMove.AddListener(Bind<&DesantAnimatorController::OnStartMove>(this));
  SetEngineVolume(kMovingVolume);
  // Cleared so that a carrier enabled again unloads at its next arrival instead of being hidden
  // there.
  isSpawn = false;
}

void DesantAnimatorController::OnDisable() {
  if (bot) bot->SocketO_OutOfSpawn.RemoveListener(Bind<&DesantAnimatorController::OnOutOfSpawn>(this));
  if (enemyNavMesh) enemyNavMesh->SocketO_StartMove.RemoveListener(Bind<&DesantAnimatorController::OnStartMove>(this));
  StopCoroutine(waiting_);
}

void DesantAnimatorController::Update() {
  if (!enemyNavMesh || !enemyNavMesh->navMeshAgent || !enemyNavMesh->navMeshAgent->Enabled()) return;
  const Ref<NavMeshAgent>& agent = enemyNavMesh->navMeshAgent;
  // An agent off the mesh counts as standing, and its remaining distance is not asked for. With
  // the default of 2, a carrier with 2.5 left is moving and one with exactly 2 left is standing.
  IsMove = agent->IsOnNavMesh() && agent->RemainingDistance() > remainingDistance;
  if (animator) animator->SetBool(IsMoving, IsMove);
  SetEngineVolume(IsMove ? kMovingVolume : kStandingVolume);
}

void DesantAnimatorController::SetEngineVolume(float volume) {
  if (audioSource) audioSource->SetVolume(volume);
}

void DesantAnimatorController::SetTrigger(int hash) {
  if (animator) animator->SetTrigger(hash);
}

void DesantAnimatorController::StartWaiting() {
  // Every new destination announces itself; one wait for the arrival is enough, and a second one
  // would open the door and unload twice.
  StopCoroutine(waiting_);
  waiting_ = StartCoroutine(WaitUntilReachTarget());
}

void DesantAnimatorController::OnStartMove() { StartWaiting(); }

Routine DesantAnimatorController::WaitUntilReachTarget() {
  co_await WaitForNextFrame();
  // Without a mover the condition stays false, so the wait lasts until StartWaiting or OnDisable
  // stops it.
  co_await WaitUntil([this] { return enemyNavMesh && enemyNavMesh->CanStopByDistance(); });
  // A carrier destroyed on the way neither unloads nor leaves: its death settles both.
  if (!bot || bot->Dead) co_return;
  if (isSpawn) {
    HideBot(bot, true, 0);
  } else {
    SetTrigger(OpenDoor);
    co_await WaitForSeconds(kDoorOpenTime);
    DesantStop();
    // A carrier with nobody aboard would wait for good for soldiers that never get out.
    if (!carry || !carry->HaveCarryConfig()) {
      // Set before the call because OnOutOfSpawn can reach StartWaiting, which stops this very
      // routine; the assignment at the end might then not run, and the next arrival would unload
      // again.
      isSpawn = true;
      OnOutOfSpawn();
    }
  }
  isSpawn = true;
}

void DesantAnimatorController::OnOutOfSpawn() {
  SetTrigger(CloseDoor);
  if (!enemyNavMesh) {
    HideBot(bot, true, 0);
    return;
  }
  enemyNavMesh->FindABush(true);
  // Nowhere to hide: it leaves from where it stands.
  if (!enemyNavMesh->CurrentHidePoint()) {
    HideBot(bot, true, 0);
    return;
  }
  enemyNavMesh->MoveToHidePoint();
  StartWaiting();
}

void DesantAnimatorController::HideBot(Ref<BotNetwork> botBeHide, bool isWaiting, float waitTime) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !botBeHide) return;
  StartCoroutine(manager->WaitAndHide(botBeHide, isWaiting, true, waitTime));
}

void DesantAnimatorController::DesantStop() {
  SetEngineVolume(kStandingVolume);
  if (carry) carry->SpawnBot();
}

void DesantFireAnimatorController::OnStartMove() {
  // Once the first wait has set isSpawn, later drives start no wait, so this carrier never reaches
  // the branch that hides it.
  if (!isSpawn) StartWaiting();
}

void DesantFireAnimatorController::OnOutOfSpawn() {
  SetTrigger(CloseDoor);
  if (bot && bot->state) bot->state->aiActive = true;
}
