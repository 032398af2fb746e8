/*
 * Flies the plane through its cycle in two halves that share currentState and des. SetState tests
 * whether the current destination is reached and, if so, picks the next one together with the next
 * state; StateAction moves, turns and tilts the plane towards it, or steps the death dive. OnDead
 * breaks the cycle from outside: a gun kill switches to the dive, which ends in the explosion, and
 * a rocket kill stops the flight at once. The effect at the end passes the two kinds of kill to
 * the mover.
 */
#include "enemies/air/CirclingPlaneMove.h"

#include "battle/enemy/TUtilities.h"
#include "engine/physics/Physics.h"

// ---- the mover

void CirclingPlaneMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  // A plane that died in the middle of a run leaves the flag set, and its next life would then
  // make the first run without a burst.
  attackOnCurrentTurn = false;
}

void CirclingPlaneMove::CheckInput() {
  TUtilities::CheckInput(muzzle, "...........");
  TUtilities::CheckInput(bombSource, "...........");
  TUtilities::CheckInput(bulletHitEffect, "...........");
  CheckEffect();
}

bool CirclingPlaneMove::IsRightOfPlayer() const {
  return target && myTrans && TUtilities::IsRight(*target->Root(), *myTrans);
}

void CirclingPlaneMove::InitAirPlane() {
  currentState = state::ToBeginPos;
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  // The nose is snapped onto the first leg, which is why the destination has to be set before.
  if (myTrans) myTrans->LookAt(des.destination);
}

// MovePoint receives the side inverted. Only the first four types use isLeft; for the bomb, target
// and dive points the value passed makes no difference.
void CirclingPlaneMove::SetDestination(DestinationType type, bool isLeft) {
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
    // The player's position is read once, when the run is chosen, so the aim point stays where it
    // is even if the player moves during the run.
    case DestinationType::TargetPos:
      point = player + Vector3(0, GunAimHeight(), 0);
      break;
    case DestinationType::DivePos:
      point = myTrans ? GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos) : Vector3::Zero();
      break;
  }
  des.destination = point;
  // The turn speed is worked out for this leg from the plane's present pose and speed, so it has
  // to be renewed with every new destination.
  if (myTrans) tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

void CirclingPlaneMove::ChooseRun() {
  SetDestination(DestinationType::TargetPos, true);
  currentState = state::ToTarget;
}

void CirclingPlaneMove::StartGunBurst() {
  // Set before the burst starts, as SetState checks it on the following frames and would otherwise
  // start a burst on each of them.
  attackOnCurrentTurn = true;
  StartCoroutine(StartAttack());
  if (muzzle) muzzle->SetActive(true);
}

void CirclingPlaneMove::SetState() {
  SetTempRotaSpeed(90, 10);
  if (!myTrans) return;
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
      if (des.ReachDestination(here, 2, 60)) ChooseRun();
      break;
    case state::ToTarget:
      distance = Vector3::Distance(here, des.destination);
      if (distance < disStartGunAttack && !attackOnCurrentTurn) StartGunBurst();
      // With disStartGunAttack at 80 the burst starts below 80 units and the run ends at 50. The
      // field has to stay above 30, or the reach distance becomes zero or negative.
      if (des.ReachDestination(here, disStartGunAttack - 30, 60)) {
        // A gun run pulls away to the other side.
        SetDestination(DestinationType::BehindAfterAttack, !IsRightOfPlayer());
        currentState = state::ToBehindAfterAttack;
        // Cleared only when the run is over, which allows the next run its one burst.
        attackOnCurrentTurn = false;
      }
      break;
    case state::ToBehindAfterAttack:
      if (des.ReachDestination(here, 2, 60)) {
        // The next torpedo is loaded.
        if (bombStartPos) bombStartPos->GetGameObject()->SetActive(true);
        SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
        currentState = state::AroundPos;
      }
      break;
    // No transition leaves these states here, so a kind whose ChooseRun enters ToDropBomb has to
    // lead the plane out of it in its own SetState.
    case state::ToDropBomb:
    case state::OnDive:
    case state::OnDead:
    case state::OnGroup:
      break;
  }
}

Routine CirclingPlaneMove::StartAttack() {
  co_await WaitForSeconds(0.3f);
  // A plane shot down during the wait no longer hits.
  if (!IsBotDead()) {
    if (target && myTrans)
      ShowImpact(bulletHitEffect, TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -1, 0));
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  }
  // The flash is lit for about 1.3 s in all. It is put out outside the death check, so a plane
  // killed during the burst does not keep it burning.
  co_await WaitForSeconds(1);
  if (muzzle) muzzle->SetActive(false);
}

void CirclingPlaneMove::StateAction() {
  if (!myTrans) return;
  const float dt = Time::DeltaTime();
  // The order of the state values matters: those below OnDive fly, while OnDead and OnGroup lie
  // above it and leave the plane unmoved by this class.
  if (currentState == state::OnDive)
    Dive(dt);
  else if (currentState < state::OnDive)
    Fly(dt);
}

void CirclingPlaneMove::Fly(float dt) {
  auto bank = [&](float rate, float limit) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, rate, limit);
  };
  auto pitch = [&](float rate, float nose) {
    if (rotaBody) TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, tempMoveSpeed + nose, 1, rate, 15);
  };
  switch (currentState) {
    case state::ToBeginPos:
      bank(0.2f, 25);
      break;
    case state::ToBehindMountain:
    case state::ToBehindAfterAttack:
      pitch(1.2f, 0);
      bank(0.2f, 25);
      break;
    case state::ToGunAttackPos:
      bank(0.2f, 25);
      pitch(1, 0);
      break;
    case state::AroundPos:
      bank(0.6f, 35);
      break;
    // At the default 80 this begins 110 units out, 30 before the burst, and lasts until the run
    // ends at 50.
    case state::ToTarget:
      // The nose comes down 10 degrees for the last of the run.
      if (des.distance < disStartGunAttack + 30) pitch(1.8f, 10);
      bank(0.2f, 25);
      break;
    case state::ToDropBomb:
      pitch(1, 0);
      bank(0.2f, 25);
      break;
    default:
      return;
  }
  // The path comes from myTrans alone, a step along its nose and then a turn at tempRotaSpeed; the
  // bank and pitch above are applied through rotaBody.
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
}

void CirclingPlaneMove::Dive(float dt) {
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed);
  RotaBodyOnDive();
  const Vector3 p = myTrans->Position();
  if (Physics::CheckCapsule(p + checkPos1, p + checkPos2, 0.3f, groundMask) || DiveOverdue()) {
    // Leaving OnDive before the explosion means StateAction no longer calls Dive, so the blast is
    // triggered once.
    currentState = state::OnDead;
    if (Ref<AirPlaneEffectBase> effect = CrashEffect()) effect->HeliExplosion();
  }
}

void CirclingPlaneMove::OnDead(bool byGun) {
  // The dive moves the plane by itself, so a parent that is still flying must not carry it along.
  // Its world pose is kept.
  if (myTrans) myTrans->SetParent(Ref<Transform>(), true);
  if (!byGun) {
    currentState = state::OnDead;
    return;
  }
  // The dive point is found from the plane's pose at death and stays fixed for the whole dive.
  SetDestination(DestinationType::DivePos, true);
  currentState = state::OnDive;
  CalcuRotaDir();
  BeginDive();
}

// ---- the effect

void CirclingPlaneEffect::CheckInputs() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  CheckMover();
  TUtilities::CheckInput(explosionObject, "...........");
  for (const Ref<GameObject>& step : deadSteps) TUtilities::CheckInput(step, "...........");
}

void CirclingPlaneEffect::InitiBot() {
  if (muzzle) muzzle->SetActive(false);
}

// Nothing explodes here: the mover calls HeliExplosion through CrashEffect once the dive has
// ended.
void CirclingPlaneEffect::botDieByGun() {
  if (Ref<CirclingPlaneMove> mover = Mover()) mover->OnDead(true);
}

void CirclingPlaneEffect::botDieByRocket() {
  if (Ref<CirclingPlaneMove> mover = Mover()) mover->OnDead(false);
  HeliExplosion();
}
