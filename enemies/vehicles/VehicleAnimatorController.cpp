/*
 * Passes a vehicle's state on to its animator and engine sound. Awake finds the animator, mover
 * and bot among the object and its children; OnEnable and OnDisable add and remove the same
 * listeners, so events arrive only while the component is enabled. Movement is polled in Update,
 * whereas fire and death come from the bot's events.
 */
#include "enemies/vehicles/VehicleAnimatorController.h"

#include "battle/player/CameraManager.h"

using VelmorFW::EventDriven::Bind;

void VehicleAnimatorController::Awake() {
  Ref<GameObject> self = GetGameObject();
  animator = self->GetComponentInChildren<Animator>(true);
  EnemyNavMesh = self->GetComponentInChildren<::EnemyNavMesh>(true);
  bot = self->GetComponentInChildren<BotNetwork>(true);
  if (EnemyNavMesh && EnemyNavMesh->navMeshAgent) currentSpeed = EnemyNavMesh->navMeshAgent->speed;
}

void VehicleAnimatorController::OnEnable() {
  if (bot) {
    bot->Fire.AddListener(Bind<&VehicleAnimatorController::SetFire>(this));
    bot->IsDead.AddListener(Bind<&VehicleAnimatorController::SetIsDead>(this));
  }
  if (EnemyNavMesh) EnemyNavMesh->SocketO_StartMove.AddListener(Bind<&VehicleAnimatorController::OnStartMove>(this));
}

void VehicleAnimatorController::OnDisable() {
  if (bot) {
    bot->Fire.RemoveListener(Bind<&VehicleAnimatorController::SetFire>(this));
    bot->IsDead.RemoveListener(Bind<&VehicleAnimatorController::SetIsDead>(this));
  }
  if (EnemyNavMesh) EnemyNavMesh->SocketO_StartMove.RemoveListener(Bind<&VehicleAnimatorController::OnStartMove>(this));
}

void VehicleAnimatorController::Update() {
  // Without an enabled agent the moving flag and the pitch keep their last values.
  if (!EnemyNavMesh || !EnemyNavMesh->navMeshAgent || !EnemyNavMesh->navMeshAgent->Enabled()) return;
  const Ref<NavMeshAgent>& agent = EnemyNavMesh->navMeshAgent;
  // The mesh test comes first, so the remaining distance is asked for only while the agent is on
  // the mesh. With the default limit, 1.5 left counts as standing.
  IsMove = agent->IsOnNavMesh() && !EnemyNavMesh->IsStop() && agent->RemainingDistance() > remainingDistance;
  if (animator) animator->SetBool(IsMoving, IsMove);
  if (audioSource) audioSource->SetPitch(IsMove ? 1.2f : 1.0f);
}

void VehicleAnimatorController::SetFire() {
  if (animator) animator->SetTrigger(IsFire);
}

void VehicleAnimatorController::SetIsDead(bool v) { StartCoroutine(DeadTask(v)); }

// With v false nothing is frozen, but the wait for the camera still applies before the flag is
// cleared.
Routine VehicleAnimatorController::DeadTask(bool v) {
  if (v) {
    if (animator) animator->SetEnabled(false);
    if (audioSource) audioSource->SetEnabled(false);
  }
  Ref<CameraManager> bulletCamera = CameraManager::Instance();
  if (bulletCamera && bulletCamera->Enabled()) {
    // The predicate reads the routine's own reference through a plain pointer: g++ 12 can destroy
    // a temporary of a co_await expression twice, which a captured reference would not survive.
    const Ref<CameraManager>* camera = &bulletCamera;
    // Ends on a hit, and also when the camera is gone or disabled, so a shot that never lands
    // cannot keep the animator frozen.
    co_await WaitUntil([camera] { return !*camera || !(*camera)->Enabled() || (*camera)->HitTarget; });
  }
  if (animator) {
    // The animator was disabled above on death and must run again to play the change of flag.
    animator->SetEnabled(true);
    animator->SetBool(IsDead, v);
  }
}
