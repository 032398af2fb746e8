/*
 * Flies and fights the plane as a state machine in two halves: SetState decides when a run or leg
 * ends and when weapons fire, and StateAction moves and tilts the plane for the state it finds.
 * RunStep closes a run with ToBehindAfterAttack; EndRunLeg, EndSideLeg and StartRun then pass the
 * state through AroundPos and ToStartAttackPos back to ToTarget. Both halves share currentState,
 * attackType and des, so each change of state sets its destination too. A dive is steered by
 * StateAction alone and finishes in OnDead, where neither half acts.
 */
#include "enemies/air/A10WarthogMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "engine/physics/Physics.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr float kReachCheck = 60;
constexpr float kBankAngle = 60, kBankTime = 4;
constexpr float kEvadeTime = 3, kEvadeLead = 300;
constexpr float kDiveSpeed = 75;
// Kind 300 lies past the rocket kinds, so the wing rockets fly as plain homing rockets.
constexpr int32_t kWingRocket = 300;
constexpr int32_t kSnakeRocket = static_cast<int32_t>(RocketMove::ObjectType::SnakeRoket);
constexpr int32_t kBomb = static_cast<int32_t>(RocketMove::ObjectType::Bomb);
}  // namespace

// ---- life

void A10WarthogMove::OnEnable() {
  // The last life may have ended in mid-bank or after firing, so the body is levelled and the
  // attack made available again.
  AirPlaneMoveBase::OnEnable();
  attackOnCurrentTurn = false;
  if (bodyPreform) bodyPreform->SetLocalRotation(Quaternion::Identity());
}

void A10WarthogMove::CheckInput() {
  TUtilities::CheckInput(muzzle, "...........");
  TUtilities::CheckInput(bombSource, "...........");
  TUtilities::CheckInput(bulletHitEffect, "...........");
  TUtilities::CheckInput(effectSc, GetGameObject(), "A10WarthogEffect");
}

void A10WarthogMove::InitAirPlane() {
  if (botNet && botNet->legal) {
    // The usual parent is noted here because an evasive roll detaches the aim point, and
    // PutLegalBack needs to know where it belongs.
    legalParent = botNet->legal->Parent();
    botNet->legal->SetLocalPosition(Vector3::Zero());
  }
  const bool side = IsRightOfPlayer();
  SetDestination(DestinationType::TargetPos, side);
  attackType = AttackType::Rocket;
  currentState = state::ToTarget;
  // The opening run has no approach leg to line the plane up, so it is turned to its destination
  // at once.
  if (myTrans) myTrans->LookAt(des.destination);
}

// ---- decisions

void A10WarthogMove::SetState() {
  if (!myTrans) return;
  switch (currentState) {
    case state::ToBehindAfterAttack:
    case state::ToStartAttackPos:
    case state::AroundPos:
    case state::ToTarget:
      break;
    default:
      // A diving or dead plane leaves here, so no leg or attack can overwrite its state.
      return;
  }
  SetTempRotaSpeed(90, 10);
  if (currentState == state::ToTarget)
    RunStep(IsRightOfPlayer());
  else
    StepLegs();
}

void A10WarthogMove::EndRunLeg() {
  for (const Ref<Transform>& node : rocket4StartPos) ShowNode(node, false);
  for (const Ref<Transform>& node : rocket2StartPos) ShowNode(node, false);
  // Releasing the bomb hid its node; it is shown again for the next bomb.
  ShowNode(bombStartPos, true);
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  SetPreformBodyRota720(des.destination);
  // A new plane's opening rocket run stands for step 0. The steps then go 1 gun, 2 bomb and
  // rocket, 3 and 4 gun, 5 rocket, 6 gun, and (6 + 1) % 7 returns to 0, a rocket run.
  MoveStep = (MoveStep + 1) % 7;
  currentState = state::AroundPos;
}

void A10WarthogMove::EndSideLeg() {
  const bool side = IsRightOfPlayer();
  switch (MoveStep) {
    case 0:
    case 5:
      SetDestination(DestinationType::RocketAttackPos, side);
      attackType = AttackType::Rocket;
      SetBodyPreformRota(des.destination, kBankAngle, kBankTime, Ease::InOutQuad);
      break;
    case 2:
      SetDestination(DestinationType::BombRocketAttackPos, side);
      attackType = AttackType::BombAndRocket;
      SetBodyPreformRota(des.destination, kBankAngle, kBankTime, Ease::InOutQuad);
      break;
    default:
      SetDestination(DestinationType::GunAttackPos, side);
      attackType = AttackType::MaChineGun;
      break;
  }
  currentState = state::ToStartAttackPos;
}

void A10WarthogMove::StartRun() {
  SetDestination(DestinationType::TargetPos, IsRightOfPlayer());
  SetBodyPreformRota(des.destination, 0, kBankTime, Ease::InOutQuad);  // back to level
  // Rearms the single roll of a gun run; the attack flag was already cleared when the previous run
  // ended.
  rota360 = false;
  currentState = state::ToTarget;
}

void A10WarthogMove::RunStep(bool side) {
  const bool gun = attackType == AttackType::MaChineGun;
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  // The aim point is recomputed on each call, so the run follows a moving player, 15 units above
  // for guns and 25 for the other kinds.
  des.destination = player + Vector3(0, gun ? 15.0f : 25.0f, 0);
  // The end lies inside the firing distance. If disStartGunAttack were 200, a gun run would roll
  // below 230, fire below 200 and end near 180; a rocket run would fire below 200 and end near
  // 170.
  const float endDistance = disStartGunAttack - (gun ? 20.0f : 30.0f);
  if (des.ReachDestination(myTrans->Position(), endDistance, kReachCheck)) {
    SetDestination(DestinationType::BehindAfterAttack, !side);
    currentState = state::ToBehindAfterAttack;
    attackOnCurrentTurn = false;
    return;
  }
  const float d = des.distance;
  if (gun) {
    if (!rota360 && d < disStartGunAttack + 30) {
      rota360 = true;
      SetPreformBodyRota360(des.destination);
    }
    if (d < disStartGunAttack && !attackOnCurrentTurn) {
      attackOnCurrentTurn = true;
      StartCoroutine(StartAttack());
      if (muzzle) muzzle->SetActive(true);
    }
    return;
  }
  if (d >= disStartGunAttack || attackOnCurrentTurn) return;
  // Marked as spent before the death check, so a dead plane fires nothing and is not asked again
  // during this run.
  attackOnCurrentTurn = true;
  if (IsBotDead()) return;
  if (attackType == AttackType::Rocket)
    FireWingRockets();
  else
    FireSnakeRocketsAndBomb();
}

void A10WarthogMove::FireWingRockets() {
  for (const Ref<Transform>& node : rocket2StartPos) {
    if (!node) continue;
    // The offset is added in world space, so a rocket starts half a unit below its node however
    // the body is rolled. Hiding the node then makes the rocket appear to have left the wing.
    TUtilities::SpwamRocket(rocketSource2, target, botNet, node->Position() + Vector3(0, -0.5f, 0), node->Rotation(),
                            40, false, true, kWingRocket, 60, -1, 1);
    ShowNode(node, false);
  }
}

void A10WarthogMove::FireSnakeRocketsAndBomb() {
  for (const Ref<Transform>& node : rocket4StartPos) {
    if (!node) continue;
    TUtilities::SpwamRocket(rocketSource4, target, botNet, node->Position() + Vector3(0, -0.5f, 0), node->Rotation(),
                            false, true, kSnakeRocket, 35, -1, 1);
    ShowNode(node, false);
  }
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> bomb = pool && bombSource ? pool->PopFromPool(bombSource) : Ref<GameObject>();
  // Without a pool, a bomb prefab or a pooled copy the run drops no bomb, but its rockets have
  // already been fired.
  if (!bomb) return;
  if (Ref<RocketMove> rocket = bomb->GetComponent<RocketMove>())
    rocket->SetupRocket(target, botNet, 50, false, true, kBomb, 40, false, -1, 1);
  if (bombStartPos) {
    bomb->GetTransform()->SetPositionAndRotation(bombStartPos->Position(), bombStartPos->Rotation());
    ShowNode(bombStartPos, false);
  }
}

Routine A10WarthogMove::StartAttack() {
  // The player's position is read after this delay, so the hit lands where the player is then. The
  // muzzle stays on for 0.3 + 1 = 1.3 seconds.
  co_await WaitForSeconds(0.3f);
  // Once the burst is under way it lands, even from a plane shot down meanwhile.
  GunHitOnPlayer(bulletHitEffect, target ? target->Position() : Vector3::Zero(), myTrans->Position());
  co_await WaitForSeconds(1);
  if (muzzle) muzzle->SetActive(false);
}

// ---- motion

void A10WarthogMove::StateAction() {
  if (!myTrans || currentState == state::OnDead) return;
  const float dt = Time::DeltaTime();
  auto bank = [&](float speed, float limit) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, speed, limit);
  };
  auto pitch = [&](float endSpeed, float speed) {
    if (rotaBody) TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, endSpeed, 1, speed, 15);
  };
  switch (currentState) {
    case state::ToBehindAfterAttack:
      pitch(tempMoveSpeed, 0.3f);
      bank(tiltSpeed, campRotaAngle);
      break;
    case state::AroundPos:
      bank(tiltSpeed, campRotaAngle);
      break;
    case state::ToStartAttackPos:
      if (attackType == AttackType::MaChineGun)
        bank(0.2f, 25);
      else
        bank(1.5f, 150);
      break;
    case state::ToTarget:
      // Only a gun run pitches here, starting 60 units before its firing distance: with 200 for
      // that distance, from below 260.
      if (attackType == AttackType::MaChineGun && des.distance < disStartGunAttack + 60)
        pitch(tempMoveSpeed + 15, 0.7f);
      bank(0.2f, campRotaAngle);
      break;
    case state::OnDive: {
      // A dive has its own fixed speed and turns three times as fast, then returns so that the
      // normal flight step below isn't added to it.
      myTrans->Translate(Vector3::Forward() * (kDiveSpeed * dt));
      TUtilities::RotaToTarget(myTrans, des.destination, 3 * tempRotaSpeed);
      RotaBodyOnDive();
      const Vector3 p = myTrans->Position();
      if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
        // The state changes before the explosion, so the next call stops at the top and the plane
        // explodes once.
        currentState = state::OnDead;
        if (effectSc) effectSc->HeliExplosion();
      }
      return;
    }
    default:
      return;
  }
  // Moving along the nose and then turning toward the destination makes each leg a curve instead
  // of a straight line.
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
}

void A10WarthogMove::OnDead(bool byGun) {
  // A roll still in progress would go on turning the body during the fall.
  if (bodyPreform) Tween::Kill(bodyPreform->GetGameObject());
  LeaveAndFall(*this, byGun);
}

// ---- banks and rolls

bool A10WarthogMove::RollsLeft(Vector3 checkPos) const {
  // Sides are judged in the body's own space: a point at local x = -3 gives true and a positive
  // roll, one at x = 3 a negative roll. With no body the answer is left.
  return !bodyPreform || bodyPreform->InverseTransformPoint(checkPos).x <= 0;
}

void A10WarthogMove::SetBodyPreformRota(Vector3 checkPos, float angleRota, float RotaTime, Ease easing,
                                        Delegate<void()> OnComplete) {
  if (!bodyPreform) return;
  TweenHandle bank = RollBodyTo(bodyPreform, RollsLeft(checkPos) ? angleRota : -angleRota, RotaTime, easing, false);
  if (OnComplete) bank.OnComplete(OnComplete);
}

void A10WarthogMove::SetPreformBodyRota720(Vector3 checkPos) {
  if (!bodyPreform) return;
  // A slower plane rolls for longer: moveSpeed 40 gives 7 seconds and 20 gives 14. The single roll
  // takes half of that, and moveSpeed must not be zero.
  rota720Time = 40 / moveSpeed * 7;
  RollBodyTo(bodyPreform, RollsLeft(checkPos) ? 720.0f : -720.0f, rota720Time, Ease::InOutQuad, true);
}

void A10WarthogMove::SetPreformBodyRota360(Vector3 checkPos) {
  if (!bodyPreform) return;
  rota720Time = 40 / moveSpeed * 7;
  RollBodyTo(bodyPreform, RollsLeft(checkPos) ? 360.0f : -360.0f, 0.5f * rota720Time, Ease::InOutQuad, true);
}

void A10WarthogMove::RotaBodyToAvoidRocket(const Ref<Transform>& rocketTrans) {
  if (bodyPreform) Tween::Kill(bodyPreform->GetGameObject());
  if (botNet && botNet->legal && rocketTrans) {
    const Ref<Transform>& legal = botNet->legal;
    // Detached with its world place kept, the aim point no longer moves along with the plane.
    legal->SetParent(Ref<Transform>(), true);
    legal->SetPosition(rocketTrans->Position() + rocketTrans->Forward() * kEvadeLead);
    // A return still pending from an earlier evasion would bring the aim point back too soon, so
    // it is cancelled before the new one is scheduled.
    Tween::Kill(legal->GetGameObject());
    Tween::DelayedCall(legal->GetGameObject(), kEvadeTime, Delegate<void()>(Bind<&A10WarthogMove::PutLegalBack>(this)));
  }
  if (!bodyPreform) return;
  RollBodyTo(bodyPreform, 360, kEvadeTime, Ease::InOutQuad, true);
}

void A10WarthogMove::PutLegalBack() {
  if (!botNet || !botNet->legal) return;
  // A roll before the plane's set-up has no usual parent yet: the plane's own node stands in.
  botNet->legal->SetParent(legalParent ? legalParent : GetTransform(), false);
  botNet->legal->SetLocalPosition(Vector3::Zero());
}

void A10WarthogMove::ShowNode(const Ref<Transform>& node, bool shown) {
  if (node) node->GetGameObject()->SetActive(shown);
}

// ---- effect

void A10WarthogEffect::CheckInputs() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(explosionObject, "...........");
  TUtilities::CheckInput(moveScript, GetGameObject(), "A10WarthogMove");
  for (const Ref<GameObject>& step : deadSteps) TUtilities::CheckInput(step, "...........");
}

void A10WarthogEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

void A10WarthogEffect::botDieByGun() {
  // No explosion here: StateAction sets it off when the dive ends.
  if (moveScript) moveScript->OnDead(true);
}

void A10WarthogEffect::botDieByRocket() {
  // OnDead goes first, so the body's roll is stopped before the plane explodes.
  if (moveScript) moveScript->OnDead(false);
  HeliExplosion();
}
