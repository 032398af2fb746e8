/*
 * Runs the dive bomber as a chain of legs, each with one destination in des. SetState decides: it
 * measures the way left and, on arrival, sets the next destination and currentState together,
 * while StateAction moves and banks the plane for that state. After the forward point the chain
 * repeats: dive, behind point, bomb-attack point, begin point. statecount counts the bomb-attack
 * arrivals and switches what is dropped and whether the gun fires. Stuka_Effect_efffect passes a
 * death on to OnDead.
 */
#include "enemies/air/Stuka_Move_Script.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "engine/physics/Physics.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kReach = 2, kReachCheck = 60;
constexpr float kDefaultSpeed = 45;
// Body-hit factors of the first approach and of every dive.
constexpr float kApproachScale = 0.3f, kDiveScale = 0.2f;
constexpr float kBombRelease = 40, kRollDistance = 200, kTurnBackDistance = 50;
constexpr int32_t kBomb = static_cast<int32_t>(RocketMove::ObjectType::Bomb);

void Show(const Ref<GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}
}  // namespace

// ---- life

void Stuka_Move_Script::OnEnable() {
  for (const Ref<TrailRenderer>& trail : {SmokeTrail1, SmokeTrail2})
    if (trail) trail->SetTime(0);
  Ref<Korvane::ConfigData::Models::EnemyStats> stats = botNet ? botNet->Kind() : nullptr;
  // The factor for the turns and the bomb run, taken before this life's states write 0.3 or 0.2
  // with SetBodyScale.
  bodyScaleDamge = stats ? stats->BodyScaleDamage : 0;
  AirPlaneMoveBase::OnEnable();
  statecount = 0;
  Show(colliderObj, true);
  attackMg = false;
}

// Sets up one life. The speeds come first because SetDestination works out the turn rate from
// tempMoveSpeed, and LookAt comes last because it needs the destination. A moveSpeed of 0 counts
// as missing and gives 45.
void Stuka_Move_Script::InitAirPlane() {
  Ref<Korvane::ConfigData::Models::EnemyStats> stats =
      botNet && botNet->state ? botNet->state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
  moveSpeed = stats && stats->moveSpeed != 0 ? stats->moveSpeed : kDefaultSpeed;
  tempMoveSpeed = moveSpeed;
  // The designer's list serves every life whose statistics carry nothing; a life never inherits the
  // copy an earlier life took from its own statistics.
  if (!designerCarryKept_) {
    designerCarry_ = carryAttributes;
    designerCarryKept_ = true;
  }
  if (botNet && botNet->state && botNet->state->HaveCarryAttributes())
    carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  else
    carryAttributes = designerCarry_;
  // Without carried units the list is empty, not null, and a drop ends at its first check.
  listBotID = carryAttributes && !carryAttributes->empty()
                  ? TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes)
                  : NewList<Ref<BotSpawnConfig>>();
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  SetDestination(DestinationType::ForwardTargetPos, true);
  currentState = state::OnForwardTargetPos;
  if (myTrans) myTrans->LookAt(des.destination);
}

// Sets the point of the next leg and the turn rate towards it. MovePoint gets the opposite of
// isLeft, so a caller that passes !side hands it side itself. des.distance is not written here and
// still belongs to the last leg.
void Stuka_Move_Script::SetDestination(DestinationType posType, bool isLeft) {
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  Vector3 point;
  switch (posType) {
    case DestinationType::StartPos: {
      const Vector3 here = myTrans ? myTrans->Position() : Vector3::Zero();
      point =
          TUtilities::GetPosBetween2Point(player, here, 0.7f * Vector3::Distance(here, player), here.y - player.y, 0);
      break;
    }
    case DestinationType::BeginPos:
      point = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
    case DestinationType::ChangeDirPos:
      point = MovePoint(AirPlanePosType::ChangeDirPos, !isLeft);
      break;
    case DestinationType::ForwardTargetPos:
      point = MovePoint(AirPlanePosType::ForwardTargetPos, !isLeft);
      break;
    case DestinationType::BehindPos:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::BombAttackPos:
      point = MovePoint(AirPlanePosType::BombAttackPos, !isLeft);
      break;
    case DestinationType::StartLoopPos:
      point = MovePoint(AirPlanePosType::StartLoopPos, !isLeft);
      break;
    case DestinationType::DivePos:
      point = myTrans ? GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos) : Vector3::Zero();
      break;
    case DestinationType::TargetPos:
      // A snapshot five units above the player: the dive's distances are measured to it even if
      // the player moves on.
      point = player + Vector3(0, 5, 0);
      break;
  }
  des.destination = point;
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

// ---- decisions

void Stuka_Move_Script::SetState() {
  if (!myTrans) return;
  const Vector3 here = myTrans->Position();
  const bool side = IsRightOfPlayer();
  switch (currentState) {
    case state::OnBeginpos:
      des.CalculatorDis(here);
      if (des.distance < kTurnBackDistance) {
        SetDestination(DestinationType::TargetPos, !side);
        currentState = state::ToTarget;
      }
      break;
    case state::OnForwardTargetPos:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, kReach, kReachCheck)) {
        SetDestination(DestinationType::TargetPos, true);
        currentState = state::ToTarget;
      }
      break;
    case state::OnBehindPos:
      SetTempRotaSpeed(90, 10);
      attackMg = false;
      if (des.ReachDestination(here, kReach, kReachCheck)) {
        SetDestination(DestinationType::BombAttackPos, !side);
        currentState = state::OnBombAttackPos;
      }
      break;
    case state::OnBombAttackPos:
      // The trails shrink by 0.05 a step, so a full 0.8 is gone in 16 steps; inside 40 units it is
      // 0.07 a step.
      TrailTime(-0.05f, 0.8f);
      des.CalculatorDis(here);
      if (des.distance < 40) TrailTime(-0.02f, 0.8f);
      SetTempRotaSpeed(90, 10);
      Show(Siren, false);
      if (des.ReachDestination(here, kReach, kReachCheck)) {
        isDropBomb = true;
        // Counted before the choice below: passes 1 and 2 use DropBomb, later ones DropBomb1. The
        // state changes in the same step, so a pass starts a single drop.
        statecount += 1;
        SetDestination(DestinationType::BeginPos, !side);
        currentState = state::OnBeginpos;
        StartCoroutine(statecount <= 2 ? DropBomb() : DropBomb1());
      }
      break;
    case state::ToTarget:
      DiveStep(side);
      break;
    case state::OnDive:
    case state::OnDead:
      SetTempRotaSpeed(90, 10);
      break;
    default:
      break;
  }
}

// One step of the dive. The first step that ends nearer than 40 units to the aim point pulls out,
// and because it also changes the state, the bomb is released once per dive.
void Stuka_Move_Script::DiveStep(bool side) {
  SetTempRotaSpeed(90, 10);
  Show(Siren, true);
  attackMg = true;
  TrailTime(0.01f, 0.8f);
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  // Cleared in each step, so that the stop at the pull-out reaches a burst begun in that same step
  // and leaves earlier ones running.
  gunThisStep_ = Coroutine();
  // The turn stands left of the && so that it is made in every dive. The gun needs a statecount of
  // 3, which is the fourth dive, since the first one comes before any drop.
  if (TUtilities::RotaToTargetReturn(myTrans, player, tempRotaSpeed, 3) && statecount >= 3) {
    gunThisStep_ = StartCoroutine(StartAttack());
    IsRight = !IsRight;
  }
  // Comparing the distance before and after finds the crossing once: 200.5 then 199.7 rolls, 199.7
  // then 198.9 does not. In a dive's first step the old value is the last leg's, under 50 after a
  // turn-back, so a dive that begins within 200 units has no roll.
  const float before = des.distance;
  des.CalculatorDis(myTrans->Position());
  if (before >= kRollDistance && des.distance < kRollDistance && statecount >= 3)
    SetPreformBodyRota720(des.destination);
  if (des.distance >= kBombRelease) return;
  Show(muzzle, false);
  // The burst begun in this very step would land after the pull-out: it is called off.
  StopCoroutine(gunThisStep_);
  SetDestination(DestinationType::BehindPos, side);
  currentState = state::OnBehindPos;
  ReleaseDiveBomb();
}

void Stuka_Move_Script::ReleaseDiveBomb() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> bomb = pool && bombSource ? pool->PopFromPool(bombSource) : Ref<GameObject>();
  if (bomb) {
    if (Ref<RocketMove> rocket = bomb->GetComponent<RocketMove>())
      rocket->SetupRocket(target, botNet, false, true, kBomb, 40, false, -1, 1);
    // The bomb starts at the door, or at the bomber without one, and faces the player, or the
    // bomber's heading without a target. The length check keeps a zero vector, which has no
    // direction, out of LookRotation.
    const Vector3 from = doorDropBombMain ? doorDropBombMain->Position() : myTrans->Position();
    const Vector3 toPlayer = (target ? target->Position() : from + myTrans->Forward()) - from;
    bomb->GetTransform()->SetPositionAndRotation(
        from, toPlayer.SqrMagnitude() > 0 ? Quaternion::LookRotation(toPlayer) : myTrans->Rotation());
  }
  if (doorDropBombMain) doorDropBombMain->GetGameObject()->SetActive(false);
}

Routine Stuka_Move_Script::StartAttack() {
  Show(muzzle, true);
  // Both positions are taken before the wait, so the hit uses where the two stood when the gun
  // opened, not 0.3 seconds later.
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  const Vector3 bomber = myTrans->Position();
  co_await WaitForSeconds(0.3f);
  GunHitOnPlayer(bulletHitEffect, player, bomber);
  attackMg = false;
}

// Drops entries 0, 1 and 2, fewer if the list is shorter, at about 0.5, 0.8 and 1.1 seconds with
// the default rate. The list is checked after each wait because InitAirPlane can replace it
// meanwhile.
Routine Stuka_Move_Script::DropBomb() {
  co_await WaitForSeconds(0.5f);
  for (size_t i = 0; i < 3; ++i) {
    if (!listBotID || i >= listBotID->size()) co_return;
    SpawnCarried(i);
    co_await WaitForSeconds(dropBombRateTime);
  }
}

// Drops the first entry five times, so a list of one is enough.
Routine Stuka_Move_Script::DropBomb1() {
  co_await WaitForSeconds(0.5f);
  for (int i = 0; i < 5; ++i) {
    if (!listBotID || listBotID->empty()) co_return;
    SpawnCarried(0);
    co_await WaitForSeconds(dropBombRateTime);
  }
}

// The index must lie inside a non-null listBotID; both drops check that right before the call.
void Stuka_Move_Script::SpawnCarried(size_t index) {
  // A dead bomber drops nothing, though its drop keeps its pace.
  if (IsBotDead()) return;
  Ref<BotManager> manager = BotManager::Instance();
  const Ref<BotSpawnConfig>& config = (*listBotID)[index];
  if (!manager || !config) return;
  const Vector3 at = doorDropBombMain ? doorDropBombMain->Position() : myTrans->Position();
  manager->SpawnBot(config, at, BotManager::SpawnType::None, Ref<Transform>());
}

// ---- motion

void Stuka_Move_Script::StateAction() {
  // The motion helpers use these pointers unchecked, as SetBodyScale does with botNet, state and
  // enemyStats, so they depend on being called from here.
  if (!myTrans || !botNet || !botNet->state || !botNet->state->enemyStats || !rotaBody) return;
  switch (currentState) {
    case state::OnStartPos:
      StateAction_OnStartPos();
      break;
    case state::OnBeginpos:
      StateAction_OnBeginpos();
      break;
    case state::OnChangeDirPos:
      StateAction_OnChangeDirPos();
      break;
    case state::OnForwardTargetPos:
      StateAction_OnForwardTargetPos();
      break;
    case state::OnBehindPos:
      StateAction_OnBehindPos();
      break;
    case state::OnBombAttackPos:
      StateAction_OnBombAttackPos();
      break;
    case state::OnStartLoopPos:
      StateAction_OnStartLoopPos();
      break;
    case state::OnDive:
      StateAction_OnDive();
      break;
    case state::ToTarget:
      StateAction_ToTarget();
      break;
    case state::OnDead:
      break;
  }
}

void Stuka_Move_Script::StateAction_OnStartPos() {
  SetBodyScale(bodyScaleDamge);
  Bank(0.5f, 40);
  Fly(moveSpeed, tempRotaSpeed);
}

void Stuka_Move_Script::StateAction_OnChangeDirPos() { StateAction_OnStartPos(); }
void Stuka_Move_Script::StateAction_OnBehindPos() { StateAction_OnStartPos(); }
void Stuka_Move_Script::StateAction_OnStartLoopPos() { StateAction_OnStartPos(); }

// Turns at three times the rate to come round for the next dive. The body-hit factor is not
// written, so the one set on the bomb run still holds.
void Stuka_Move_Script::StateAction_OnBeginpos() {
  Bank(0.5f, 40);
  Fly(moveSpeed, 3 * tempRotaSpeed);
}

void Stuka_Move_Script::StateAction_OnForwardTargetPos() {
  SetBodyScale(kApproachScale);
  Bank(0.5f, 40);
  Fly(moveSpeed, tempRotaSpeed);
}

void Stuka_Move_Script::StateAction_OnBombAttackPos() {
  SetBodyScale(bodyScaleDamge);
  Bank(0.8f, 60);
  Fly(moveSpeed, tempRotaSpeed);
}

void Stuka_Move_Script::StateAction_ToTarget() {
  SetBodyScale(kDiveScale);
  if (des.distance < disStartGunAttack + 30)
    TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, tempMoveSpeed + 10, 1, 0.8f, 15);
  Bank(0.2f, 25);
  Fly(tempMoveSpeed, tempRotaSpeed);
}

void Stuka_Move_Script::StateAction_OnDive() {
  Fly(tempMoveSpeed, tempRotaSpeed);
  RotaBodyOnDive();
  if (!tailpos || !headPos || !Stuka_Effect) return;
  if (Physics::CheckCapsule(tailpos->Position(), headPos->Position(), 1.05f, groundMask) || DiveOverdue()) {
    // Changed before the explosion, so that the next step no longer enters this method and the
    // plane blows up once.
    currentState = state::OnDead;
    Stuka_Effect->HeliExplosion();
  }
}

void Stuka_Move_Script::Fly(float speed, float turnRate) {
  myTrans->Translate(Vector3::Forward() * (speed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, turnRate);
}

void Stuka_Move_Script::Bank(float speed, float limit) {
  TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, speed, limit);
}

void Stuka_Move_Script::SetBodyScale(float factor) { botNet->state->enemyStats->BodyScaleDamage = factor; }

void Stuka_Move_Script::TrailTime(float delta, float max) {
  for (const Ref<TrailRenderer>& trail : {SmokeTrail1, SmokeTrail2})
    if (trail) trail->SetTime(std::clamp(trail->Time() + delta, 0.0f, max));
}

void Stuka_Move_Script::OnDead(bool byGun) {
  // A roll still running would go on turning the body during the fall.
  if (bodyPreform) Tween::Kill(bodyPreform->GetGameObject());
  LeaveAndFall(*this, byGun);
}

// ---- rolls

void Stuka_Move_Script::SetPreformBodyRota720(Vector3 checkPos) {
  if (!bodyPreform) return;
  Tween::Kill(bodyPreform->GetGameObject());
  // Levelled before the side is read: InverseTransformPoint works in the body's own frame, and in
  // the middle of a roll left and right could be swapped. A point to the left or dead ahead then
  // gives 720, one to the right -720.
  bodyPreform->SetLocalRotation(Quaternion::Identity());
  const float to = bodyPreform->InverseTransformPoint(checkPos).x <= 0 ? 720.0f : -720.0f;
  RollBodyTo(bodyPreform, to, rota720Time, Ease::InOutQuad, true);
}

void Stuka_Move_Script::RotaBodyToAvoidRocket(const Ref<Transform>& rocket) {
  if (bodyPreform) Tween::Kill(bodyPreform->GetGameObject());
  Ref<Transform> legal = botNet ? botNet->legal : Ref<Transform>();
  if (legal) {
    // The aim point stays on the bomber, moved far out of any homing rocket's reach.
    legal->SetLocalPosition(rocket && myTrans
                                ? TUtilities::GetPosBetween2Point(rocket->Position(), myTrans->Position(), 1000, 10, 0)
                                : Vector3(0, 100, 0));
    // Drops a put-back that is still waiting. With 3 seconds, a second evasion at second 2 brings
    // the aim point back at second 5, not 3.
    Tween::Kill(legal->GetGameObject());
    Tween::DelayedCall(legal->GetGameObject(), rotaToEvadeTime,
                       Delegate<void()>(Bind<&Stuka_Move_Script::PutLegalBack>(this)));
  }
  if (!bodyPreform) return;
  bodyPreform->SetLocalRotation(Quaternion::Identity());
  RollBodyTo(bodyPreform, 360, rotaToEvadeTime, Ease::InOutQuad, true);
}

void Stuka_Move_Script::PutLegalBack() {
  if (botNet && botNet->legal) botNet->legal->SetLocalPosition(Vector3::Zero());
}

// ---- effect

void Stuka_Effect_efffect::CheckHp() {
  // The step doubles as a latch: once the damage is shown, health is not compared again.
  if (BotDead() || StepShown(kDamaged) || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  // Smoke only: this bomber does not burn itself down.
  if (static_cast<float>(botNet->Health) <= stats.lowHealthPercent * stats.health) SetStep(kDamaged, true);
}

// No explosion here: StateAction_OnDive sets it off when the falling plane meets the ground.
void Stuka_Effect_efffect::botDieByGun() {
  if (Stuka_Move) Stuka_Move->OnDead(true);
  SetStep(kDamaged, true);
}

void Stuka_Effect_efffect::botDieByRocket() {
  if (Stuka_Move) Stuka_Move->OnDead(false);
  HeliExplosion();
}
