/*
 * Flies a helicopter in with a vehicle slung beneath it, lets the vehicle go at the end of the
 * approach and flies away. InitAirPlane places the body and then creates the load; afterwards
 * SetState decides on changes of state and StateAction moves the body along the curves by
 * timeCount. Two deaths can break this course: the load's, heard through its IsDead event, sends
 * the helicopter away early, and the helicopter's own leads to a dive or straight to the Dead
 * state. The IsDead listener and watchingLoad_ must change together.
 */
#include "enemies/rotor/BoeingRopeMove.h"

#include "config/gen/battle_maps.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/CarriedLoad.h"
#include "enemies/common/VehicleGroupKit.h"
#include "enemies/rotor/RopeControl.h"
#include "enemies/wheeled/D_Car.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void BoeingRopeMove::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  // A placeholder until InitAirPlane reads the real length from the curve.
  timeMove = 50;
  timeCount = 0;
  isVehicalDead = false;
  if (StartRope) {
    StartRope->GetGameObject()->SetActive(true);
    StartRope->SetLocalPosition({0, 2, 0});
  }
  // The body is parked far away until InitAirPlane puts it at the start of the approach.
  if (rotaBody) rotaBody->SetLocalPositionAndRotation({0, 1000, 1000}, Quaternion::Identity());
  dropSpeedCound = 0;
  if (SpawmBotPos) SpawmBotPos->SetLocalPosition({0, 0, -6});
}

void BoeingRopeMove::OnDisable() {
  // A helicopter taken out while it still watches its load must not hear of the load's death.
  if (BotSpawm && watchingLoad_) BotSpawm->IsDead.RemoveListener(Bind<&BoeingRopeMove::OnVehicalDead>(this));
  watchingLoad_ = false;
}

// The order matters: the height curve is chosen before its first value is read, and the body is
// placed and the root turned before SpawmBot, which takes the load's heading from the body.
void BoeingRopeMove::InitAirPlane() {
  myTrans->SetPosition(myTrans->Position() + Vector3{0, DropHeight, 0});
  SetFloating(true);
  if (StartRope) StartRope->GetGameObject()->SetActive(true);
  if (std::optional<BoeingMoveInHeight> chosen = CurveCarrierKit::ChooseMoveIn(MoveInYCuverList)) moveInY = *chosen;
  timeMove = CurveCarrierKit::LastKeyTime(moveInZ);
  if (rotaBody) rotaBody->SetLocalPosition({0, moveInY.Curve.Evaluate(0), moveInZ.Evaluate(0)});
  SetAirPlaneLootAtTarget();
  currentState = state::MoveIn;
  SpawmBot();
}

void BoeingRopeMove::SetAirPlaneLootAtTarget() { CurveCarrierKit::FaceAwayFromAttackPoint(myTrans, botNet); }

void BoeingRopeMove::SpawmBot() {
  // Only this life's list is loaded: a pooled helicopter never slings the last life's vehicle.
  listBotID = NewList<Ref<BotSpawnConfig>>();
  CarriedLoad::Load(botNet, carryAttributes, listBotID);
  if (!listBotID || listBotID->empty() || !SpawmBotPos) return;
  BotSpawm = CarriedLoad::Drop(listBotID->front(), SpawmBotPos->Position());
  if (!BotSpawm) return;
  const Ref<Transform>& load = BotSpawm->GetTransform();
  const Vector3 ahead = rotaBody ? rotaBody->Position() + rotaBody->Forward() * 5 : load->Position();
  // The target is set to the load's own height, so the load only turns sideways and stays level:
  // for a load at 40 and a body at 55, it looks at a point at 40.
  load->LookAt(Vector3{ahead.x, load->Position().y, ahead.z});
  load->SetPosition(SpawmBotPos->Position());
  load->SetParent(SpawmBotPos, true);
  BotSpawm->ShowShadow(false);
  d_CarBotSpawm = BotSpawm->GetComponent<D_Car>();
  // A slung car must not start its drive on its own while it hangs.
  if (d_CarBotSpawm) d_CarBotSpawm->nonExplosion = true;
  BotSpawm->IsDead.AddListener(Bind<&BoeingRopeMove::OnVehicalDead>(this));
  watchingLoad_ = true;
}

void BoeingRopeMove::SetState() {
  switch (currentState) {
    case state::MoveIn:
      if (timeCount >= timeMove) currentState = state::Idle;
      break;
    // Idle lasts for a single check: the load is released and the departure begins in the same
    // step.
    case state::Idle:
      ReleaseBot();
      MoveOut();
      break;
    case state::MoveOut:
      if (timeCount >= CurveCarrierKit::LastKeyTime(moveOutZ)) {
        // Leaving is not a kill: the bot manager takes the helicopter out as hidden.
        if (!IsBotDead())
          KillBot();
        else
          GetGameObject()->SetActive(false);
      }
      break;
    default:
      break;
  }
}

void BoeingRopeMove::StateAction() {
  const float dt = Time::DeltaTime();
  switch (currentState) {
    case state::MoveIn:
      timeCount += dt;
      CurveCarrierKit::PlaceOnCurves(rotaBody, moveInY.Curve, moveInZ, moveInRota, timeCount);
      break;
    case state::MoveOut:
      timeCount += dt;
      if (!isVehicalDead) {
        CurveCarrierKit::PlaceOnCurves(rotaBody, moveOutY, moveOutZ, moveOutRota, timeCount);
      } else if (rotaBody) {
        // After the load's death the departure can begin in mid-approach, with a pitch unlike the
        // curve's first key. The position follows the curve directly, but the pitch is eased: at a
        // 0.02 s frame it covers 0.2 of the gap, so 10 degrees goes to 8 when the curve asks for
        // 0.
        rotaBody->SetLocalPosition({0, moveOutY.Evaluate(timeCount), moveOutZ.Evaluate(timeCount)});
        const float pitch = TUtilities::ConvertAngle180(rotaBody->LocalEulerAngles().x);
        rotaBody->SetLocalEulerAngles({Mathf::LerpAngle(pitch, moveOutRota.Evaluate(timeCount), 10 * dt), 0, 0});
      }
      break;
    case state::DiveOnDead: {
      dropSpeedCound += dt;
      CurveCarrierKit::DiveStep(rotaBody, rotaBody, dropDri, dropSpeed, rotaBodyOnDead, rotaSpeedOnDead,
                                dropSpeedCound);
      if (CurveCarrierKit::Crashed(rotaBody, headAirPlane, tailAirPlane, 0.3f, groundLayer)) {
        SetState(5);
        if (effectSc) effectSc->HeliExplosion();
        if (LoadAlive()) VehicleGroupKit::KillByForce(BotSpawm);
        break;
      }
      RaycastHit hit;
      // The load can reach the ground before the helicopter does; with ground 0.5 or less below
      // it, it is destroyed on its own.
      if (LoadAlive() &&
          Physics::Raycast(BotSpawm->GetTransform()->Position(), Vector3::Down(), hit, 50, groundLayer) &&
          hit.distance <= 0.5f)
        VehicleGroupKit::KillByForce(BotSpawm);
      break;
    }
    default:
      break;
  }
}

void BoeingRopeMove::SetState(int stateIndex) {
  switch (stateIndex) {
    case 6:
      currentState = state::DiveOnDead;
      SetFloating(false);
      dropDri = CurveCarrierKit::DiveDirection(rotaBody, diveDirOnDead, groundLayer);
      break;
    case 5:
      currentState = state::Dead;
      SetFloating(false);
      // Running tweens on the body are stopped so that they do not go on moving it after death.
      if (rotaBody) Tween::Kill(rotaBody->GetGameObject());
      if (ropeControl) ropeControl->OnDropOnAirPlaneDead(BotSpawm, true);
      LowerRopeTop();
      break;
    case 0:
      currentState = state::MoveIn;
      break;
    default:
      currentState = static_cast<state>(stateIndex);
      break;
  }
}

void BoeingRopeMove::LowerRopeTop() {
  if (StartRope) Tween::MoveLocalY(StartRope->GetGameObject(), -100, 4.5f);
}

// Does nothing when there is no load, so a second call is harmless. The listener must go before
// BotSpawm is cleared, and the load is unparented, keeping its world position, before the car is
// enabled.
void BoeingRopeMove::LetGoOfLoad() {
  if (!BotSpawm) return;
  BotSpawm->ShowShadow(true);
  BotSpawm->GetTransform()->SetParent(Ref<Transform>(), true);
  if (watchingLoad_) BotSpawm->IsDead.RemoveListener(Bind<&BoeingRopeMove::OnVehicalDead>(this));
  watchingLoad_ = false;
  if (d_CarBotSpawm) d_CarBotSpawm->EnableBot();
  BotSpawm = nullptr;
  d_CarBotSpawm = nullptr;
}

void BoeingRopeMove::ReleaseBot() {
  LetGoOfLoad();
  if (!ropeControl) return;
  // With the load gone, the rope's end is tied to the rope control's own transform.
  ropeControl->SetEndRopeTrans(ropeControl->GetTransform());
  ropeControl->ScaleRopeLength(2);
  ropeControl->TurnOffSubRope();
}

void BoeingRopeMove::ReleaseBotOnAirPlaneDead() { LetGoOfLoad(); }

void BoeingRopeMove::MoveOut() {
  timeCount = 0;
  currentState = state::MoveOut;
  // Run at once, so the body is already on the departure curves in this step.
  StateAction();
}

void BoeingRopeMove::OnVehicalDead(bool isDead) {
  if (!isDead) return;
  Ref<BotNetwork> load = BotSpawm;
  // A load that dies during the helicopter's own dive or after its death must not start a
  // departure; then only the rope is told.
  if (!IsBotDead() && currentState != state::Dead && currentState != state::DiveOnDead) {
    isVehicalDead = true;
    if (ropeControl) ropeControl->SetEndRopeTrans(rotaBody, 1);
    if (rotaBody) {
      // The helicopter turns back from where its body is: the root comes to the body.
      const Vector3 at = rotaBody->Position();
      myTrans->SetPosition(at);
      // Moving the root carries the body along, so the body is put back at the saved world
      // position. With the root at height 50 and the body at 80, both end at 80 and the departure
      // curves count from there.
      rotaBody->SetPosition(at);
    }
    MoveOut();
  }
  if (ropeControl) ropeControl->OnDropOnAirPlaneDead(load, false);
}

void BoeingRopeMove::OnDead(bool isDead) {
  if (!isDead) return;
  currentState = state::Dead;
  // In the last second of the approach the load is still delivered: with timeMove 12 and timeCount
  // 11.4, 0.6 s remain, so it is released and MoveOut replaces the Dead state just set. Earlier
  // than that, the rope control handles the load's fall.
  if (timeMove - timeCount < 1) {
    ReleaseBot();
    MoveOut();
  } else if (ropeControl) {
    ropeControl->OnDropOnAirPlaneDead(BotSpawm, false);
  }
  LowerRopeTop();
}

void BoeingRopeMove::SetFloating(bool on) {
  if (floatBody) floatBody->SetEnabled(on);
}

// ---- the effect

void BoeingRopeEffect::botDieByGun() {
  if (moveScript) moveScript->SetState(6);
}

void BoeingRopeEffect::botDieByRocket() {
  if (moveScript) moveScript->SetState(5);
}

void BoeingRopeEffect::HeliExplosion() {
  HeliExplosionNoDamage();
  if (moveBody) TUtilities::SpawmExplosion(explosionObject, botNet, moveBody->Position(), 0, true, false, 1, 0, 1);
  if (iconEffect) iconEffect->SetActive(false);
}
