/*
 * Drives two jet fighter models through a repeating attack circuit and through their deaths.
 * SetState picks the next leg when the current one ends, SetDestination turns it into a point and
 * a turn speed, and StateAction flies toward that point each frame. A gun kill sends the plane
 * into a dive that ends in an explosion on the ground, while a rocket kill explodes it in the air.
 * The effect classes pass the death to the mover and swap the visible model parts, and the mover
 * calls back to the effect when the dive ends. Subclasses supply the dive point and the explosion.
 */
#include "enemies/air/FighterMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/pool/ObjectPool.h"
#include "engine/physics/Physics.h"

namespace {
void Show(const Ref<Transform>& node, bool shown) {
  if (node) node->GetGameObject()->SetActive(shown);
}
float Draw01() { return TUtilities::GetRandom({0.0f, 1.0f}); }
}  // namespace

// ---- the shared fighter

void JetFighterMove::InitAirPlane() {
  // A dive leaves the body tumbled, so its rotation is reset before the plane flies again.
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  deadType = DeadType::Type1;
  // Each axis gets -1 half of the time and otherwise a factor from 0.5 to 1. At 90 degrees a
  // second that is a spin of -90, or of 45 to 90.
  auto tumble = [] { return Draw01() < 0.5f ? -1.0f : TUtilities::GetRandom({0.5f, 1.0f}); };
  RotaOnDead.x = tumble();
  RotaOnDead.y = tumble();
  RotaOnDead.z = tumble();
  currentState = state::ToBehindPlayerAffterAttack;
  SetDestination(DestinationType::BehindPlayerAffterAttack, true);
  // The destination must be set first, since the plane is turned to face it here.
  if (myTrans) myTrans->LookAt(des.destination);
  SelectionAttackType();
}

void JetFighterMove::CheckInput() {
  AirPlaneMoveBase::CheckInput();
  TUtilities::CheckInput(rotaBody, "...........");
  TUtilities::CheckInput(muzzle, "...........");
  TUtilities::CheckInput(rocketLeftStartPos, "...........");
  TUtilities::CheckInput(rocketRightStartPos, "...........");
  TUtilities::CheckInput(rocketSource, "...........");
  TUtilities::CheckInput(bulletHitEffect, "...........");
}

// Sets how many laps the plane flies before its next run. StartAttack makes its own draw for the
// weapon.
void JetFighterMove::SelectionAttackType() {
  IsAttackGun = Draw01() <= GetAttackTypePecent(0);
  currentLoopAround = IsAttackGun ? numberLoopAfferGunAttack : numberLoopAfferRocketAttack;
}

void JetFighterMove::SetDestination(DestinationType type, bool isLeft) {
  Vector3 point;
  switch (type) {
    case DestinationType::BehindPos:
      point = MovePoint(AirPlanePosType::BehindPos, isLeft);
      break;
    case DestinationType::BehindPlayerAffterAttack:
      point = MovePoint(AirPlanePosType::BehindAfterAttackPos, isLeft);
      break;
    case DestinationType::ForwardTargetPos:
      point = MovePoint(AirPlanePosType::ForwardTargetPos, isLeft);
      break;
    case DestinationType::StartAttackPos:
      point = MovePoint(AirPlanePosType::StartAttackPos, isLeft);
      break;
    case DestinationType::LeftRightPos:
      point = MovePoint(AirPlanePosType::LeftRightPos, isLeft);
      break;
    case DestinationType::TargetPos:
      // Aims 5 above the target, or above the world origin when there is none.
      point = (target ? target->Position() : Vector3::Zero()) + Vector3(0, 5, 0);
      break;
    case DestinationType::DivePos:
      point = DivePoint();
      break;
  }
  des.destination = point;
  // The turn speed depends on the plane's position and heading at this moment, so SetState
  // refreshes it on every decision step.
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

void JetFighterMove::SetState() {
  // Diving and dead planes take no more decisions; otherwise a leg change would overwrite the dive
  // point.
  if (!myTrans || currentState == state::OnDive || currentState == state::OnDead) return;
  const Vector3 here = myTrans->Position();
  // Which side of the player the plane is on matters only when a leg ends: it is asked then, not
  // on every decision step.
  switch (currentState) {
    case state::ToFrontOfPlayer:
      SetTempRotaSpeed(90, 3);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
        currentState = state::ToSidePosFromFont;
      }
      break;
    case state::ToBehindPlayer:
    case state::ToBehindPlayerAffterAttack:
      SetTempRotaSpeed(90, 3);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
        currentState = state::ToSidePosFromBack;
      }
      break;
    case state::ToSidePosFromFont:
      SetTempRotaSpeed(90, 3);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::BehindPos, IsRightOfPlayer());
        currentState = state::ToBehindPlayer;
      }
      break;
    case state::ToSidePosFromBack:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        // One lap runs front, side, behind, side and back to this test. With a count of 2 the
        // plane passes here twice, going to the front each time, and on the third visit heads for
        // the attack start. A count of 0 attacks at once.
        if (currentLoopAround >= 1) {
          SetDestination(DestinationType::ForwardTargetPos, IsRightOfPlayer());
          currentState = state::ToFrontOfPlayer;
          currentLoopAround -= 1;
        } else {
          SetDestination(DestinationType::StartAttackPos, !IsRightOfPlayer());
          currentState = state::ToStartAttackPos;
        }
      }
      break;
    case state::ToStartAttackPos:
      SetTempRotaSpeed(90, 10);
      if (des.ReachDestination(here, 2, 60)) {
        SetDestination(DestinationType::TargetPos, true);
        currentState = state::ToTarget;
      }
      break;
    case state::ToTarget:
      SetTempRotaSpeed(90, 13);
      // The break-off is tested before the attack, so disStartGunAttack has to be larger than
      // disFlyUp for a run to open fire.
      if (des.ReachDestination(here, disFlyUp, 60)) {
        SetDestination(DestinationType::BehindPlayerAffterAttack, IsRightOfPlayer());
        currentState = state::ToBehindPlayerAffterAttack;
        // Draws the lap count for the coming round, before the side leg reads it.
        SelectionAttackType();
        attackOnCurrentTurn = false;
      } else if (des.distance <= disStartGunAttack && !attackOnCurrentTurn) {
        // Set before the coroutine starts, so later steps of the same run do not start another
        // attack. The break-off above clears it for the next run.
        attackOnCurrentTurn = true;
        StartCoroutine(StartAttack());
      }
      break;
    case state::OnDive:
    case state::OnDead:
      break;
  }
}

// One attack is either a gun burst, which hits after 0.3 seconds and ends a second later, or a
// rocket launch after 0.5 seconds. The plane may be shot down during a wait, so its death is
// checked again before it does damage.
Routine JetFighterMove::StartAttack() {
  if (Draw01() <= GetAttackTypePecent(0)) {
    if (muzzle && !IsBotDead()) muzzle->SetActive(true);
    co_await WaitForSeconds(0.3f);
    if (!IsBotDead()) {
      if (target && myTrans) {
        Ref<ObjectPool> pool = ObjectPool::Instance();
        if (Ref<GameObject> impact = pool && bulletHitEffect ? pool->PopFromPool(bulletHitEffect) : Ref<GameObject>())
          impact->GetTransform()->SetPosition(
              TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0));
      }
      TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
    }
    co_await WaitForSeconds(1);
    // Runs for a dead plane too, so the muzzle does not stay lit.
    if (muzzle) muzzle->SetActive(false);
    co_return;
  }
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  // A count other than 1 fires from both sides, which makes two rockets at most.
  if (numberRocketFire == 1) {
    FireRocket(Draw01() > 0.5f ? rocketLeftStartPos : rocketRightStartPos);
  } else {
    FireRocket(rocketLeftStartPos);
    FireRocket(rocketRightStartPos);
  }
}

void JetFighterMove::FireRocket(const Ref<Transform>& from) {
  if (!from) return;
  // Kind 300 lies past the rocket kinds, so the rocket flies straight as a plain one.
  TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(),
                          from->Rotation() * Quaternion::Euler(RocketPitch(), 0, 0), false, false, 300, 60, -1, 1);
}

void JetFighterMove::StateAction() {
  if (!myTrans || currentState == state::OnDead) return;
  const float dt = Time::DeltaTime();
  if (currentState != state::OnDive) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, 0.6f, 35);
    // The plane moves along its own nose and then turns a little, so it flies a curve to the
    // destination and does not slide sideways.
    myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
    TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
    return;
  }
  // A dive has its own speed but steers in the same way, toward the point chosen at the moment of
  // death.
  myTrans->Translate(Vector3::Forward() * (DiveSpeed() * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  rotaBodyOnDive();
  // The overdue test ends a dive that meets no ground.
  if (NoseTouches(rotaBody ? rotaBody : myTrans, 6, 2.5f, 3, groundMask) || DiveOverdue()) {
    // The state changes before the explosion, and the test at the top then keeps the blast from
    // being triggered again next frame.
    currentState = state::OnDead;
    ExplodeOnGround();
  }
}

void JetFighterMove::OnDead(bool byGun) {
  // After a rocket kill the plane only freezes here; the effect that called sets off the explosion
  // itself.
  if (!byGun) {
    currentState = state::OnDead;
    if (muzzle) muzzle->SetActive(false);
    return;
  }
  // The dive point is worked out from the plane's pose at death and is not updated during the
  // fall.
  SetDestination(DestinationType::DivePos, true);
  currentState = state::OnDive;
  BeginDive();
}

void JetFighterMove::rotaBodyOnDive() {
  // The base class method differs from this one only in its capital R. It handles the other death
  // types, while Type1 uses the tumble drawn in InitAirPlane.
  if (deadType != DeadType::Type1) {
    RotaBodyOnDive();
    return;
  }
  if (!rotaBody) return;
  const float step = 90 * Time::DeltaTime();
  // Multiplying on the right turns the body about its own axes, so the tumble builds on the pose
  // it has reached.
  rotaBody->SetRotation(rotaBody->Rotation() *
                        Quaternion::Euler(step * RotaOnDead.x, step * RotaOnDead.y, step * RotaOnDead.z));
}

// ---- the two models

Vector3 FighterMove::DivePoint() { return myTrans->Position() + (myTrans->Forward() + diveDirOnDead) * 500; }

void FighterMove::ExplodeOnGround() {
  if (fighterEffectSc) fighterEffectSc->HeliExplosion();
}

// Passes the ground mask and landPos along, where FighterMove takes a point far out along its dive
// line.
Vector3 Yak28Move::DivePoint() { return GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos); }

void Yak28Move::ExplodeOnGround() {
  if (yak228Effect) yak228Effect->HeliExplosion();
}

// ---- effects

void JetFighterEffect::CheckInputs() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(explosionObject, "...........");
  CheckMover();
  for (const Ref<GameObject>& step : deadSteps) TUtilities::CheckInput(step, "...........");
}

// Returns the model to its intact look, undoing the parts that a death showed or hid.
void JetFighterEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
  SetStep(kDamaged, false);
  SetStep(kWreck, false);
  SetStep(kIntact, true);
  Show(bodyOfAirPlane, false);
}

void JetFighterEffect::botDieByRocket() {
  // The mover is stopped first, so the plane no longer flies on while it explodes.
  if (Ref<JetFighterMove> mover = Mover()) mover->OnDead(false);
  HeliExplosion();
}

void JetFighterEffect::HeliExplosionNoDamage() {
  AirPlaneEffectBase::HeliExplosionNoDamage();
  Show(bodyOfAirPlane, false);
}

void FighterEffect::CheckMover() { TUtilities::CheckInput(fighterMoveSc, GetGameObject(), "FighterMove"); }

void FighterEffect::InitiBot() {
  JetFighterEffect::InitiBot();
  Show(partOfAirPlane, false);
  // The part may have been left with another local pose after falling, so it goes back to its
  // parent's origin.
  if (partOfAirPlane) partOfAirPlane->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  if (!fighterF15) {
    Show(fireL, true);
    Show(fireR, true);
  }
}

void FighterEffect::botDieByGun() {
  // Comes before the check for model parts, so a plane without them still dives.
  if (fighterMoveSc) fighterMoveSc->OnDead(true);
  // SetPartOfAirPlane relies on this check and uses the part without testing it again before its
  // wait.
  if (!bodyOfAirPlane || !partOfAirPlane || !partOfAirPlaneParent) return;
  // This variant swaps the intact model for the broken body; the other keeps its model and only
  // puts out the engine flames.
  if (fighterF15) {
    Show(bodyOfAirPlane, true);
    SetStep(kIntact, false);
  } else {
    Show(fireL, false);
    Show(fireR, false);
  }
  StartCoroutine(SetPartOfAirPlane());
}

Routine FighterEffect::SetPartOfAirPlane() {
  // Detached with its world pose kept, the part stays behind while the plane dives on. It is then
  // levelled, keeping only its yaw.
  partOfAirPlane->SetParent(Ref<Transform>(), true);
  Show(partOfAirPlane, true);
  partOfAirPlane->SetRotation(Quaternion::Euler(0, partOfAirPlane->EulerAngles().y, 0));
  co_await WaitForSeconds(2.5f);
  // The part can be destroyed during the wait, so it is tested again.
  if (!partOfAirPlane) co_return;
  Show(partOfAirPlane, false);
  partOfAirPlane->SetParent(partOfAirPlaneParent, true);
}

void FighterEffect::HeliExplosionNoDamage() {
  JetFighterEffect::HeliExplosionNoDamage();
  Show(partOfAirPlane, false);
  if (partOfAirPlane && partOfAirPlaneParent) {
    // The explosion can come before the 2.5 seconds are over, so the part is brought back here
    // without waiting for the coroutine.
    partOfAirPlane->SetParent(partOfAirPlaneParent, false);
    partOfAirPlane->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  }
}

void Yak28Effect::CheckMover() { TUtilities::CheckInput(yak28Move, GetGameObject(), "Yak28Move"); }

// Swaps the intact model for the broken body; unlike FighterEffect it sends no separate part
// falling.
void Yak28Effect::botDieByGun() {
  if (yak28Move) yak28Move->OnDead(true);
  if (!bodyOfAirPlane || !partOfAirPlaneParent) return;
  SetStep(kIntact, false);
  Show(bodyOfAirPlane, true);
}

// ---- the engine flame

void FighterFire::Start() {
  // Without a flame there is nothing to scale, so the component switches itself off and saves its
  // frame updates.
  if (!effectTrans) SetEnabled(false);
}

void FighterFire::Update() {
  if (!effectTrans) return;
  // The clock only grows, so the flame keeps flickering only if the three curves loop.
  timeCount += Time::DeltaTime();
  effectTrans->SetLocalScale({fireX.Evaluate(timeCount), fireY.Evaluate(timeCount), fireZ.Evaluate(timeCount)});
}
