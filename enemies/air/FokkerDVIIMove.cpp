/*
 * Flies a biplane through repeated strafing runs and spawns the raid it belongs to. SetState
 * chooses the leg and destination, StateAction flies towards it, and both share currentState and
 * des. A life goes through OnStart and OnGoAttack once, then circles through OnStartAttack,
 * OnOutAttack, OnBeHind and OnWaitAttack. ResetState clears what an earlier life left behind
 * before InitAirPlane places the plane, and the raid's Init must choose the plane's side before
 * that placing.
 */
#include "enemies/air/FokkerDVIIMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VMF_HelperRecords.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- the biplane

void FokkerDVIIMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  ResetState();
}

void FokkerDVIIMove::ResetState() {
  isAttacked = false;
  ShowMuzzle(false);
  moveSpeed = 45;
  tempRotaSpeed = 45;
  oldDistanceGoAttack = 0;
  oldDistanceWaitAttack = 0;
  // Cancels the delayed FaceDestination and StartStrafe calls, which hang on this object. A
  // StartStrafe left from an earlier life would throw the new one straight into an attack.
  Tween::Kill(GetGameObject());
  // A lean still running from an earlier life would roll the fresh body.
  if (leanBody) Tween::Kill(leanBody->GetGameObject());
  GetTransform()->SetLocalRotation(Quaternion::Identity());
  if (leanBody) leanBody->SetLocalRotation(Quaternion::Identity());
  // Back to the left-hand lean on each enabling, because InitAirPlane only writes the value for a
  // plane on the other side.
  rotateAirPlane = 65;
}

void FokkerDVIIMove::CheckInput() {
  TUtilities::CheckInput(muzzle, "...........");
  TUtilities::CheckInput(bulletHitEffect, "...........");
}

void FokkerDVIIMove::ShowMuzzle(bool shown) {
  if (muzzle && muzzle->GetGameObject()->ActiveSelf() != shown) muzzle->GetGameObject()->SetActive(shown);
}

void FokkerDVIIMove::InitAirPlane() {
  if (!isLeftAirPlane) rotateAirPlane = -65;
  currentState = State::OnStart;
  SetDestination(DestinationType::BeginPosition, isLeftAirPlane);
  myTrans->SetPosition(des.destination);
  // The plane now sits exactly on its destination, so there is no direction to face yet. By the
  // time the call runs, SetState can have moved the destination on to the attack point.
  Tween::DelayedCall(GetGameObject(), 0.1f, Delegate<void()>(Bind<&FokkerDVIIMove::FaceDestination>(this)));
}

void FokkerDVIIMove::FaceDestination() {
  if (myTrans) myTrans->LookAt(des.destination);
}

// The side flag is passed to MovePoint negated. TurretPosition ignores it, so the true given with
// that type has no meaning.
void FokkerDVIIMove::SetDestination(DestinationType destinationType, bool isLeft) {
  Vector3 point;
  switch (destinationType) {
    case DestinationType::BehindPosition:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::WaitAttackPosition:
      point = MovePoint(AirPlanePosType::StartLoopPos, !isLeft);
      break;
    case DestinationType::StartAttackPosition:
      point = MovePoint(AirPlanePosType::StartAttackPos, !isLeft);
      break;
    case DestinationType::SupportOutPosition:
      point = MovePoint(AirPlanePosType::SupportOutPos, !isLeft);
      break;
    case DestinationType::TurretPosition:
      point = target ? target->Position() : Vector3::Zero();
      break;
    case DestinationType::BeginPosition:
      point = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
  }
  des.destination = point;
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// Recomputes the turn rate on every tenth call only; SetDestination sets it at once for a new
// point. A result of 80 or more is dropped and the old rate kept: 62.4 + 15 gives 77, while 70 +
// 15 changes nothing.
void FokkerDVIIMove::SetTempRotaSpeed(float campAngle, float addSpeed) {
  if (++countFrame < 10) return;
  countFrame = 0;
  const float r = TUtilities::GetRotaSpeed(myTrans, des.destination, tempMoveSpeed, campAngle) + addSpeed;
  if (r < 80) tempRotaSpeed = static_cast<float>(TruncToInt32(r));
}

void FokkerDVIIMove::StartStrafe() {
  isAttacked = false;
  currentState = State::OnStartAttack;
}

void FokkerDVIIMove::SetState() {
  if (!myTrans || currentState == State::OnDead) return;
  const Vector3 here = myTrans->Position();
  const float d = Vector3::Distance(here, des.destination);
  switch (currentState) {
    case State::OnStart:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnGoAttack;
        SetDestination(DestinationType::StartAttackPosition, isLeftAirPlane);
      }
      break;
    case State::OnGoAttack:
      SetTempRotaSpeed(120, 15);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::TurretPosition, true);
        // The turn onto the gun position takes a second before the dive counts as begun.
        Tween::DelayedCall(GetGameObject(), 1, Delegate<void()>(Bind<&FokkerDVIIMove::StartStrafe>(this)));
      }
      break;
    case State::OnStartAttack:
      SetTempRotaSpeed(90, 10);
      if (!isAttacked) {
        // Set before the routine starts, so the following steps of the same run do not fire a
        // second burst.
        isAttacked = true;
        StartCoroutine(AttackMachineGun());
      }
      // The routine never hides the muzzle flash itself; it goes out here, when the run breaks off
      // 45 units from the gun position.
      if (d < 45) {
        ShowMuzzle(false);
        isAttacked = false;
        currentState = State::OnOutAttack;
        SetDestination(DestinationType::BehindPosition, isLeftAirPlane);
      }
      break;
    case State::OnOutAttack:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnBeHind;
        SetDestination(DestinationType::WaitAttackPosition, isLeftAirPlane);
      }
      break;
    case State::OnBeHind:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        currentState = State::OnWaitAttack;
        SetDestination(DestinationType::TurretPosition, true);
      }
      break;
    case State::OnWaitAttack:
      SetTempRotaSpeed(120, 30);
      // The destination is already the gun position, so only the state changes. A run begun this
      // way lasts from 100 units down to 45.
      if (d < 100) {
        isAttacked = false;
        currentState = State::OnStartAttack;
      }
      break;
    case State::OnDead:
      break;
  }
}

void FokkerDVIIMove::Lean(float seconds) {
  if (leanBody)
    Tween::RotateLocal(leanBody->GetGameObject(), Vector3(0, 0, static_cast<float>(rotateAirPlane)), seconds);
}

void FokkerDVIIMove::StateAction() {
  if (!myTrans || currentState == State::OnDead) return;
  const float d = Vector3::Distance(myTrans->Position(), des.destination);
  switch (currentState) {
    case State::OnGoAttack:
      // Fires on the step that crosses the mark: an old distance of 121 and a new one of 119 start
      // the lean, 119 and 117 do not. The stored distance starts a life at 0, so a first step
      // already inside 120 starts no lean.
      if (d <= 120 && oldDistanceGoAttack > 120) Lean(7);
      break;
    case State::OnOutAttack:
      if (leanBody) TUtilities::TiltBodyOnMoveZ(myTrans, leanBody, des.destination, 0.1f, 25);
      break;
    case State::OnBeHind:
      if (d <= 30 && oldDistanceWaitAttack > 30) Lean(4);
      if (leanBody) TUtilities::TiltBodyOnMoveZ(myTrans, leanBody, des.destination, 0.5f, 25);
      break;
    default:
      break;
  }
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  // d was measured before the move, and each distance is stored only on its own leg, so the next
  // step compares two positions in a row.
  if (currentState == State::OnGoAttack) oldDistanceGoAttack = d;
  if (currentState == State::OnBeHind) oldDistanceWaitAttack = d;
}

Routine FokkerDVIIMove::AttackMachineGun() {
  if (IsBotDead()) co_return;
  ShowMuzzle(true);
  // The burst's impact shows 3 units in front of the player towards the plane, 1 unit low.
  if (target && myTrans)
    bulletHit.point = TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0);
  ShowImpact(bulletHitEffect, bulletHit.point);
  co_await WaitForSeconds(0.75f);
  // The damage comes 0.75 s after the flash and impact, and a plane that dies in between deals
  // none.
  if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
}

void FokkerDVIIMove::OnDead(bool byGun) {
  if (!byGun) currentState = State::OnDead;
  if (fokkerEffect) fokkerEffect->HeliExplosion();
}

void FokkerDVIIEffect::botDieByGun() {
  if (fokkerDVIIMove) fokkerDVIIMove->OnDead(true);
}

void FokkerDVIIEffect::botDieByRocket() {
  if (fokkerDVIIMove) fokkerDVIIMove->OnDead(false);
}

// ---- the raid

void FokkerDVII_Group::OnEnable() { StartCoroutine(Init()); }

Routine FokkerDVII_Group::Init() {
  co_await WaitForSeconds(0.1f);
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes()) {
    // Works on a copy, so changes to this raid's attributes stay out of the enemy stats they came
    // from.
    carryAttributes = VMF_Helper::Clone(botNet->state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  const int n = listBotID ? static_cast<int>(listBotID->size()) : 0;
  if (n == 0) {
    HidePlaceholder();
    co_return;
  }
  Ref<BotManager> manager = BotManager::Instance();
  listFokker.assign(static_cast<size_t>(n), Ref<FokkerDVIIMove>());
  // The last ID is kept for the bomber. Five IDs give four biplanes and leave the fifth slot of
  // listFokker empty; a single ID gives a bomber alone.
  for (int i = 0; i + 1 < n; ++i) {
    // The spawn point is only a place out of the way, since InitAirPlane moves the plane to its
    // begin position.
    Ref<BotNetwork> bot = manager ? manager->SpawnBot((*listBotID)[static_cast<size_t>(i)], {1000, -1000, 1000},
                                                      BotManager::SpawnType::None, Ref<Transform>())
                                  : Ref<BotNetwork>();
    Ref<FokkerDVIIMove> plane = bot ? bot->GetComponent<FokkerDVIIMove>() : Ref<FokkerDVIIMove>();
    listFokker[static_cast<size_t>(i)] = plane;
    if (!plane) continue;
    // Set before the plane's own set-up 0.1 s after its enabling puts it on its side.
    plane->isLeftAirPlane = isLeft;
    // The side changes only after a plane was really obtained, so a failed spawn does not put two
    // neighbours on the same side.
    isLeft = !isLeft;
  }
  Ref<BotNetwork> bomber =
      manager ? manager->SpawnBot(listBotID->back(), {550, 300, 56.4f}, BotManager::SpawnType::None, Ref<Transform>())
              : Ref<BotNetwork>();
  listStuka = bomber ? bomber->GetComponent<AirPlaneMoveBase>() : Ref<AirPlaneMoveBase>();
  // With the raid spawned, its own bot is used up. Lowering Health to 10 first makes the hit
  // independent of the health it had.
  if (botNet && !botNet->Dead) {
    botNet->Health = 10;
    botNet->BotTakeDamage(true, 1, 100, false);
  }
}

// The way out for an empty raid: the bot is hidden through the manager instead of taking damage,
// and one that is already dead is left alone.
void FokkerDVII_Group::HidePlaceholder() {
  if (!botNet || botNet->Dead) return;
  if (Ref<BotManager> manager = BotManager::Instance()) manager->HideBot(botNet, false, 0);
}
