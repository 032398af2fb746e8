/*
 * Runs one aim-and-fire sequence at a time as a chain of coroutines, tween callbacks and the nav
 * mesh's turn-done event. SetTarget either just waits and shoots, or goes through body turn, yaw,
 * pitch and a front-arc check first. isRotaion and isAttack mark the turret as busy, and Shoot
 * clears both. isTurnBack calls a sequence off, but only at the steps that test it.
 */
#include "battle/enemy/EnemyTurret.h"

#include <cmath>

#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"

using VelmorFW::EventDriven::Bind;

namespace {
// The angle about the up axis (degrees, -180..180) of a point in a frame, from atan2(x, z).
float Heading(Vector3 local) {
  float a = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
  // A point straight behind gives 180 and is returned as 0, the same as one straight ahead; x 1
  // and z 1 give 45.
  return std::abs(a) >= 180 ? 0 : a;
}
}  // namespace

void EnemyTurret::Awake() {
  if (!turretAttribute) turretAttribute = New<TurretAttribute>(2.0f, 2.0f, 2.0f, 2.0f, 0.0f, 1.0f, 0.0f);
  if (!enemyShooter) enemyShooter = GetComponent<EnemyShooter>();
  if (!enemyNavMesh) enemyNavMesh = GetComponent<EnemyNavMesh>();
  if (!botnet) botnet = GetComponent<BotNetwork>();
  if (enemyNavMesh) enemyNavMesh->SocketO_TurnDone.AddListener(Bind<&EnemyTurret::OnTurnDone>(this));
}

void EnemyTurret::OnDestroy() {
  if (enemyNavMesh) enemyNavMesh->SocketO_TurnDone.RemoveListener(Bind<&EnemyTurret::OnTurnDone>(this));
}

void EnemyTurret::OnDisable() {
  // SetTarget refuses while isRotaion or isAttack is set, so a sequence cut short must not leave
  // them behind for the next enable.
  isRotaion = false;
  isTurnBack = false;
  isAttack = false;
}

void EnemyTurret::Init(const Ref<TurretAttribute>& attribute) {
  if (attribute) turretAttribute = attribute;
}

void EnemyTurret::SetTarget(const Ref<Transform>& newTarget) {
  // A target that comes during a sequence is dropped, not queued; the one being aimed at stays.
  if (!newTarget || isRotaion || isAttack || !enemyShooter || enemyShooter->bullets < 1) return;
  isRotaion = true;
  isTurnBack = false;
  target = newTarget;
  if (enemyShooter->IsFire) {
    // firstAttack is used up by one target: that one is aimed, while later ones only wait in
    // AttackDelay and leave the mount as it is.
    if (firstAttack)
      TurnAround();
    else
      StartCoroutine(AttackDelay());
    firstAttack = false;
  } else {
    // Not in its firing phase: the attack is given up until the sequence is reset.
    enemyShooter->bullets = 0;
  }
}

void EnemyTurret::FireToTarget() {
  isRotaion = true;
  isTurnBack = false;
  SetYawSegment();
}

void EnemyTurret::TurnBack() {
  // Moves nothing itself: the yaw steps and the start of AttackDelay see the flag and stop. A shot
  // already waiting in FireDelay still goes off.
  isRotaion = false;
  isTurnBack = true;
}

void EnemyTurret::ResetState() {
  if (enemyNavMesh) enemyNavMesh->ResetState();
}

float EnemyTurret::AngleToTarget() const {
  Ref<Transform> me = GetTransform();
  return Vector3::Angle(me->Forward(), target->Position() - me->Position());
}

void EnemyTurret::TurnAround() {
  // The angle has no sign: at 40 degrees to either side the body turns first and OnTurnDone
  // resumes at the yaw step, while at exactly 35 the yaw starts at once.
  if (target && enemyNavMesh && AngleToTarget() > kBodyTurnAngle) {
    enemyNavMesh->CreatePoints(target->Position(), false);
    return;
  }
  SetYawSegment();
}

void EnemyTurret::SetYawSegment() {
  if (isTurnBack) {
    isRotaion = false;
    return;
  }
  if (!yawSegment || !target) {
    StartCoroutine(FireDelay());
    return;
  }
  Ref<Transform> me = GetTransform();
  float angle = Heading(me->InverseTransformPoint(target->Position()));
  Quaternion goal = me->Rotation() * Quaternion::Euler(0, angle, 0);
  Vector3 now = yawSegment->EulerAngles();
  float goalY = goal.EulerAngles().y;
  // DeltaAngle takes the short way round, so 359 and 1 differ by 2 and still swing. Under 1 degree
  // both swing and pitch are skipped and the shot is timed directly.
  if (std::abs(Mathf::DeltaAngle(now.y, goalY)) >= 1) {
    Ref<EnemyTurret> self = GetComponent<EnemyTurret>();
    yawTweenId = Tween::Rotate(yawSegment->GetGameObject(), {now.x, goalY + static_cast<float>(offsetY), now.z},
                               turretAttribute->YawTimeToward)
                     .SetEase(easeType)
                     .OnComplete([self] {
                       if (self) self->OnYawSegmentComplete();
                     })
                     .Id();
    return;
  }
  if (!isAttack) StartCoroutine(FireDelay());
}

void EnemyTurret::OnYawSegmentComplete() {
  // OnDisable does not stop the tweens, so one can end on a disabled turret; the sequence then
  // stops here.
  if (IsActiveAndEnabled()) StartCoroutine(PitchWait());
}

Routine EnemyTurret::PitchWait() {
  co_await WaitForSeconds(turretAttribute->DelayPitchTimeToward);
  YawSegmentComplete();
}

void EnemyTurret::YawSegmentComplete() {
  if (isTurnBack) {
    isRotaion = false;
    return;
  }
  if (pitchSegment && target) {
    Vector3 local = pitchSegment->InverseTransformPoint(target->Position());
    // Height takes the place of x in Heading and the sign is flipped: local y 1 and z 1 give a
    // pitch of -45.
    float pitch = -Heading(Vector3{local.y, 0, local.z});
    Quaternion goal = pitchSegment->Rotation() * Quaternion::Euler(pitch, 0, 0);
    Vector3 now = pitchSegment->EulerAngles();
    Ref<EnemyTurret> self = GetComponent<EnemyTurret>();
    pitchTweenId = Tween::Rotate(pitchSegment->GetGameObject(), {goal.EulerAngles().x, now.y, now.z},
                                 turretAttribute->PitchTimeToward)
                       .SetEase(easeType)
                       .OnComplete([self] {
                         if (self) self->SetPitchSegmentComplete();
                       })
                       .Id();
  }
  if (gunZ && target) {
    Vector3 toward = (target->Position() - gunZ->Position()).Normalized();
    Vector3 axis = gunFollow == FollowType::Right ? gunZ->Right()
                   : gunFollow == FollowType::Up  ? gunZ->Up()
                                                  : gunZ->Forward();
    gunZ->SetRotation(Quaternion::FromToRotation(axis, toward) * gunZ->Rotation());
    SetPitchSegmentComplete();
  }
}

void EnemyTurret::SetPitchSegmentComplete() {
  if (IsActiveAndEnabled()) StartCoroutine(FrontArcCheck());
}

Routine EnemyTurret::FrontArcCheck() {
  co_await WaitForNextFrame();
  // The angle is measured from the body's heading, so swinging the mount does not bring a target
  // into the arc.
  if (target && AngleToTarget() <= kFrontArc)
    StartCoroutine(FireDelay());
  else
    ResetState();
}

Routine EnemyTurret::AttackDelay() {
  isAttack = true;
  if (isTurnBack) {
    isAttack = false;
    isRotaion = false;
    co_return;
  }
  // A DelayAttack of 0 counts as unset and becomes 0.5 s; for kSlowGunnerType that makes 3.5 s and
  // a frame.
  float delay = turretAttribute && turretAttribute->DelayAttack != 0 ? turretAttribute->DelayAttack : 0.5f;
  co_await WaitForSeconds(delay);
  Ref<BotNetwork::EnemyStats> kind = botnet ? botnet->Kind() : Ref<BotNetwork::EnemyStats>();
  if (kind && kind->Type == kSlowGunnerType) co_await WaitForSeconds(3);
  co_await WaitForNextFrame();
  Shoot();
}

Routine EnemyTurret::FireDelay() {
  isAttack = true;
  float delay = turretAttribute && turretAttribute->DelayTime != 0 ? turretAttribute->DelayTime : 0.5f;
  co_await WaitForSeconds(delay);
  co_await WaitForNextFrame();
  Shoot();
}

void EnemyTurret::Shoot() {
  isRotaion = false;
  isAttack = false;
  if (enemyShooter) enemyShooter->Fire_Case(target, true);
}
