/*
 * Animates a drone's body, wings and legs from code in two ways. Idle, turning and moving poses
 * are curves read at a running countTime and written to local transforms every frame, while leg
 * pick-up, wing beats and the barrel swing are timed tweens, chained by waits or completion
 * callbacks. Tweens belong to the object they were started on, so the death handlers must stop the
 * coroutines and kill the tweens on each object involved.
 */
#include "enemies/rotor/ScifiDroneBodyController.h"

#include "battle/enemy/TUtilities.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
// The node's local rotation with its local x angle replaced.
void SetLocalX(const Ref<Transform>& t, float x) {
  if (!t) return;
  const Vector3 e = t->LocalEulerAngles();
  t->SetLocalEulerAngles({x, e.y, e.z});
}
TweenHandle WingTo(const Ref<Transform>& wing, float x, float time) {
  // An empty handle tells the caller that there is no tween on which to hang a completion.
  if (!wing) return {};
  const Vector3 e = wing->LocalEulerAngles();
  return Tween::RotateLocal(wing->GetGameObject(), Vector3{x, e.y, e.z}, time);
}
void KillTweens(const Ref<Transform>& t) {
  if (t) Tween::Kill(t->GetGameObject());
}
}  // namespace

// ---- the legs

void ScifiDroneLegController::OnEnable() {
  // Only the high row is reset, because LegPickUp leaves it raised at 30 while the lower rows move
  // on to -25.
  for (const Ref<Transform>& part : HighLegList)
    if (part) part->SetLocalRotation(Quaternion::Identity());
}

void ScifiDroneLegController::RotatePartOfLeg(const std::vector<Ref<Transform>>& listPartLeg, float val) {
  // One pose for each of the first three parts; further parts are left alone. A val of 30 gives x
  // -30 for the first, z -30 for the second and z 30 for the third, with the other axes set to 0.
  const Vector3 poses[3] = {{-val, 0, 0}, {0, 0, -val}, {0, 0, val}};
  for (size_t i = 0; i < listPartLeg.size() && i < 3; ++i)
    if (listPartLeg[i]) listPartLeg[i]->SetLocalEulerAngles(poses[i]);
}

void ScifiDroneLegController::PoseAllRows(float val) {
  RotatePartOfLeg(HighLegList, val);
  PoseLowerRows(val);
}

void ScifiDroneLegController::PoseLowerRows(float val) {
  RotatePartOfLeg(MiddleLegList, val);
  RotatePartOfLeg(LowLegList, val);
}

void ScifiDroneLegController::HandleDroneLegPickUp() {
  if (IsActiveAndEnabled()) StartCoroutine(LegPickUp());
}

Routine ScifiDroneLegController::LegPickUp() {
  Tween::Value(GetGameObject(), 0, 30, 0.5f, Delegate<void(float)>(Bind<&ScifiDroneLegController::PoseAllRows>(this)));
  // The second tween starts 0.05 s before the first ends, so the lower rows pass into the downward
  // move without a pause.
  co_await WaitForSeconds(0.45f);
  Tween::Value(GetGameObject(), 30, -25, 0.5f,
               Delegate<void(float)>(Bind<&ScifiDroneLegController::PoseLowerRows>(this)));
}

void ScifiDroneLegController::OnDroneDead() {
  // The coroutine is stopped too, since one still in its wait would otherwise start the second
  // tween after the kill.
  StopAllCoroutines();
  Tween::Kill(GetGameObject());
}

// ---- the body

void ScifiDroneBodyController::Update() {
  countTime += Time::DeltaTime();
  UpdateScifiDroneState();
}

void ScifiDroneBodyController::UpdateScifiDroneState() {
  if (scifiDroneState == ScifiDroneBodyState::Idle) HandleIdleDrone();
}

void ScifiDroneBodyController::HandleIdleDrone() {
  valueIdleMoveX = idleBodyMoveX.Evaluate(countTime);
  valueIdleMoveY = idleBodyMoveY.Evaluate(countTime);
  const Ref<Transform>& t = GetTransform();
  // Writes position only and keeps z, so the idle sway can go on while SetPitch rotates the same
  // node.
  t->SetLocalPosition({valueIdleMoveX, valueIdleMoveY, t->LocalPosition().z});
}

void ScifiDroneBodyController::HandleRotateAlternateWingDrone(float rotationValue, float timeRotate) {
  // Kept in a field because WingsBack is a completion callback without arguments. The return takes
  // half as long: 0.4 s out means 0.2 s back.
  wingTime_ = timeRotate;
  WingTo(wingRight, -rotationValue, timeRotate);
  if (TweenHandle left = WingTo(wingLeft, rotationValue, timeRotate))
    left.OnComplete(Delegate<void()>(Bind<&ScifiDroneBodyController::WingsBack>(this)));
}

void ScifiDroneBodyController::WingsBack() {
  WingTo(wingRight, 0, wingTime_ * 0.5f);
  WingTo(wingLeft, 0, wingTime_ * 0.5f);
}

void ScifiDroneBodyController::SetPitch(float value) { SetLocalX(GetTransform(), value); }

void ScifiDroneBodyController::HandleAttackBarrel() {
  Tween::Value(GetGameObject(), 0, 40, 0.3f, Delegate<void(float)>(Bind<&ScifiDroneBodyController::SetPitch>(this)))
      .OnComplete(Delegate<void()>(Bind<&ScifiDroneBodyController::SwingDown>(this)));
}

void ScifiDroneBodyController::SwingDown() {
  bodyRotateXNow = GetTransform()->LocalEulerAngles().x;
  Tween::Value(GetGameObject(), bodyRotateXNow, -80, 0.4f,
               Delegate<void(float)>(Bind<&ScifiDroneBodyController::SetPitch>(this)))
      .OnComplete(Delegate<void()>(Bind<&ScifiDroneBodyController::SwingBack>(this)));
}

void ScifiDroneBodyController::SwingBack() {
  // Euler angles may read back as 0 to 360, where -80 appears as 280. Converting it makes the body
  // return through 80 degrees instead of turning 280 the long way.
  bodyRotateXNow = TUtilities::ConvertAngle180(GetTransform()->LocalEulerAngles().x);
  Tween::Value(GetGameObject(), bodyRotateXNow, 0, 0.5f,
               Delegate<void(float)>(Bind<&ScifiDroneBodyController::SetPitch>(this)))
      .OnComplete(Delegate<void()>(Bind<&ScifiDroneBodyController::Release>(this)));
}

void ScifiDroneBodyController::OnDroneDead() {
  scifiDroneState = ScifiDroneBodyState::None;
  StopAllCoroutines();
  Tween::Kill(GetGameObject());
  // The wings carry tweens on their own objects, which the kill on the body does not reach.
  KillTweens(wingLeft);
  KillTweens(wingRight);
}

// ---- the stand-alone animator

void AircraftScifiDroneState::Update() {
  countTime += Time::DeltaTime();
  UpdateScifiDroneState(scifiDroneState, true);
}

void AircraftScifiDroneState::UpdateScifiDroneState(ScifiDroneState state, bool isLeft) {
  switch (state) {
    case ScifiDroneState::Idle:
      HandleIdleDrone();
      break;
    case ScifiDroneState::Rotate:
      HandleRotateDrone(isLeft);
      break;
    case ScifiDroneState::Move:
      HandleMovingDrone();
      break;
  }
}

void AircraftScifiDroneState::HandleIdleDrone() {
  valueIdleMoveX = idleBodyMoveX.Evaluate(countTime);
  valueIdleMoveY = idleBodyMoveY.Evaluate(countTime);
  valueIdleRotaZ = idleBodyRotaZ.Evaluate(countTime);
  valueIdleWingZ = idleWingRotaZ.Evaluate(countTime);
  valueIdleLeg = idleCurveLowLeg.Evaluate(countTime);
  const Ref<Transform>& t = GetTransform();
  t->SetLocalPosition({valueIdleMoveX, valueIdleMoveY, t->LocalPosition().z});
  const Vector3 e = t->LocalEulerAngles();
  t->SetLocalEulerAngles({e.x, e.y, valueIdleRotaZ});
  // The wings mirror each other, with the curve scaled by 10: a value of 0.5 puts the left at 5
  // and the right at -5.
  if (wingLeft) wingLeft->SetLocalEulerAngles({0, 0, 10 * valueIdleWingZ});
  if (wingRight) wingRight->SetLocalEulerAngles({0, 0, -10 * valueIdleWingZ});
  if (scifiDroneLegController)
    ScifiDroneLegController::RotatePartOfLeg(scifiDroneLegController->LowLegList, -valueIdleLeg);
}

void AircraftScifiDroneState::HandleRotateDrone(bool isLeft) {
  // One sign mirrors body and wings together, so the same curves serve turns to both sides. The
  // yaw goes to parentBody, leaving this node's own rotation alone.
  const float sign = isLeft ? 1.0f : -1.0f;
  valueRotaBodyY = sign * rotateBodyY.Evaluate(countTime);
  valueRotaWingX = sign * rotateWingX.Evaluate(countTime);
  if (parentBody) parentBody->SetLocalEulerAngles({0, valueRotaBodyY, 0});
  if (wingLeft) wingLeft->SetLocalEulerAngles({valueRotaWingX, 0, 0});
  if (wingRight) wingRight->SetLocalEulerAngles({-valueRotaWingX, 0, 0});
}

void AircraftScifiDroneState::HandleMovingDrone() {
  valueMoveRotaX = movingBodyX.Evaluate(countTime);
  valueMoveWingX = movingWingX.Evaluate(countTime);
  GetTransform()->SetLocalEulerAngles({valueMoveRotaX, 0, 0});
  // Both wings take the same angle here, unlike the opposed angles of a turn.
  if (wingLeft) wingLeft->SetLocalEulerAngles({valueMoveWingX, 0, 0});
  if (wingRight) wingRight->SetLocalEulerAngles({valueMoveWingX, 0, 0});
}
