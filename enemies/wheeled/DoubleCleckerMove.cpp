/*
 * Drives the vehicle corner by corner along its path and runs each stop as a chain of callbacks. A
 * stop waits a second and then adds a cannon aim to vehicleAction; the finished aim starts the
 * salvo, and once the turret has turned back, OnCannonBack clears the leg's flags and asks for the
 * next move. Steps in vehicleAction repeat until they remove themselves or the list is cleared, so
 * aiming and the body jolt can span frames. The effect class follows the weak point through two
 * listeners and passes the death on to the mover.
 */
#include "enemies/wheeled/DoubleCleckerMove.h"

#include <algorithm>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/projectile/CounterMeasures.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

using LauncherKit::SetShown;

void DoubleCleckerMove::OnEnable() {
  CarMoveBase::OnEnable();
  atkMGOnThisTurn = false;
  isCaculateDistanceToEnd = false;
  Invoke("CheckParent", 0.3f);
  ResetParam();
}

void DoubleCleckerMove::ResetParam() {
  for (const Ref<Transform>& part : {rotateCannon, rotateMachineGun})
    if (part) part->SetLocalRotation(Quaternion::Identity());
  BarrelsTo(cannonZPos, 0.1f);
}

void DoubleCleckerMove::BarrelsTo(float z, float duration) {
  for (const Ref<GameObject>& barrel : {cannonLeft, cannonRight})
    if (barrel) Tween::MoveLocalZ(barrel, z, duration);
}

void DoubleCleckerMove::InitVehical() {
  CarMoveBase::InitVehical();
  vehicleAction.Add(Bind<&DoubleCleckerMove::RotaMGToTarget>(this));
}

void DoubleCleckerMove::OnDisable() {
  CarMoveBase::OnDisable();
  vehicleAction.Clear();
  // Cancels the turret's turn back, whose completion would otherwise call OnCannonBack and send a
  // disabled vehicle on its next leg.
  if (rotateCannon) Tween::Kill(rotateCannon->GetGameObject());
}

void DoubleCleckerMove::RotaMGToTarget() {
  if (rotateMachineGun && target) rotateMachineGun->LookAt(target->Position());
}

// ---- driving, with one machine-gun burst as each leg starts

void DoubleCleckerMove::BotMoveAction() {
  // The stop drives the vehicle on: the step keeps still past the end.
  if (!StepCorner({false, true})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  const float r = Vector3::Distance(position, endDestination);
  RotaWheelY(Quaternion::LookRotation(destination - position));
  // The first step of a leg records the straight distance to its end. On a leg of 40 the burst may
  // start while more than 20 remain, which holds on that same first step; the flag then bars a
  // second burst until OnCannonBack clears it.
  if (!isCaculateDistanceToEnd) {
    totalDistanceToEnd = r;
    isCaculateDistanceToEnd = true;
  }
  if (r > 0.5f * totalDistanceToEnd && !atkMGOnThisTurn) {
    atkMGOnThisTurn = true;
    StartCoroutine(AttackMachineGun());
  }
  if (d > botAgent->radius + 0.1f) {
    const float dt = Time::DeltaTime();
    // Only the last corner feeds its real distance to the slowdown curve. Earlier corners pass
    // 10000, which reads the curve's far end, so the vehicle does not brake at each bend.
    movement = moveDir * dt * tempMoveSpeed * SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) *
               speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    CalculateRotaSpeed(myTrans, destination, tempMoveSpeed, d, 135);
    // The turn speed is capped at 80 plus the seconds of driving counted so far: at 5 seconds it
    // can't exceed 85, however high RotaSpeed is.
    TUtilities::RotaToTarget(myTrans, destination, std::min(RotaSpeed, countTimeSpeedUp + 80));
    botAgent->Move(movement);
    SetWheelRota();
    return;
  }
  // The corner counts as reached within the agent's radius plus 0.1, and this step makes no move.
  // With three corners, pathIter going from 2 to 3 ends the path.
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

// Runs beside the driving and is not kept in attackCoroutine. A death during the first wait
// cancels the burst; after that the muzzle is switched off two seconds later in either case.
Routine DoubleCleckerMove::AttackMachineGun() {
  co_await WaitForSeconds(2);
  if (IsBotDead() || !muzzle) co_return;
  muzzle->GetGameObject()->SetActive(true);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(2);
  muzzle->GetGameObject()->SetActive(false);
}

// ---- the stop: the cannons

void DoubleCleckerMove::OnBotStoped() {
  StartRotaOnStop();
  // A tween of the vehicle, so that a death (which kills the vehicle's tweens) cancels the aim.
  Tween::DelayedCall(GetGameObject(), 1, Delegate<void()>(Bind<&DoubleCleckerMove::StartCannonAim>(this)));
}

void DoubleCleckerMove::StartCannonAim() { vehicleAction.Add(Bind<&DoubleCleckerMove::RotaCannonToTarget>(this)); }

void DoubleCleckerMove::RotaCannonToTarget() {
  // Yaw holds the step here until the turret is on target, and a missing target keeps it waiting.
  // The step must remove itself before the attack starts, or each further run would start another
  // salvo.
  if (!target || !TurretTurn().Yaw(rotateCannon, target->Position(), 1.5f * rotaSpeed, 1)) return;
  vehicleAction.Remove(Bind<&DoubleCleckerMove::RotaCannonToTarget>(this));
  attackCoroutine = StartCoroutine(AttackCannon());
}

Routine DoubleCleckerMove::AttackCannon() {
  if (IsBotDead()) co_return;
  co_await WaitForSeconds(1);
  for (const Ref<Transform>& point : listCannonPosition) {
    if (!point) continue;
    Ref<RocketMove> shell = TUtilities::SpwamRocket(bulletSource, target, botNet, point->Position(), point->Rotation(),
                                                    false, true, 0, 60, -1, 1);
    // The aim turns the turret in yaw only, so each shell is pointed at the target itself to take
    // up the difference in height.
    if (shell && target) shell->GetTransform()->LookAt(target->Position());
  }
  StartShakeOnFire();
  co_await WaitForSeconds(2);
  // The next leg hangs on the end of this two-second turn. Without a turret there is no tween to
  // complete, so the callback is called directly, or the vehicle would stay at its stop.
  if (rotateCannon)
    Tween::RotateLocal(rotateCannon->GetGameObject(), Vector3::Zero(), 2)
        .OnComplete(Delegate<void()>(Bind<&DoubleCleckerMove::OnCannonBack>(this)));
  else
    OnCannonBack();
}

void DoubleCleckerMove::OnCannonBack() {
  atkMGOnThisTurn = false;
  isCaculateDistanceToEnd = false;
  SetBotMove(nullptr);
}

void DoubleCleckerMove::StartShakeOnFire() {
  countTime = LauncherKit::RockLength(*this);
  // Each barrel slides 0.3 behind its rest position and then returns: with cannonZPos at 1.2 it
  // goes to 0.9 in 0.1 s and back in 0.3 s.
  for (const Ref<GameObject>& barrel : {cannonLeft, cannonRight})
    if (barrel)
      Tween::MoveLocalZ(barrel, cannonZPos - 0.3f, 0.1f)
          .OnComplete(Delegate<void()>(Bind<&DoubleCleckerMove::BarrelsBack>(this)));
  vehicleAction.Add(Bind<&DoubleCleckerMove::ShakeBodyOnFire>(this));
}

void DoubleCleckerMove::BarrelsBack() { BarrelsTo(cannonZPos, 0.3f); }

void DoubleCleckerMove::ShakeBodyOnFire() {
  if (LauncherKit::RockOnFire(*this, countTime, 1))
    vehicleAction.Remove(Bind<&DoubleCleckerMove::ShakeBodyOnFire>(this));
}

// ---- the effect

void DoubleCleckerEffect::InitiBot() {
  isFirstTimeWPHited = false;
  if (jammingRadar) jammingRadar->SetEnabled(true);
  SetShown(gunColli, false);
  SetShown(light, true);
  SetShown(lightBreak, false);
  if (quad) quad->GetTransform()->SetLocalScale(quadScale);
  FlickQuad();
  target = TUtilities::TargetTrans();
  // The state above is reset on each call, but the listeners are added once until StopListening
  // clears the flag; adding them twice would run each handler twice.
  if (listening_) return;
  if (enemyHealth) enemyHealth->OffWeakPoint.AddListener(Bind<&DoubleCleckerEffect::OnWeakPointBreak>(this));
  if (botNet) botNet->SocketO_WeakpointChanged.AddListener(Bind<&DoubleCleckerEffect::OnWeakPointHealthChanged>(this));
  listening_ = true;
}

void DoubleCleckerEffect::StopListening() {
  if (!listening_) return;
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&DoubleCleckerEffect::OnWeakPointBreak>(this));
  if (botNet)
    botNet->SocketO_WeakpointChanged.RemoveListener(Bind<&DoubleCleckerEffect::OnWeakPointHealthChanged>(this));
  listening_ = false;
}

void DoubleCleckerEffect::OnDisable() {
  AirPlaneEffectBase::OnDisable();
  StopListening();
}

// FlickQuad and FlickBack start each other on completion, so the pulse has no end of its own. At
// the default speed a cycle lasts one second. Clearing isFlick stops it only here, after the quad
// is back at quadScale.
void DoubleCleckerEffect::FlickQuad() {
  if (!isFlick || !quad) return;
  Tween::Scale(quad, Vector3::One(), flickSpeed)
      .SetEase(Ease::InCubic)
      .OnComplete(Delegate<void()>(Bind<&DoubleCleckerEffect::FlickBack>(this)));
}

void DoubleCleckerEffect::FlickBack() {
  if (!quad) return;
  Tween::Scale(quad, quadScale, flickSpeed)
      .SetEase(Ease::OutCubic)
      .OnComplete(Delegate<void()>(Bind<&DoubleCleckerEffect::FlickQuad>(this)));
}

// Answers the first damage only. The flag blocks repeats and InitiBot clears it again.
void DoubleCleckerEffect::OnWeakPointHealthChanged(Ref<Korvane::ConfigData::Models::WeakPointAttribute>) {
  if (isFirstTimeWPHited) return;
  isFirstTimeWPHited = true;
  if (spawnSmokeRocket) spawnSmokeRocket->SpawmRocketSmoke(target, 1);
  if (botNet)
    botNet->SocketO_WeakpointChanged.RemoveListener(Bind<&DoubleCleckerEffect::OnWeakPointHealthChanged>(this));
}

void DoubleCleckerEffect::OnWeakPointBreak(Ref<Transform> obj) {
  TUtilities::SpawmExplosion(explosionObject, 0, 20, obj ? obj->Position() : GetTransform()->Position(), false,
                             TUtilities::ShooterId(botNet), false, 0, 0, 1);
  if (spawnSmokeRocket) spawnSmokeRocket->SpawmRocketSmoke(target, 1);
  SetShown(gunColli, true);
  SetShown(light, false);
  SetShown(lightBreak, true);
  if (jammingRadar) jammingRadar->SetEnabled(false);
}

void DoubleCleckerEffect::OnDead(bool deadState) {
  AirPlaneEffectBase::OnDead(deadState);
  if (enemyHealth) enemyHealth->OffWeakPoint.RemoveListener(Bind<&DoubleCleckerEffect::OnWeakPointBreak>(this));
  // Killing the tween breaks the pulse, since its completion is what starts the next half.
  if (quad) Tween::Kill(quad);
}

void DoubleCleckerEffect::Wreck(bool byGun) {
  if (doubleCleckerMove) doubleCleckerMove->OnDead(byGun);
  HeliExplosion(GetTransform()->Position());
  SetStep(kDamaged, false);
}
