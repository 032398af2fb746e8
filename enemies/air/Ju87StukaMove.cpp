/*
 * Runs the bomber as a state machine in two halves: SetState checks how far des.destination still
 * is and picks the next state and waypoint, while StateAction moves and turns the bomber toward
 * that waypoint. Both share currentState and des, so a state change without SetDestination leaves
 * the bomber steering for the old point, as between plunge and drop. A loop runs OnStartFlying,
 * OnPlunge, OnDropBigBomb, OnFlyUp, OnLean, which is not the enum's numeric order. Bombs and gun
 * bursts are coroutines; rolls are tweens on leanBody, which turn the body and not the flight
 * path.
 */
#include "enemies/air/Ju87StukaMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/CarriedLoad.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Show(const Ref<GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}
}  // namespace

// ---- life cycle

void Ju87StukaMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  ResetState();
}

// The parachute counters are left out here: SetState sets them on leaving OnFlyUp, just before
// OnLean, the one state whose timer reads them.
void Ju87StukaMove::ResetState() {
  isLeftFlying = true;
  Show(bigBombObj, true);
  Show(trailSmoke, false);
  if (stukaSiren) stukaSiren->Stop();
  SetTrails(0);
  canDodgeRocket = false;
  flyingTimes = 1;
  isAttackedAndRotate = false;
  // A pooled bomber must not carry its last life's dive into the first frames of this one: the
  // flight starts over at its begin point 0.1 s later anyway.
  currentState = State::OnBegin;
}

void Ju87StukaMove::CheckInput() {
  AirPlaneMoveBase::CheckInput();
  CarriedLoad::Load(botNet, carryAttribute, listParachuteBomb);
}

void Ju87StukaMove::InitAirPlane() {
  currentState = State::OnBegin;
  SetDestination(DestinationType::BeginPosion, true);
  if (myTrans) myTrans->SetPosition(des.destination);
  // The bomber now stands on the begin point itself, so there is no direction to face yet.
  // FaceDestination reads des.destination when it fires, by which time SetState may already have
  // moved it on to the loop start.
  if (myTrans) Tween::DelayedCall(GetGameObject(), 0.1f, Delegate<void()>(Bind<&Ju87StukaMove::FaceDestination>(this)));
}

void Ju87StukaMove::FaceDestination() {
  if (myTrans) myTrans->LookAt(des.destination);
}

// ---- waypoints

void Ju87StukaMove::SetDestination(DestinationType destinationType, bool isLeft) {
  if (!myTrans) return;
  // The bomber's own position is the fallback. Without a target the plunge therefore starts within
  // its 50 units, goes straight on to the drop, and DropBigBomb quits for want of a target.
  Vector3 point = myTrans->Position();
  switch (destinationType) {
    case DestinationType::BeginPosion:
      point = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
    case DestinationType::StartLoopPosition:
      point = MovePoint(AirPlanePosType::StartLoopPos, !isLeft);
      break;
    case DestinationType::DropBigBombPosition:
      point = MovePoint(AirPlanePosType::StartAttackPos, !isLeft);
      break;
    case DestinationType::FlyUpPosition:
      point = MovePoint(AirPlanePosType::SupportOutPos, !isLeft);
      break;
    case DestinationType::LeanPosition:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::TurretPosition:
      if (target) point = target->Position();
      break;
    case DestinationType::DivePosition:
      point = GroundAlongDive(myTrans, diveDirOnDead, groundMask, divePos);
      break;
  }
  des.destination = point;
  tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// ---- decisions

void Ju87StukaMove::SetState() {
  if (!myTrans) return;
  const Vector3 here = myTrans->Position();
  const float d = Vector3::Distance(here, des.destination);
  switch (currentState) {
    case State::OnBegin:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnStartFlying;
        SetDestination(DestinationType::StartLoopPosition, true);
      }
      break;
    case State::OnStartFlying:
      SetTempRotaSpeed(90, 10);
      // One wail from the start of the approach to the turn: a sounding siren is not restarted.
      if (stukaSiren && !stukaSiren->IsPlaying()) stukaSiren->Play();
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnPlunge;
        SetDestination(DestinationType::TurretPosition, true);
        // Cleared on entry, so a roll that was killed halfway, before EndRoll, cannot block the
        // first roll of this plunge.
        isAttackedAndRotate = false;
      }
      break;
    case State::OnPlunge:
      SetTempRotaSpeed(90, 10);
      Show(trailSmoke, true);
      // The trail grows by 0.01 s per call, not per second: 80 calls take it from 0 to the cap of
      // 0.8. The climb takes off 0.02 per call, so 40 calls empty it again.
      SetTrails(std::min((smokeLeft ? smokeLeft->Time() : 0) + 0.01f, 0.8f));
      // EndRoll clears the flag, so a plunge that outlasts one roll starts another, with another
      // burst.
      if (flyingTimes > 1 && !isAttackedAndRotate) {
        isAttackedAndRotate = true;
        RotateFlying(des.destination);
      }
      // The waypoint was taken when the plunge began and is not renewed here, so the 50 units are
      // measured to where the player stood then.
      if (d <= 50) currentState = State::OnDropBigBomb;
      break;
    case State::OnDropBigBomb:
      SetTempRotaSpeed(90, 10);
      if (muzzle && muzzle->ActiveSelf()) muzzle->SetActive(false);
      StartCoroutine(DropBigBomb());
      currentState = State::OnFlyUp;
      SetDestination(DestinationType::FlyUpPosition, true);
      break;
    case State::OnFlyUp:
      SetTempRotaSpeed(90, 5);
      SetTrails((smokeRight ? smokeRight->Time() : 0) - 0.02f);
      if (des.ReachDestination(here, 2, 60)) {
        // From -7 the timer needs 8 s of leaning to reach 1, which holds the first parachute bomb
        // back until the turn is well under way.
        countTimeDropBomb = -7;
        countParaBomb = 0;
        isDropParachuteBomb = false;
        currentState = State::OnLean;
        SetDestination(DestinationType::LeanPosition, isLeftFlying);
      }
      break;
    case State::OnLean:
      SetTempRotaSpeed(120, 20);
      if (stukaSiren) stukaSiren->Stop();
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnStartFlying;
        SetDestination(DestinationType::StartLoopPosition, true);
        flyingTimes += 1;
        isLeftFlying = !isLeftFlying;
      }
      break;
    case State::OnDive:
    case State::OnDead:
      break;
  }
}

// ---- motion

void Ju87StukaMove::StateAction() {
  if (!myTrans || currentState == State::OnDead) return;
  const float dt = Time::DeltaTime();
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : Ref<BotNetwork::EnemyStats>();
  // Runs every frame for the flying states, so the dodge permission and the damage scale follow a
  // state change without SetState having to touch them.
  auto guard = [&](bool canDodge, float bodyScale, bool bank) {
    canDodgeRocket = canDodge;
    if (stats) stats->BodyScaleDamage = bodyScale;
    if (bank && leanBody) TUtilities::TiltBodyOnMoveZ(myTrans, leanBody, des.destination, 0.5f, 80);
  };
  switch (currentState) {
    case State::OnBegin:
      guard(true, 0.2f, false);
      rotaSpeed = 40;
      break;
    case State::OnStartFlying:
      guard(true, 0.2f, true);
      break;
    case State::OnPlunge:
    case State::OnDropBigBomb:
      guard(false, 1, false);
      break;
    case State::OnFlyUp:
      guard(false, 1, true);
      break;
    case State::OnLean:
      guard(true, 0.2f, true);
      ParachuteBombTimer();
      break;
    case State::OnDive:
      RotaBodyOnDive();
      GroundTest();
      break;
    case State::OnDead:
      break;
  }
}

void Ju87StukaMove::GroundTest() {
  const Vector3 p = myTrans->Position();
  // The two offsets are added in world axes: the capsule lies 1.5 above the bomber's position and
  // runs from 4 ahead to 5.5 behind along world z, whatever the heading.
  if (!Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) && !DiveOverdue()) return;
  // Set before the explosion, because StateAction returns at once in OnDead and so the ground test
  // cannot fire a second time.
  currentState = State::OnDead;
  if (ju87StukaEffect) ju87StukaEffect->HeliExplosion();
}

void Ju87StukaMove::ParachuteBombTimer() {
  countTimeDropBomb += Time::DeltaTime();
  if (countTimeDropBomb < 1) return;
  // From the second loop on the timer restarts at 0, giving one bomb a second until the lean ends.
  // In the first loop it is not set back, so drops start on successive frames until three are
  // counted.
  if (flyingTimes >= 2) {
    countTimeDropBomb = 0;
    StartCoroutine(DropParachuteBomb());
    return;
  }
  if (isDropParachuteBomb) return;
  StartCoroutine(DropParachuteBomb());
  if (countParaBomb >= 3) isDropParachuteBomb = true;
}

void Ju87StukaMove::SetTrails(float seconds) {
  // A trail is never shorter than nothing, however long the climb.
  const float t = std::max(seconds, 0.0f);
  if (smokeLeft) smokeLeft->SetTime(t);
  if (smokeRight) smokeRight->SetTime(t);
}

// ---- tasks

Routine Ju87StukaMove::DropParachuteBomb() {
  if (IsBotDead()) co_return;
  // Counted even when the list is empty, so a bomber without a load still reaches the limit of
  // three and stops trying.
  countParaBomb += 1;
  if (!listParachuteBomb->empty())
    CarriedLoad::Drop(listParachuteBomb->front(),
                      dropBombPosition ? dropBombPosition->Position() : myTrans->Position());
  co_await WaitForSeconds(1);
}

Routine Ju87StukaMove::DropBigBomb() {
  if (IsBotDead() || !bigBombObj || !target) co_return;
  const Vector3 from = bigBombObj->GetTransform()->Position();
  const Vector3 toPlayer = target->Position() - from;
  // Kind 40 lies past the rocket kinds: the bomb flies as a plain rocket homing on the player.
  TUtilities::SpwamRocket(bigBombSc, target, botNet, from, false, Quaternion::LookRotation(toPlayer), false, true, 40,
                          60, -1, 1);
  // Only the carried model is hidden, until ResetState shows it again. Later loops still launch
  // from its position, since the launch does not ask whether it is active.
  bigBombObj->SetActive(false);
}

// The damage falls 2.5 s after the start (1.75 + 0.75), and a bomber that has died by then does
// none. The muzzle stays on until SetState reaches OnDropBigBomb.
Routine Ju87StukaMove::AttackMachineGun() {
  if (IsBotDead()) co_return;
  co_await WaitForSeconds(1.75f);
  if (muzzle && !muzzle->ActiveSelf()) muzzle->SetActive(true);
  if (target && myTrans)
    bulletHit.point = TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> impact = pool && bulletHitEffect ? pool->PopFromPool(bulletHitEffect) : Ref<GameObject>())
    impact->GetTransform()->SetPosition(bulletHit.point);
  co_await WaitForSeconds(0.75f);
  if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

// ---- rolls

void Ju87StukaMove::SetLeanRoll(float roll) {
  if (leanBody) leanBody->SetLocalEulerAngles({0, 0, roll});
}

void Ju87StukaMove::EndRoll() {
  if (leanBody) leanBody->SetLocalRotation(Quaternion::Identity());
  isAttackedAndRotate = false;
}

void Ju87StukaMove::EndDodgeRoll() {
  if (leanBody) leanBody->SetLocalRotation(Quaternion::Identity());
}

void Ju87StukaMove::RotateFlying(Vector3 checkPosition) {
  // Used below as the roll's duration in seconds, despite its name: a moveSpeed of 40 gives 4.5 s,
  // 60 gives 3 s. moveSpeed must not be 0.
  rotaSpeed = 40 / moveSpeed * 4.5f;
  StartCoroutine(AttackMachineGun());
  if (!leanBody) return;
  const float from = TUtilities::ConvertAngle180(leanBody->LocalEulerAngles().z);
  // The side of the body on which the point lies sets the direction. Both ends are whole turns, so
  // the roll finishes level: from 0 it is two full turns, from 30 to 720 it is 690 degrees.
  const float to = leanBody->InverseTransformPoint(checkPosition).x <= 0 ? 720.0f : -720.0f;
  Tween::Value(leanBody->GetGameObject(), from, to, rotaSpeed,
               Delegate<void(float)>(Bind<&Ju87StukaMove::SetLeanRoll>(this)))
      .SetEase(Ease::InOutQuad)
      .OnComplete(Delegate<void()>(Bind<&Ju87StukaMove::EndRoll>(this)));
}

void Ju87StukaMove::JustDodgeRocket() {
  if (!canDodgeRocket) return;
  // Two tweens must not write the same roll angle, so a running roll is dropped and the new one
  // starts from the angle reached.
  if (leanBody) Tween::Kill(leanBody->GetGameObject());
  if (Ref<Transform> aim = botNet ? botNet->legal : Ref<Transform>()) {
    aim->SetLocalPosition({0, -1000, 0});
    // Drops the timer of an earlier dodge, which would otherwise bring the aim point back before
    // this dodge's 3 s are over.
    Tween::Kill(aim->GetGameObject());
    Tween::DelayedCall(aim->GetGameObject(), 3, Delegate<void()>(Bind<&Ju87StukaMove::ResetAimPoint>(this)));
  }
  if (!leanBody) return;
  const float from = TUtilities::ConvertAngle180(leanBody->LocalEulerAngles().z);
  Tween::Value(leanBody->GetGameObject(), from, 360, 3, Delegate<void(float)>(Bind<&Ju87StukaMove::SetLeanRoll>(this)))
      .SetEase(Ease::InOutQuad)
      .OnComplete(Delegate<void()>(Bind<&Ju87StukaMove::EndDodgeRoll>(this)));
}

void Ju87StukaMove::ResetAimPoint() {
  if (botNet && botNet->legal) botNet->legal->SetLocalPosition(Vector3::Zero());
}

void Ju87StukaMove::DeadByGun() {
  // An unfinished roll would go on writing leanBody's angles during the dive.
  if (leanBody) Tween::Kill(leanBody->GetGameObject());
  if (myTrans) myTrans->SetParent(Ref<Transform>(), true);
  currentState = State::OnDive;
  // Replaces the loop's waypoint with the ground point, because StateAction keeps flying toward
  // des.destination in OnDive and SetState no longer changes it.
  SetDestination(DestinationType::DivePosition, true);
  BeginDive();
}

// ---- effect

void Ju87StukaEffect::InitiBot() {
  for (const Ref<GameObject>& step : deadSteps)
    TUtilities::CheckInput(step, "Ju87StukaEffect: a death step is not set");
}

void Ju87StukaEffect::botDieByGun() {
  if (ju87StukaMove) ju87StukaMove->DeadByGun();
}

void Ju87StukaEffect::botDieByRocket() { HeliExplosion(myTrans ? myTrans->Position() : Vector3::Zero()); }
