/*
 * Fires one rocket at the target at each stop and answers the first rocket aimed at the car with a
 * salvo of small ones. A stop waits for rotaBotTurretOrGun: OnBotStoped starts the aiming, the
 * OnRotaDone event starts StartAttack, and that drives the car on after the shot. The interception
 * runs beside this through vehicleAction, from OnIsTargetRocket by way of CheckInterceptRocket to
 * SpawmRocket. RotaWheelY steers the first two axles.
 */
#include "enemies/wheeled/Stryker1128Move.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"

using VelmorFW::EventDriven::Bind;

void Stryker1128Move::OnEnable() {
  VehicleMovementBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBaseNow();
}

void Stryker1128Move::InitVehical() {
  VehicleMovementBase::InitVehical();
  interceptRocket = false;
  rocketTarget = nullptr;
  // The interception is armed again above even when the listeners are still in place; the flag
  // only keeps them from being added twice.
  if (listening_) return;
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&Stryker1128Move::OnIsTargetRocket>(this));
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.AddListener(Bind<&Stryker1128Move::OnRotaDone>(this));
  listening_ = true;
}

void Stryker1128Move::StopListening() {
  if (!listening_) return;
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&Stryker1128Move::OnIsTargetRocket>(this));
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.RemoveListener(Bind<&Stryker1128Move::OnRotaDone>(this));
  listening_ = false;
}

void Stryker1128Move::OnDisable() {
  VehicleMovementBase::OnDisable();
  StopListening();
}

void Stryker1128Move::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->RotaAllPartToTargetAndStop(target, 1, 1);
}

void Stryker1128Move::OnRotaDone() { attackCoroutine = StartCoroutine(StartAttack()); }

Routine Stryker1128Move::StartAttack() {
  int damage = kDamage, radius = kRadius;
  co_await WaitForSeconds(1);
  const auto stats = botNet ? botNet->Kind() : nullptr;
  // The first damage area, if the bot has one, replaces both defaults; decimals are cut off, so
  // 12.9 becomes 12.
  if (stats && stats->RadiusDamageAreas && !stats->RadiusDamageAreas->empty() && stats->RadiusDamageAreas->front()) {
    damage = TruncToInt32(stats->RadiusDamageAreas->front()->PVEDamage);
    radius = TruncToInt32(stats->RadiusDamageAreas->front()->Radius);
  }
  if (!IsBotDead()) {
    LauncherKit::RestartFlash(EffectFire);
    if (rocketLanchsPos) {
      const Quaternion tilted = rocketLanchsPos->Rotation() * Quaternion::Euler(3, 0, 0);
      Ref<RocketMove> rocket =
          TUtilities::SpwamRocket(rocketSource, target, damage, radius, rocketLanchsPos->Position(), tilted, false,
                                  botNet->Id(), false, 0, 60, -1, 1);
      // With a target this replaces the 3 degree tilt, which stays only on a rocket fired without
      // one.
      if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
    }
    StartShakeOnFire();
  }
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBase();
  SetBotMove(nullptr);
}

// ---- the interception

void Stryker1128Move::OnIsTargetRocket(Ref<Transform> rocketTrans) {
  // The latch holds until InitVehical, so later rockets are ignored even after the first is dealt
  // with.
  if (interceptRocket) return;
  interceptRocket = true;
  rocketTarget = std::move(rocketTrans);
  vehicleAction.Add(Bind<&Stryker1128Move::CheckInterceptRocket>(this));
}

void Stryker1128Move::CheckInterceptRocket() {
  // A rocket that has exploded or been shot down is back in its pool: nothing to intercept.
  if (!rocketTarget || !rocketTarget->GetGameObject()->ActiveInHierarchy()) return;
  // While the rocket is farther off, the step stays listed and looks again next frame; it is
  // removed below so that one salvo is fired.
  if ((rocketTarget->Position() - myTrans->Position()).SqrMagnitude() > kInterceptSqrDistance) return;
  vehicleAction.Remove(Bind<&Stryker1128Move::CheckInterceptRocket>(this));
  StartCoroutine(SpawmRocket());
}

Routine Stryker1128Move::SpawmRocket() {
  for (const Ref<Transform>& point : ListMiniRocketPos) {
    if (point)
      TUtilities::SpwamRocket(miniRocketSource, rocketTarget, 0, 0, point->Position(), point->Rotation(), false,
                              botNet->Id(), true, 4, 25, -1, 1);
    // The wait stands outside the check, so a missing launch point still takes its 0.05 s.
    co_await WaitForSeconds(0.05f);
  }
}

// ---- steering: the front axle to the full angle, the second to at most 20 degrees

void Stryker1128Move::RotaWheelY(Quaternion newRot) {
  if (!wheelControll || wheelControll->wheelRotaY.size() < 4) return;
  // DeltaAngle takes the shorter way round, so going from 350 to 10 degrees gives 20, not -340.
  float a = Mathf::DeltaAngle(myTrans->LocalEulerAngles().y, newRot.EulerAngles().y);
  // A stuck car steers the other way at half the angle: 30 becomes -15.
  if (GetCarState() == CarState::Stuck) a *= -0.5f;
  const WheelControll& w = *wheelControll;
  const float t = w.ratioSpeedY * Time::DeltaTime();
  const float limits[] = {w.clampAngleY, 20};
  for (int axle = 0; axle < 2; ++axle) {
    const Ref<Transform>& lead = w.wheelRotaY[2 * axle];
    const Ref<Transform>& other = w.wheelRotaY[2 * axle + 1];
    if (!lead) continue;
    const float limit = limits[axle];
    lead->SetLocalRotation(
        Quaternion::Slerp(lead->LocalRotation(), Quaternion::Euler(0, std::clamp(a, -limit, limit), 0), t));
    if (other) other->SetLocalRotation(lead->LocalRotation());
  }
}
