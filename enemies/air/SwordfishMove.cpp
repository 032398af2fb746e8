#include "enemies/air/SwordfishMove.h"

#include <algorithm>

#include "battle/flow/BotRandom.h"
#include "battle/projectile/RocketMove.h"
#include "battle/support/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace {
// The homing torpedo: the bot's own weapon, 40 units a second, never exploding by time.
constexpr int32_t kTorpedoKind = 1;
constexpr float kTorpedoSpeed = 40;
// A member of the scripted formation rolls this share of the way on every call.
constexpr float kFormationRollFactor = 0.008f;
constexpr float kFormationRollLimit = 30;
}  // namespace

// ---- life

void TorpedoBomberMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  attackOnCurrentTurn = false;
}

void TorpedoBomberMove::CheckInput() {
  TUtilities::CheckInput(muzzle, "muzzle");
  TUtilities::CheckInput(bombSource, "bombSource");
  TUtilities::CheckInput(bulletHitEffect, "bulletHitEffect");
  TUtilities::CheckInput(swordfishEffectSc, GetGameObject(), "TorpedoBomberEffect");
}

void TorpedoBomberMove::InitAirPlane() {
  if (isGroupAirPlane) return;
  currentState = state::ToBeginPos;
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  if (myTrans) myTrans->LookAt(des.destination);
}

void TorpedoBomberMove::SetDestination(DestinationType type, bool isLeft) {
  if (!myTrans) return;
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  Vector3 point;
  switch (type) {
    case DestinationType::LeftRightPos:
      point = MovePoint(AirPlanePosType::LeftRightPos, !isLeft);
      break;
    case DestinationType::Behind:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::BehindAfterAttack:
      point = MovePoint(AirPlanePosType::BehindAfterAttackPos, !isLeft);
      break;
    case DestinationType::GunAttackPos:
      point = MovePoint(AirPlanePosType::GunAttackPos, !isLeft);
      break;
    case DestinationType::BombAttackPos:
      point = player + Vector3(0, attackBombHight, 0);
      break;
    case DestinationType::TargetPos:
      point = player + Vector3(0, GunAimHeight(), 0);
      break;
    case DestinationType::DivePos:
      point = GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos);
      break;
  }
  des.destination = point;
  tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// ---- the decision step

void TorpedoBomberMove::SetState() {
  SetTempRotaSpeed(90, 10);
  if (!myTrans || currentState >= state::OnDive) return;
  const Vector3 here = myTrans->Position();
  switch (currentState) {
    case state::ToBeginPos:
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::Behind, IsRightOfPlayer());
        currentState = state::ToBehindMountain;
      }
      break;
    case state::ToBehindMountain:
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
        currentState = state::AroundPos;
      }
      break;
    case state::AroundPos:
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::GunAttackPos, IsRightOfPlayer());
        currentState = state::ToGunAttackPos;
      }
      break;
    case state::ToGunAttackPos:
      if (des.ReachDestination(here, 2, 60)) {
        if (!DrawsTorpedoRuns() || BotRandom().Range(0.0f, 1.0f) <= GetAttackTypePecent(0)) {
          SetDestination(DestinationType::TargetPos, true);
          currentState = state::ToTarget;
        } else {
          SetDestination(DestinationType::BombAttackPos, true);
          currentState = state::ToDropBomb;
          SetDoorDropBomb(true);
        }
      }
      break;
    case state::ToTarget:
      distance = Vector3::Distance(here, des.destination);
      if (distance < disStartGunAttack && !attackOnCurrentTurn) OpenFire();
      if (des.ReachDestination(here, disStartGunAttack - 30, 60)) {
        SetDestination(DestinationType::BehindAfterAttack, !IsRightOfPlayer());
        currentState = state::ToBehindAfterAttack;
        attackOnCurrentTurn = false;
      }
      break;
    case state::ToDropBomb:
      distance = Vector3::Distance(here, des.destination);
      if (distance < dropBombDis && !attackOnCurrentTurn) {
        attackOnCurrentTurn = true;
        LaunchTorpedo();
        ShowLoadedTorpedo(false);
        SetDoorDropBomb(false);
      }
      if (des.ReachDestination(here, dropBombDis - 30, 60)) {
        attackOnCurrentTurn = false;
        SetDestination(DestinationType::BehindAfterAttack, IsRightOfPlayer());
        currentState = state::ToBehindAfterAttack;
      }
      break;
    case state::ToBehindAfterAttack:
      if (des.ReachDestination(here, 2, 60)) {
        ShowLoadedTorpedo(true);
        SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
        currentState = state::AroundPos;
      }
      break;
    case state::OnDive:
    case state::OnDead:
    case state::OnGroup:
      break;
  }
}

// ---- the motion step

void TorpedoBomberMove::StateAction() {
  if (!myTrans || currentState == state::OnDead || currentState == state::OnGroup) return;
  const float dt = Time::DeltaTime();
  if (currentState == state::OnDive) {
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
    TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed, Vector3::Up());
    RotaBodyOnDive();
    const Vector3 p = myTrans->Position();
    // A dive that never meets the ground ends after the base's dive time limit all the same.
    if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
      currentState = state::OnDead;
      if (swordfishEffectSc) swordfishEffectSc->HeliExplosion();
    }
    return;
  }
  if (rotaBody) {
    auto bank = [&](float rate, float limit) {
      TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, rate, limit);
    };
    auto pitch = [&](float rate, float endSpeed) {
      TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, endSpeed, 1, rate, 15);
    };
    switch (currentState) {
      case state::ToBeginPos:
        bank(0.2f, 25);
        break;
      case state::ToBehindMountain:
      case state::ToBehindAfterAttack:
        pitch(1.2f, tempMoveSpeed);
        bank(0.2f, 25);
        break;
      case state::ToGunAttackPos:
        bank(0.2f, 25);
        pitch(1, tempMoveSpeed);
        break;
      case state::AroundPos:
        bank(0.6f, 35);
        break;
      case state::ToTarget:
        if (des.distance < disStartGunAttack + 30) pitch(1.8f, tempMoveSpeed + 10);
        bank(0.2f, 25);
        break;
      case state::ToDropBomb:
        pitch(1, tempMoveSpeed);
        bank(0.2f, 25);
        break;
      default:
        break;
    }
  }
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed, Vector3::Up());
}

// ---- weapons

void TorpedoBomberMove::SetDoorDropBomb(bool isOpen) {
  if (!doorDropBombL || !doorDropBombR) return;
  Tween::RotateLocal(doorDropBombL->GetGameObject(), Vector3(0, 0, isOpen ? -75.0f : 0.0f), 2);
  Tween::RotateLocal(doorDropBombR->GetGameObject(), Vector3(0, 0, isOpen ? 75.0f : 0.0f), 2);
}

void TorpedoBomberMove::ShowLoadedTorpedo(bool shown) {
  if (bombStartPos) bombStartPos->GetGameObject()->SetActive(shown);
}

void TorpedoBomberMove::LaunchTorpedo() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !bombSource) return;
  Ref<GameObject> torpedo = pool->PopFromPool(bombSource, false, true, Ref<Transform>());
  Ref<RocketMove> rocket = torpedo ? torpedo->GetComponent<RocketMove>() : Ref<RocketMove>();
  if (!rocket) return;
  rocket->SetupRocket(target, botNet, false, true, kTorpedoKind, kTorpedoSpeed, false, -1, 1);
  Ref<Transform> t = torpedo->GetTransform();
  t->SetPosition(bombStartPos ? bombStartPos->Position() : myTrans->Position());
  if (target) t->LookAt(target->Position());
}

void TorpedoBomberMove::OpenFire() {
  attackOnCurrentTurn = true;
  StartCoroutine(StartAttack());
  if (muzzle) muzzle->SetActive(true);
}

void TorpedoBomberMove::PlaceImpact() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !bulletHitEffect || !target || !myTrans) return;
  if (Ref<GameObject> impact = pool->PopFromPool(bulletHitEffect))
    impact->GetTransform()->SetPosition(
        TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0));
}

Routine TorpedoBomberMove::StartAttack() {
  co_await WaitForSeconds(0.3f);
  PlaceImpact();
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  if (muzzle) muzzle->SetActive(false);
}

Routine TorpedoBomberMove::GunAttackGroup() {
  Ref<BotNetwork::EnemyStats> stats = botNet ? botNet->Kind() : Ref<BotNetwork::EnemyStats>();
  const float value = stats ? BotRandom().Range(stats->damageMinPercent, stats->damageMaxPercent) / 3 : 0;
  co_await WaitForSeconds(0.3f);
  PlaceImpact();
  co_await WaitForSeconds(0.2f);
  for (int i = 0; i < 3; ++i) {
    TUtilities::ProcessBulletsHitNonRaycast(botNet, value, value);
    co_await WaitForSeconds(i < 2 ? 0.2f : 1.0f);
  }
  if (muzzle) muzzle->SetActive(false);
}

// ---- death

void TorpedoBomberMove::OnDead(bool byGun) {
  isGroupAirPlane = false;
  LeaveAndFall(*this, byGun);
}

// ---- formation member

void TorpedoBomberMove::SetAirPlaneOnGroup(Vector3 localPos) {
  isGroupAirPlane = true;
  currentState = state::OnGroup;
  GetTransform()->SetLocalPosition(localPos);
}

void TorpedoBomberMove::SetAttackGun() {
  attackOnCurrentTurn = false;
  if (IsBotDead()) return;
  OpenFire();
}

void TorpedoBomberMove::SetAttackBazoka() {
  if (!IsBotDead()) LaunchTorpedo();
}

void TorpedoBomberMove::RollTowards(float roll) {
  Ref<Transform> node = GetTransform();
  Vector3 e = node->LocalEulerAngles();
  const float current = TUtilities::ConvertAngle180(e.z);
  e.z = current + (roll - current) * kFormationRollFactor;
  node->SetLocalEulerAngles(e);
}

void TorpedoBomberMove::RotateOnZ(Vector3 targetPos) {
  Ref<Transform> leader = swordfishBehaviour ? swordfishBehaviour->GetTransform() : Ref<Transform>();
  if (!leader) return;
  const Vector3 from = leader->Position();
  const Vector3 v = Vector3(targetPos.x, from.y, targetPos.z) - from;
  float a = Vector3::Angle(v, leader->Forward());
  if (Vector3::Dot(v, leader->Right()) > 0) a = -a;
  RollTowards(std::clamp(a, -kFormationRollLimit, kFormationRollLimit));
}

void TorpedoBomberMove::ReBalanceRotation() { RollTowards(0); }

// ---- effect

void TorpedoBomberEffect::CheckInputs() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(swordfishMoveSc, GetGameObject(), "TorpedoBomberMove");
  TUtilities::CheckInput(explosionObject, "explosionObject");
  for (const Ref<GameObject>& step : deadSteps) TUtilities::CheckInput(step, "deadSteps");
}

void TorpedoBomberEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void TorpedoBomberEffect::botDieByGun() {
  if (swordfishMoveSc) swordfishMoveSc->OnDead(true);
}

void TorpedoBomberEffect::botDieByRocket() {
  if (swordfishMoveSc) swordfishMoveSc->OnDead(false);
  HeliExplosion();
}
