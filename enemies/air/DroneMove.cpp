#include "enemies/air/DroneMove.h"

#include "battle/enemy/EnemyNavMesh.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Within this many degrees the turret body, and then the gun, count as bearing on the player.
constexpr float kBearing = 25;
// How far a drone above the player sinks when its gun cannot bear.
constexpr float kSinkStep = 2;
}  // namespace

void DroneMove::SetTurretAndAttack() {
  if (!rotaBody || !gunRota) return;
  const Vector3 body = rotaBody->Position();
  if (Vector3::Angle(rotaBody->Forward(), PlayerAtBodyHeight() - body) > kBearing) {
    droneAction.Add(Bind<&DroneMove::RotaDroneToTarget>(this));
    return;
  }
  if (Vector3::Angle(gunRota->Forward(), AimPoint() - gunRota->Position()) <= kBearing) {
    droneAction.Add(Bind<&DroneMove::RotaGunToTarget>(this));
  } else if (myTrans->Position().y < PlayerPos().y) {
    SetNewDestination(false);
  } else {
    destination.y -= kSinkStep;
    CountTime = 0;
    attacking = false;
  }
}

void DroneMove::StartAttackGroup() {
  attacking = true;
  SetTurretAndAttack();
}

void DroneMove::AttackOnType2() { StartCoroutine(StartAtack()); }

Routine DroneMove::StartAtack() {
  if (muzzle) muzzle->SetActive(true);
  co_await WaitForSeconds(attackTime / 2);
  if (!IsBotDead()) HitPlayerNear();
  co_await WaitForSeconds(attackTime / 2);
  if (muzzle) muzzle->SetActive(false);
  // A drone killed during its burst stays where it died.
  if (!IsBotDead()) SetNewDestination(false);
}

void DroneMove::OnDead(bool) {
  droneAction.Clear();
  baseMove.Clear();
  if (muzzle) muzzle->SetActive(false);
}

void DroneEffect::botDieByGun() {
  if (moveScript) moveScript->OnDead(false);
  StopBobbing();
  HeliExplosionNoDamage();
}

void DroneEffect::botDieByRocket() { botDieByGun(); }

void DroneAnimatorController::Awake() {
  animator = GetGameObject()->GetComponentInChildren<Animator>();
  EnemyNavMesh = GetGameObject()->GetComponentInChildren<EnemyFly>();
  IsMoving = Animator::StringToHash("IsMoving");
}

void DroneAnimatorController::Update() {
  if (EnemyNavMesh && animator) animator->SetBool(IsMoving, !EnemyNavMesh->CanStopByDistance());
}
