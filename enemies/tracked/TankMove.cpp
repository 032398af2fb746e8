/*
 * Splits a tank into components joined by events. The drive runs a slow polling loop and publishes
 * arrivals, the turret lays itself on an aim point and publishes an attack when its timer is full,
 * and the shot component answers with animation, shell and damage. The shell is only for show: a
 * ray cast at the moment of firing decides the hit, and damage follows after the shell's flight
 * time. Each ray hit feeds back into the turret and narrows its aiming error.
 */
#include "enemies/tracked/TankMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/infantry/BotShot.h"
#include "engine/core/Time.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Rotations closer than this count as equal.
constexpr float kSameRotation = 1e-3f;
}  // namespace

// ---- the drive

void TankMove::Awake() {
  if (!bot) bot = GetComponent<BotNetwork>();
  if (!tankTurret) tankTurret = GetComponent<TankTurret>();
  if (!navMesh) navMesh = GetComponent<NavMeshAgent>();
}

void TankMove::OnEnable() {
  // The flag pairs each subscription with one removal, so a repeated enable cannot make a handler
  // run twice for one event.
  if (!bot || listening_) return;
  bot->IsDead.AddListener(Bind<&TankMove::DeadStep2>(this));
  for (auto* hit : {&bot->IsHit1, &bot->IsHit2, &bot->IsHit3}) hit->AddListener(Bind<&TankMove::CheckHp>(this));
  listening_ = true;
}

void TankMove::OnDisable() {
  if (!tankUpdate.IsNull()) StopCoroutine(tankUpdate);
  if (bot && listening_) {
    bot->IsDead.RemoveListener(Bind<&TankMove::DeadStep2>(this));
    for (auto* hit : {&bot->IsHit1, &bot->IsHit2, &bot->IsHit3}) hit->RemoveListener(Bind<&TankMove::CheckHp>(this));
  }
  listening_ = false;
}

// Serves death and revival alike, since each part is switched by the value passed in.
void TankMove::DeadStep2(bool deadState) {
  isDead = deadState;
  if (tankTurret) tankTurret->SetEnabled(!deadState);
  if (tankBody) tankBody->SetActive(!deadState);
  if (Step1Obj) Step1Obj->SetActive(false);
  if (Step2Obj) Step2Obj->SetActive(deadState);
  // Stopping an agent that is off the mesh is an error in the engine, hence the test.
  if (deadState && navMesh && navMesh->IsOnNavMesh()) navMesh->SetIsStopped(true);
  if (AtorDead) AtorDead->SetBool("IsDead", deadState);
  // The old loop is stopped first so that two never run together. After a death the new one ends
  // at once on isDead; after a revival it takes up polling.
  if (!tankUpdate.IsNull()) StopCoroutine(tankUpdate);
  tankUpdate = StartCoroutine(TankUpdate());
}

Routine TankMove::TankUpdate() {
  while (!isDead) {
    TankUpdateAction.Publish();
    const bool hasPath = navMesh && navMesh->HasPath();
    // Arrival is the change from having a path to having none between two polls, so it is
    // published once and not on every idle poll.
    if (OldHasPath && !hasPath) OnArriveDestination.Publish();
    OldHasPath = hasPath;
    const auto& points = bot && bot->House ? bot->House->BotDestinations : nullptr;
    if (points && !points->empty() && navMesh && navMesh->Enabled()) {
      // The point is drawn once the tank knows its house; a house with fewer points redraws it.
      if (destinationPosIndex < 0 || destinationPosIndex >= static_cast<int>(points->size()))
        destinationPosIndex = BattleRandom::Source().Range(0, static_cast<int>(points->size()));
      navMesh->SetDestination(VelmorExtensions::ToVector3((*points)[static_cast<size_t>(destinationPosIndex)]));
    }
    if (AtorMoveAndShoot) AtorMoveAndShoot->SetBool("IsMoving", hasPath);
    co_await WaitForSeconds(updateRate);
  }
}

void TankMove::CheckHp() {
  auto stats = bot && bot->state ? bot->state->enemyStats : nullptr;
  // With a full health of 200 the damage object appears at 100 or less. Testing ActiveSelf first
  // makes later hits do nothing.
  if (Step1Obj && !Step1Obj->ActiveSelf() && stats && bot->Health <= 0.5f * static_cast<float>(stats->health))
    Step1Obj->SetActive(true);
}

void TankMove::PlayShootAni() {
  if (AtorMoveAndShoot) AtorMoveAndShoot->SetTrigger("IsFire");
}

// ---- the turret

void TankTurret::OnEnable() {
  // The target must be known before SetErrorAim, which builds the aim point from it.
  target = TUtilities::TargetTrans();
  SetErrorAim();
  if (tankMove && !listening_) {
    tankMove->OnArriveDestination.AddListener(Bind<&TankTurret::OnArriveDestination>(this));
    listening_ = true;
  }
}

void TankTurret::OnDisable() {
  if (tankMove && listening_)
    tankMove->OnArriveDestination.RemoveListener(Bind<&TankTurret::OnArriveDestination>(this));
  listening_ = false;
}

bool TankTurret::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<TankTurret> table{{"SetErrorAim", &TankTurret::SetErrorAim}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// The random offset is divided by the hit count, so aim improves: a range of 6 gives up to 6 m of
// error at a count of 1 and up to 2 m at 3. The aim point is a snapshot; the turret does not
// follow the player between calls.
void TankTurret::SetErrorAim() {
  const float h = BattleRandom::Source().Range(-rangeErrorValueHorizontal, rangeErrorValueHorizontal);
  const float v = BattleRandom::Source().Range(-rangeErrorValueVetical, rangeErrorValueVetical);
  errorTargetPos = {h / hitToTargetTime, 0, v / hitToTargetTime};
  if (target) realTargetPos = target->Position() + errorTargetPos;
}

float TankTurret::RotaToTarget(const Ref<Transform>& Objtrans, Vector3 targetPos) {
  if (!Objtrans) return 0;
  const Vector3 to = targetPos - Objtrans->Position();
  if (to.SqrMagnitude() == 0) return 0;
  const Quaternion look = Quaternion::LookRotation(to);
  Objtrans->SetRotation(Quaternion::RotateTowards(Objtrans->Rotation(), look, rotaSpeed * Time::DeltaTime()));
  // The angle returned is what remains after this frame's step.
  return Quaternion::Angle(Objtrans->Rotation(), look);
}

void TankTurret::Update() {
  if (!tankMove || tankMove->isDead || !TankUpperPart) return;
  distanceToTarget = Vector3::Distance(myTrans->Position(), realTargetPos);
  const Vector3 to = realTargetPos - TankUpperPart->Position();
  const float left =
      to.SqrMagnitude() > 0 ? Quaternion::Angle(TankUpperPart->Rotation(), Quaternion::LookRotation(to)) : 0;
  // Rounding rarely leaves an angle of exactly zero, so tiny remainders are flattened for the test
  // against 0 below.
  rotaAngle = left < kSameRotation ? 0 : left;
  if (distanceToTarget >= distanceRotaTurret) return;
  // Until the turret is fully laid, neither the barrel moves nor the attack timer runs. The timer
  // keeps its value meanwhile, so a new aim point delays the attack without restarting the count.
  if (rotaAngle != 0) {
    RotaToTarget(TankUpperPart, realTargetPos);
    return;
  }
  RotaToTarget(tankGunBarrel, realTargetPos);
  countTimeAttack += Time::DeltaTime();
  if (countTimeAttack >= attackDuration) {
    TankAttack.Publish();
    // The shot's ray is cast 0.5 s after the event, so waiting 1.5 s keeps the aim point still
    // until the shot is out.
    Invoke("SetErrorAim", 1.5f);
    countTimeAttack = 0;
  }
}

// ---- the shell

void TankBullet::SetupBullet(float inPutBulletSpeed, float inPutTimeExplosion) {
  bulletSpeed = inPutBulletSpeed;
  timeExplosion = inPutTimeExplosion;
  if (Body) Body->SetActive(true);
  if (BulletExplosion) BulletExplosion->SetActive(false);
  // A later call with a positive time replaces the fuse already running. The shot first gives 5 s,
  // then the real flight time if its ray hits.
  if (inPutTimeExplosion > 0) {
    if (!ExplosionCorou.IsNull()) StopCoroutine(ExplosionCorou);
    ExplosionCorou = StartCoroutine(OnBulletExplosion());
  }
}

Routine TankBullet::OnBulletExplosion() {
  co_await WaitForSeconds(timeExplosion);
  // Speed drops to 0 so the explosion stays where the shell ended.
  bulletSpeed = 0;
  if (Body) Body->SetActive(false);
  if (BulletExplosion) BulletExplosion->SetActive(true);
}

void TankBullet::Update() {
  GetTransform()->SetPosition(GetTransform()->Position() + GetTransform()->Forward() * bulletSpeed * Time::DeltaTime());
}

void TankBullet::OnDisable() {
  // A shell back in the pool keeps no speed, so it lies still when reused until SetupBullet is
  // called.
  bulletSpeed = 0;
  timeExplosion = 0;
}

// ---- the shot

void TankShoot::Awake() {
  if (!bot) bot = GetComponent<BotNetwork>();
  if (!tankMove) tankMove = GetComponent<TankMove>();
  if (!tankTurret) tankTurret = GetComponent<TankTurret>();
  if (!tankAudioSource) tankAudioSource = GetComponent<AudioSource>();
  target = TUtilities::TargetTrans();
}

void TankShoot::OnEnable() {
  // The player may not have existed yet at Awake, so the lookup is tried again.
  if (!target) target = TUtilities::TargetTrans();
  if (tankTurret && !listening_) {
    tankTurret->TankAttack.AddListener(Bind<&TankShoot::OnShootAction>(this));
    listening_ = true;
  }
}

void TankShoot::OnDisable() {
  if (tankTurret && listening_) tankTurret->TankAttack.RemoveListener(Bind<&TankShoot::OnShootAction>(this));
  listening_ = false;
}

void TankShoot::OnShootAction() {
  // A new attack cancels a shot still in its half-second lead, which then produces neither shell
  // nor damage.
  if (!OnShootCoroutine.IsNull()) StopCoroutine(OnShootCoroutine);
  OnShootCoroutine = StartCoroutine(OnShoot());
}

Routine TankShoot::OnShoot() {
  if (tankMove) tankMove->PlayShootAni();
  co_await WaitForSeconds(0.5f);
  if (Flash) Flash->SetActive(true);
  if (tankAudioSource && ShootClip) tankAudioSource->PlayOneShot(ShootClip);
  if (!shootMuzzle) co_return;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> shell = pool ? pool->PopFromPool(tankBulletSource, false, true) : Ref<GameObject>();
  Ref<TankBullet> flight = shell ? shell->GetComponent<TankBullet>() : Ref<TankBullet>();
  if (shell) shell->GetTransform()->SetPositionAndRotation(shootMuzzle->Position(), shootMuzzle->Rotation());
  if (flight) flight->SetupBullet(bulletSpeed, 5);
  if (Physics::Raycast(shootMuzzle->Position(), shootMuzzle->Forward(), hit, 1000, layerHit)) {
    // The flight time is distance over speed: 120 m at 60 gives 2 s, used both for the shell's
    // fuse and for the damage delay. The speed test avoids a division by zero.
    const float t = bulletSpeed > 0 ? hit.distance / bulletSpeed : 0;
    if (flight) flight->SetupBullet(bulletSpeed, t);
    if (tankTurret) tankTurret->hitToTargetTime += 1;
    // A later hit replaces the damage of a shell still on its way.
    if (!makeDamageCoroutine.IsNull()) StopCoroutine(makeDamageCoroutine);
    makeDamageCoroutine = StartCoroutine(MakeDamage(t));
  }
  if (shell) shell->SetActive(true);
}

Routine TankShoot::MakeDamage(float delayTime) {
  co_await WaitForSeconds(delayTime);
  // The collider is tested after the wait because the object hit can be gone by then. hit is a
  // shared field, which is another reason just one damage coroutine may be pending.
  if (hit.collider) Fire_FireABullet(hit.collider->GetTransform());
}

void TankShoot::Fire_FireABullet(const Ref<Transform>& Target) {
  // A count of 0 still passes; only a negative one blocks the shot. The tank may also have been
  // hidden during the delay, hence the activity test.
  if (!Target || !shootMuzzle || bullets < 0 || !GetGameObject()->ActiveInHierarchy()) return;
  BotShot::HitScanShot(bot, shootMuzzle, Target, layerHit, hit);
  if (bot) bot->Fire.Publish();
}
