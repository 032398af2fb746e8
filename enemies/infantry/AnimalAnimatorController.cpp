/*
 * Feeds an animal's state to its animator and shows or hides its object. Run and death arrive as
 * events subscribed while the component is enabled, whereas movement is polled every frame in
 * Update. A death on a visible animal goes through a routine that may wait for the bullet camera
 * before hiding it.
 */
#include "enemies/infantry/AnimalAnimatorController.h"

#include "battle/player/CameraManager.h"

using VelmorFW::EventDriven::Bind;

void AnimalAnimatorController::Awake() {
  if (!animator) animator = GetComponentInChildren<Animator>(true);
  if (!enemyNavMesh) enemyNavMesh = GetComponentInChildren<EnemyNavMesh>(true);
  if (!bot) bot = GetComponentInChildren<BotNetwork>(true);
  myTransform = GetTransform();
  lastPosition = myTransform->Position();
  IsHit = Animator::StringToHash("IsHit");
  IsRun = Animator::StringToHash("IsRun");
  IsMoving = Animator::StringToHash("IsMoving");
  IsDead = Animator::StringToHash("IsDead");
}

void AnimalAnimatorController::Subscribe(bool on) {
  // Repeated calls with the same value do nothing, so no listener is added twice.
  if (subscribed_ == on) return;
  subscribed_ = on;
  if (on) {
    if (bot) bot->IsDead.AddListener(Bind<&AnimalAnimatorController::SetIsDead>(this));
    if (enemyNavMesh) enemyNavMesh->IsRun.AddListener(Bind<&AnimalAnimatorController::SetIsRun>(this));
    return;
  }
  if (bot) bot->IsDead.RemoveListener(Bind<&AnimalAnimatorController::SetIsDead>(this));
  if (enemyNavMesh) enemyNavMesh->IsRun.RemoveListener(Bind<&AnimalAnimatorController::SetIsRun>(this));
}

void AnimalAnimatorController::OnEnable() { Subscribe(true); }
void AnimalAnimatorController::OnDisable() { Subscribe(false); }

void AnimalAnimatorController::Update() {
  if (!animator) return;
  // While the agent drives the animal, its velocity decides, and lastPosition is left as it was.
  if (enemyNavMesh && enemyNavMesh->Enabled() && enemyNavMesh->navMeshAgent) {
    animator->SetBool(IsMoving, enemyNavMesh->navMeshAgent->Velocity().SqrMagnitude() > 0);
    return;
  }
  const Vector3 now = myTransform->Position();
  // The limit is a squared distance, so it means 0.01 units per frame: a push of 0.02 counts as
  // moving, one of 0.005 does not.
  animator->SetBool(IsMoving, (now - lastPosition).SqrMagnitude() > 0.0001f);
  lastPosition = now;
}

void AnimalAnimatorController::SetIsRun(bool isRun) {
  if (animator) animator->SetBool(IsRun, isRun);
}

void AnimalAnimatorController::SetIsDead(bool v) {
  // A hidden animal runs no tasks: a revival shows it at once.
  if (!GetGameObject()->ActiveInHierarchy()) {
    if (!v) GetGameObject()->SetActive(true);
    return;
  }
  StartCoroutine(DelayUpdateHealth(v));
}

Routine AnimalAnimatorController::DelayUpdateHealth(bool v) {
  Ref<CameraManager> bulletCamera = CameraManager::Instance();
  if (bulletCamera && bulletCamera->Enabled()) {
    // The predicate reads the routine's own reference through a plain pointer: g++ 12 can destroy
    // a temporary of a co_await expression twice, which a captured reference would not survive.
    const Ref<CameraManager>* camera = &bulletCamera;
    // Ends when the camera is gone, is switched off or has hit its target, so a shot that never
    // lands cannot hold the routine once the camera closes.
    co_await WaitUntil([camera] { return !*camera || !(*camera)->Enabled() || (*camera)->HitTarget; });
  }
  GetGameObject()->SetActive(!v);
}

void EnemyAnimal::Flee() {
  if (controller) controller->TransitionToState(currentState);
}
