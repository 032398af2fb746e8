/*
 * Flies a looping attack helicopter as a state machine. SetState decides when a leg is over and
 * picks the next point and state, and StateAction turns the current state into movement, pitch and
 * bank; they share currentState, the destination and tempMoveSpeed. The burst runs beside them as
 * a coroutine, and it is this coroutine that moves the state out of the hover. The effect class
 * passes a kill to OnDead, after which the remaining flight is a dive that ends in a crash, or
 * nothing at all.
 */
#include "enemies/air/Heli789Move.h"

#include <algorithm>

#include "battle/flow/BattleRandom.h"
#include "engine/physics/Physics.h"

namespace {
// The map whose hills make the departure climb steeper.
constexpr int32_t kSteepDepartureMap = 3;
}  // namespace

Heli789Move::Heli789MapMove::Heli789MapMove() {
  using P = AirPlanePosType;
  // Both ends of the angle range are equal, so a point can vary in its distance and height but not
  // in its angle.
  for (auto [type, angle] : {std::pair{P::BeginPos, 90.0f},
                             {P::ForwardTargetPos, 160.0f},
                             {P::BehindPos, 160.0f},
                             {P::StartLoopPos, 35.0f},
                             {P::ForwardLoopPos, 35.0f}})
    listPosMove.push_back({"", type, {angle, angle}, {135, 140}, {35, 40}});
}

// ---- life

void Heli789Move::OnEnable() {
  AttackHeliMoveBase::OnEnable();
  // Also the state of a pooled life until its set-up runs.
  currentState = state::ToBeginPos;
  // A life that ended during its approach leaves the helper set, and the next approach would then
  // neither build a new one nor start the bobbing.
  calculMoveSpeed.reset();
  // A burst that did not reach its last line leaves this raised, and SetState would start no burst
  // in the new life.
  attackRunning_ = false;
  if (rotaBody) rotaBody->SetLocalPositionAndRotation({0, 3.2f, 0}, Quaternion::Identity());
}

void Heli789Move::InitAirPlane() {
  SetDestination(DestinationType::BeginPos);
  currentState = state::ToBeginPos;
}

void Heli789Move::SetDestination(DestinationType type) {
  // The side is read when a leg begins, so the same destination type can give a point on the other
  // side in the next loop.
  const bool right = IsRightOfPlayer();
  switch (type) {
    case DestinationType::BeginPos:
      return SetPoint(MovePoint(AirPlanePosType::BeginPos, right));
    case DestinationType::ForwardTargetPos: {
      const bool playerOnRight = target && myTrans && TUtilities::IsRight(*myTrans, *target->Root());
      return SetPoint(MovePoint(AirPlanePosType::ForwardTargetPos, playerOnRight));
    }
    case DestinationType::AttackPos:
      // The player's position is read once, at the start of the run; SetState does not set this
      // destination again during it.
      return SetPoint(PlayerPos());
    case DestinationType::BehindMountain:
      return SetPoint(MovePoint(AirPlanePosType::BehindPos, !right));
    case DestinationType::StartLoopPos:
      return SetPoint(MovePoint(AirPlanePosType::StartLoopPos, right));
    case DestinationType::ForwardLoopPos:
      return SetPoint(MovePoint(AirPlanePosType::ForwardLoopPos, right));
  }
}

void Heli789Move::OnDead(bool byGun) {
  currentState = byGun ? state::OnDive : state::OnDead;
  if (byGun) StartGunDive();
}

void Heli789Move::Float(bool on) {
  if (!floatBodySc) return;
  floatBodySc->stopFloat = !on;
  floatBodySc->SetEnabled(on);
}

// This leaves currentState alone: StartAttack changes it to ToStartLoop when the burst ends.
void Heli789Move::LeaveHover() {
  ShowMuzzle(false);
  SetDestination(DestinationType::StartLoopPos);
  // The component stays enabled here; Float(false) would disable it too.
  if (floatBodySc) floatBodySc->stopFloat = true;
  calculMoveSpeed.reset();
}

// ---- decisions

void Heli789Move::SetState() {
  if (!myTrans) return;
  SetTempRotaSpeed(90, 10);
  switch (currentState) {
    case state::ToBeginPos:
      if (!Arrived()) return;
      SetDestination(DestinationType::BehindMountain);
      currentState = state::ToBehindMountain;
      return;
    case state::ToBehindMountain:
      if (!Arrived()) return;
      SetDestination(DestinationType::ForwardTargetPos);
      currentState = state::ToForwardTarget;
      return;
    case state::ToForwardTarget:
      if (!Arrived()) return;
      SetDestination(DestinationType::AttackPos);
      currentState = state::ToAttackPos;
      return;
    case state::ToAttackPos:
      des.CalculatorDis(myTrans->Position());
      // With the default of 45 the braking helper is built while the player is more than 75 away.
      // The test for an empty helper makes this happen once per run, so it starts from the speed
      // of that moment.
      if (des.distance > attackDistance + 30 && !calculMoveSpeed) {
        Float(true);
        calculMoveSpeed.emplace(myTrans, target, tempMoveSpeed, 0, attackDistance);
      }
      // Low speed, not distance, ends the run. The speed is then held at 1, so the helicopter
      // creeps forward while it fires.
      if (tempMoveSpeed < 3) {
        inTiltZ = false;
        tempMoveSpeed = 1;
        currentState = state::StartAttack;
      }
      return;
    case state::StartAttack: {
      // Needed for the test below: with the default of 45, closer than 15 is too close.
      des.CalculatorDis(myTrans->Position());
      const float pitch = rotaBody ? TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().x) : 0;
      // attackRunning_ is tested besides the muzzle because LeaveHover hides the muzzle while the
      // burst is still running.
      if (pitch > -3 && pitch < 3 && !MuzzleShown() && !attackRunning_) {
        ShowMuzzle(true);
        StartCoroutine(StartAttack());
      }
      // Too close to the player: it turns away while the burst runs on.
      if (des.distance < attackDistance / 3) LeaveHover();
      return;
    }
    case state::ToStartLoop:
      // The gain is per call, not per second: from the hover's 1 to a moveSpeed of 40 takes 52
      // calls.
      tempMoveSpeed = std::min(tempMoveSpeed + 0.75f, moveSpeed);
      if (!Arrived(5, 60)) return;
      // The point may be reached before full speed, and the two legs that can follow do not
      // accelerate.
      tempMoveSpeed = moveSpeed;
      if (BattleRandom::Source().Value() > 0.5f) {
        SetDestination(DestinationType::ForwardLoopPos);
        currentState = state::ForwardLoop;
      } else {
        SetDestination(DestinationType::BehindMountain);
        currentState = state::ToBehindMountain;
      }
      return;
    case state::ForwardLoop:
      if (!Arrived()) return;
      SetDestination(DestinationType::BehindMountain);
      currentState = state::ToBehindMountain;
      return;
    default:
      return;
  }
}

Routine Heli789Move::StartAttack() {
  const float half = AttackTime * 0.5f;
  attackRunning_ = true;
  if (!Falling()) ShowMuzzle(true);
  co_await WaitForSeconds(half);
  // The single hit falls halfway through the burst, 0.5 s in with the default AttackTime of 1.
  if (!Falling()) HitPlayer(bulletHitEffect, 3, -1);
  co_await WaitForSeconds(half);
  LeaveHover();
  // Without the test, a helicopter shot down during the burst would leave its dive and climb away.
  if (!Falling()) currentState = state::ToStartLoop;
  attackRunning_ = false;
}

// ---- motion

void Heli789Move::StateAction() {
  if (!myTrans) return;
  auto pitch = [this](float current, float end, float multiplier, float speed) {
    Pitch(current, end, multiplier, speed, 15);
  };
  switch (currentState) {
    case state::ToBeginPos:
    case state::ToForwardTarget:
      Forward(moveSpeed);
      Turn(tempRotaSpeed);
      break;
    case state::ToAttackPos:
      if (tempMoveSpeed > 10 && tempMoveSpeed < moveSpeed) {
        pitch(18, 1, 1, 1);  // nose up while braking
      } else {
        // The flag keeps the general Bank at the end from overriding this one; it stays raised
        // until SetState begins the hover.
        inTiltZ = true;
        BankTo(myTrans->Position() + myTrans->Forward(), 0.2f, 25);
        pitch(1, 1, 0.5f, 1);
      }
      if (calculMoveSpeed) tempMoveSpeed = std::min(calculMoveSpeed->GetMoveSpeedByDistance(), moveSpeed);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      break;
    case state::StartAttack:
      pitch(1, 1, 1, 1.2f);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      break;
    case state::ToStartLoop: {
      pitch(1, tempMoveSpeed, 1, 3);
      // The climb is a share of the forward speed: at 40 it is 10 on the steep map and 4
      // elsewhere.
      const float climb = CurrentMap.mapName == kSteepDepartureMap ? 0.25f : 0.1f;
      MoveLocal(Vector3(0, climb, 1) * tempMoveSpeed);
      Turn(tempRotaSpeed);
      break;
    }
    case state::ToBehindMountain:
      pitch(1, 1, 0.5f, 1);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      break;
    case state::ForwardLoop:
      tempRotaSpeed = std::min(tempRotaSpeed + 0.1f, rotaSpeed);
      Forward(tempMoveSpeed);
      Turn(tempRotaSpeed);
      pitch(1, 1, 1, 1);
      break;
    case state::OnDead:
      Float(false);
      return;
    case state::OnDive:
      Dive();
      break;
  }
  // The state is tested again because Dive may have changed it to OnDead in this same call.
  if (!inTiltZ && currentState != state::OnDead) Bank(0.2f, 25);
}

void Heli789Move::Dive() {
  diveTime += Time::DeltaTime();
  MoveLocal({0, dropSpeedOnTime.Evaluate(diveTime) * moveSpeed, 0.5f * moveSpeed});
  Pitch(1, 40, 1, 1, 15);
  if (rotaBody) {
    Vector3 world = rotaBody->EulerAngles();
    world.y += 2;  // the spin, per frame
    rotaBody->SetEulerAngles(world);
  }
  const Vector3 p = myTrans->Position();
  if (Crashed(p + headAirPlane, p + tailAirPlane, 1, groundMask)) {
    // Leaving OnDive makes this the last Dive step, so the crash sets off one explosion.
    currentState = state::OnDead;
    if (heli789Effect) heli789Effect->HeliExplosion();
    Float(false);
  }
}

// ---- effect

void Heli789Effect::botDieByGun() {
  // No explosion here: Dive sets it off when the ground is touched.
  if (heli789Move) heli789Move->OnDead(true);
}

void Heli789Effect::botDieByRocket() {
  if (heli789Move) heli789Move->OnDead(false);
  HeliExplosion();
}
