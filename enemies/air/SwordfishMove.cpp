/*
 * Flies a torpedo bomber through its attack runs and passes its death on to the crash effect. The
 * decision step picks a gun or torpedo run, fires once per run and then sends the plane behind the
 * player. The motion step tilts the body for the current leg, moves the plane and turns it to the
 * same destination. Both steps share the state, the destination and the flag that marks this run's
 * shot as made.
 */
#include "enemies/air/SwordfishMove.h"

#include "battle/flow/BattleRandom.h"

void TorpedoBomberMove::CheckInput() {
  BombBayPlaneMove::CheckInput();
  TUtilities::CheckInput(swordfishEffectSc, GetGameObject(), "TorpedoBomberEffect");
}

// A formation plane gets no circuit of its own, because its place is a slot that the leader moves.
void TorpedoBomberMove::InitAirPlane() {
  if (!isGroupAirPlane) BeginCircuit();
}

AirPlaneEffectBase* TorpedoBomberMove::CrashEffect() const { return swordfishEffectSc.Get(); }

// ---- the decision step

void TorpedoBomberMove::StartRun() {
  // The draw is skipped when the plane makes no torpedo runs, so it takes no number from the
  // shared random source. With a gun weight of 0.7, a draw of 0.4 gives a gun run and 0.9 a
  // torpedo run.
  if (!DrawsTorpedoRuns() || BattleRandom::Source().Range(0.0f, 1.0f) <= GetAttackTypePecent(0)) {
    SetDestination(DestinationType::TargetPos, true);
    currentState = state::ToTarget;
  } else {
    SetDestination(DestinationType::BombAttackPos, true);
    currentState = state::ToDropBomb;
    SetDoorDropBomb(true);
  }
}

void TorpedoBomberMove::SetState() {
  SetTempRotaSpeed(90, 10);
  // The comparison relies on the order of the states: OnDive and those after it make no decisions
  // here. StepLegs returns true when the step is already dealt with.
  if (!myTrans || currentState >= state::OnDive || StepLegs()) return;
  const Vector3 here = myTrans->Position();
  switch (currentState) {
    case state::ToTarget:
      distance = Vector3::Distance(here, des.destination);
      if (distance < disStartGunAttack && !attackOnCurrentTurn) OpenFire();
      // The distance passed is 30 below the firing distance, so the plane fires before it turns
      // away: with 100, it fires under 100 and the check gets 70.
      if (des.ReachDestination(here, disStartGunAttack - 30, 60)) {
        SetDestination(DestinationType::BehindAfterAttack, !IsRightOfPlayer());
        currentState = state::ToBehindAfterAttack;
        attackOnCurrentTurn = false;
      }
      break;
    case state::ToDropBomb:
      distance = Vector3::Distance(here, des.destination);
      if (distance < dropBombDis && !attackOnCurrentTurn) {
        // Set before the launch so that later steps of this run drop no second torpedo; it is
        // cleared when the leg ends, ready for the next run.
        attackOnCurrentTurn = true;
        LaunchBomb();
        ShowLoadedBomb(false);
        SetDoorDropBomb(false);
      }
      if (des.ReachDestination(here, dropBombDis - 30, 60)) {
        attackOnCurrentTurn = false;
        SetDestination(DestinationType::BehindAfterAttack, IsRightOfPlayer());
        currentState = state::ToBehindAfterAttack;
      }
      break;
    default:
      break;
  }
}

// ---- the motion step

void TorpedoBomberMove::StateAction() {
  // A plane in a formation is carried by its leader's node, so moving it here would pull it out of
  // its slot.
  if (!myTrans || currentState == state::OnDead || currentState == state::OnGroup) return;
  if (currentState == state::OnDive) {
    StepDive();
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
        // The steeper pitch begins 30 before the firing distance, for example at 130 when firing
        // starts at 100.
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
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed, Vector3::Up());
}

// ---- weapons

Routine TorpedoBomberMove::StartAttack() {
  // The hit lands 0.3 s after the burst starts, and the muzzle goes dark 1 s after the hit.
  co_await WaitForSeconds(0.3f);
  PlaceImpact();
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  if (muzzle) muzzle->SetActive(false);
}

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

// No explosion here: a plane shot down by gunfire dives first.
void TorpedoBomberEffect::botDieByGun() {
  if (swordfishMoveSc) swordfishMoveSc->OnDead(true);
}

// The mover is told first, then the plane explodes at once, even without a mover.
void TorpedoBomberEffect::botDieByRocket() {
  if (swordfishMoveSc) swordfishMoveSc->OnDead(false);
  HeliExplosion();
}
