/*
 * Deciding and moving are two separate steps that share currentState, des and distance. SetState
 * picks the leg, the destination and the moment to shoot or launch; StateAction reads those
 * choices, tilts the body, moves the plane and turns it toward des.destination. The attack flag is
 * cleared where a gun run ends, which lets the next run open fire again. The aiming of the muzzle
 * flashes lives in airplaneAct: StartAttack adds it, and the end of the run, a disable or the next
 * enable takes it out.
 */
#include "enemies/air/AircraftMe262Move.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Applied once per motion step and not scaled by time, so a trail needs about 80 steps to go from
// 0 to the 0.8 limit.
constexpr float kTrailStep = 0.01f;
constexpr float kLongestTrail = 0.8f;
}  // namespace

// ---- life

void AircraftMe262Move::OnEnable() {
  airplaneAct.Clear();
  BombBayPlaneMove::OnEnable();
  for (const Ref<TrailRenderer>& trail : {SmokeTrail1, SmokeTrail2})
    if (trail) trail->SetTime(0);
}

void AircraftMe262Move::CheckInput() {
  BombBayPlaneMove::CheckInput();
  TUtilities::CheckInput(MeEffectSc, GetGameObject(), "Aircraft_Me262Effect");
}

void AircraftMe262Move::InitAirPlane() {
  AirPlaneMoveBase::InitAirPlane();
  // A plane seated in a group stops here: no circuit is begun for it and tempMoveSpeed is left
  // alone.
  if (isGroupAirPlane) return;
  tempMoveSpeed = moveSpeed;
  BeginCircuit();
}

AirPlaneEffectBase* AircraftMe262Move::CrashEffect() const { return MeEffectSc.Get(); }

// ---- the decision step

void AircraftMe262Move::StartRun() {
  // The draw is compared with the share of attack type 0: a share of 0.7 gives a gun run in about
  // 70 percent of the turns and the bomb-only run in the rest.
  if (BattleRandom::Source().Range(0.0f, 1.0f) <= GetAttackTypePecent(0)) {
    SetDestination(DestinationType::TargetPos, true);
    currentState = state::ToTarget;
    SetDoorDropBomb(true);
  } else {
    // A bomb-only run: the plane keeps flying at its bomb point above the player.
    SetDestination(DestinationType::BombAttackPos, true);
    currentState = state::ToDropBomb;
  }
}

void AircraftMe262Move::OnBackFromRun() {
  ShowLoadedBomb(true);
  SetDoorDropBomb(false);
}

void AircraftMe262Move::SetState() {
  SetTempRotaSpeed(90, 10);
  // Relies on the order of the state values: everything from OnDive upward gets no further
  // decisions.
  if (!myTrans || currentState >= state::OnDive) return;
  if (currentState == state::ToGunAttackPos) SetTempRotaSpeed(90, 0);
  // The run logic below is reached only when StepLegs has not handled this step and the plane is
  // on its way to the target.
  if (StepLegs() || currentState != state::ToTarget) return;
  const Vector3 here = myTrans->Position();
  SetDoorDropBomb(true);
  // Kept in the member because StateAction uses it to time the pull-up.
  distance = Vector3::Distance(here, des.destination);
  if (distance < disStartGunAttack && !attackOnCurrentTurn) OpenFire();
  // With the default of 60 the run ends at 60 - 30 = 30 units, so the burst opens between 60 and
  // 30.
  if (des.ReachDestination(here, disStartGunAttack - 30, 60)) {
    SetDestination(DestinationType::BehindAfterAttack, IsRightOfPlayer());
    currentState = state::ToBehindAfterAttack;
    attackOnCurrentTurn = false;
    BomDropOncurrentTurn = false;
    airplaneAct.Remove(Bind<&AircraftMe262Move::LookatMuzzles>(this));
    if (muzzle) muzzle->SetActive(false);
  }
  // After the reset above: a run that ends within the bomb distance launches its second bomb.
  if (distance < dropBombDis && !BomDropOncurrentTurn) {
    BomDropOncurrentTurn = true;
    LaunchBomb();
    SetDoorDropBomb(false);
  }
}

// ---- the motion step

void AircraftMe262Move::GrowTrails(float step) {
  for (const Ref<TrailRenderer>& trail : {SmokeTrail1, SmokeTrail2})
    if (trail) trail->SetTime(std::clamp(trail->Time() + step, 0.0f, kLongestTrail));
}

void AircraftMe262Move::StateAction() {
  // Runs ahead of the state checks, so entries in the chain are still called for a plane that is
  // diving, dead or in a group.
  airplaneAct.Invoke();
  if (!myTrans || currentState == state::OnDead || currentState == state::OnGroup) return;
  if (currentState == state::OnDive) {
    StepDive();
    return;
  }
  auto bank = [&](float rate, float limit) {
    if (rotaBody) TUtilities::TiltBodyOnMoveZ(myTrans, rotaBody, des.destination, rate, limit);
  };
  auto pitch = [&](float multConst, float rate, float endSpeed) {
    if (rotaBody) TUtilities::TiltBodyOnMoveX(rotaBody, tempMoveSpeed, endSpeed, multConst, rate, 15);
  };
  switch (currentState) {
    case state::ToBeginPos:
      bank(1.5f, 30);
      break;
    case state::ToBehindMountain:
    case state::ToBehindAfterAttack:
      pitch(1, 1.2f, tempMoveSpeed);
      bank(1.5f, 30);
      break;
    case state::ToGunAttackPos:
      GrowTrails(-kTrailStep);
      bank(1.25f, 45);
      pitch(1, 1, tempMoveSpeed);
      break;
    case state::AroundPos:
      bank(1, 35);
      break;
    case state::ToTarget:
      GrowTrails(kTrailStep);
      // Starts 30 units before the gun range, at 90 by default. The end speed is set 10 above the
      // current one, where the other legs pass the current speed itself.
      if (distance < disStartGunAttack + 30) pitch(1, 0.8f, tempMoveSpeed + 10);
      bank(0.2f, 25);
      break;
    case state::ToDropBomb:
      pitch(2, 30, tempMoveSpeed);
      bank(0.2f, 25);
      break;
    default:
      break;
  }
  // The plane moves on the heading of the previous step; the turn below counts from the next one.
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TUtilities::RotaToTarget(myTrans, des.destination, tempRotaSpeed, Vector3::Up());
}

// ---- weapons

void AircraftMe262Move::LookatMuzzles() {
  if (!target) return;
  for (const Ref<Transform>& flash : muzzleFlash)
    if (flash) flash->LookAt(target->Position());
}

Routine AircraftMe262Move::StartAttack() {
  // Stays in the chain after this routine has finished, until SetState removes it at the end of
  // the run.
  airplaneAct.Add(Bind<&AircraftMe262Move::LookatMuzzles>(this));
  if (muzzle) muzzle->SetActive(true);
  co_await WaitForSeconds(0.3f);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
}

// ---- effect

void Aircraft_Me262Effect::botDieByGun() {
  if (A262_Move) A262_Move->OnDead(true);
  if (!deadSteps.empty()) SetStep(kDamaged, true);
}

void Aircraft_Me262Effect::botDieByRocket() {
  if (A262_Move) A262_Move->OnDead(false);
  HeliExplosion();
}
