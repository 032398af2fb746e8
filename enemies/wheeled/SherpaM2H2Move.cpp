/*
 * Runs the car's stop as a set of per-frame steps in vehicleAction, most of which remove
 * themselves when done. A stop with the player inside the arc adds CheckAttack at once and the two
 * aiming steps half a second later; each aiming step raises a flag, and CheckAttack starts the
 * burst when both are up. The end of the burst lowers the flags, starts levelling the cradle and
 * drives on. A refused stop asks CheckStuck for a reverse through SetMoveBack.
 */
#include "enemies/wheeled/SherpaM2H2Move.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/wheeled/SherpaKit.h"

using VelmorFW::EventDriven::Bind;

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void SherpaM2H2Move::OnEnable() {
  CarMoveBase::OnEnable();
  SetMoveBack = false;
  turnTurretDone = turnRocketLanchDone = false;
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
}

void SherpaM2H2Move::OnDead(bool) {
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
}

void SherpaM2H2Move::SetWheelRota() { SherpaKit::SpinWheels({wheelLeftRotaX, wheelRightRotaX, WheelBackRota}); }

bool SherpaM2H2Move::CheckAngleTurretAndTarget() const {
  if (!target || !rotaTurret) return false;
  return std::fabs(TUtilities::GetAngleYOfDirAndPoin(*rotaTurret, target->Position())) < kAttackAngle;
}

// ---- stops

void SherpaM2H2Move::OnBotStoped() {
  OffSoundMove();
  if (CheckAngleTurretAndTarget()) {
    // RotaTurretToForward never ends by itself; left in the list it would pull the turret back
    // while RotaTurretToTarget turns it toward the player.
    vehicleAction.Remove(Bind<&SherpaM2H2Move::RotaTurretToForward>(this));
    StartCoroutine(StartTurret());
    vehicleAction.Add(Bind<&SherpaM2H2Move::CheckAttack>(this));
  } else {
    StartCoroutine(DelayMoveBack());
  }
  StartRotaOnStop();
}

Routine SherpaM2H2Move::DelayMoveBack() {
  co_await WaitForSeconds(0.1f);
  // The flag makes the next CheckStuck start reversing without waiting for its timer.
  SetMoveBack = true;
  MoveTowardPlayer();
}

void SherpaM2H2Move::MoveTowardPlayer() {
  if (!target) {
    SetBotMove(nullptr);
    return;
  }
  const Vector3 p = TUtilities::GetPosBetween2Point(myTrans->Position(), target->Position(), kLegTowardPlayer, 0, 0);
  SetBotMove(New<Vector3D>(p.x, p.y, p.z));
}

Routine SherpaM2H2Move::StartTurret() {
  co_await WaitForSeconds(0.5f);
  vehicleAction.Add(Bind<&SherpaM2H2Move::RotaTurretToTarget>(this));
  vehicleAction.Remove(Bind<&SherpaM2H2Move::OffRocketLanch>(this));
  if (target && rotaRocketLanch) rocketLanchAngle = SherpaKit::LauncherAngle(rotaRocketLanch, target->Position());
  vehicleAction.Add(Bind<&SherpaM2H2Move::OnRocketLanch>(this));
}

// ---- the aim and the burst

void SherpaM2H2Move::RotaTurretToTarget() {
  if (!target || !rotaTurret) return;
  if (!SherpaKit::TurretStep(rotaTurret, target->Position(), turretRotaSpeed)) return;
  vehicleAction.Remove(Bind<&SherpaM2H2Move::RotaTurretToTarget>(this));
  turnTurretDone = true;
}

float SherpaM2H2Move::SetRotaRocketLanch(float EndValue) {
  return SherpaKit::LauncherStep(rotaRocketLanch, EndValue, rocketLanchRotaSpeed);
}

void SherpaM2H2Move::OnRocketLanch() {
  const float p = SetRotaRocketLanch(rocketLanchAngle);
  // p is the pitch before this step. With an angle of 10 and the default speed, the first call
  // reads 0, which is not below -9, and sets -10; the next call reads -10 and is done. An angle of
  // -10 gives a limit of 11, so the first call already passes, with the cradle laid by that same
  // step.
  if (!(p < 1 - rocketLanchAngle)) return;
  vehicleAction.Remove(Bind<&SherpaM2H2Move::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void SherpaM2H2Move::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&SherpaM2H2Move::CheckAttack>(this));
  StartCoroutine(StartAttack());
}

Routine SherpaM2H2Move::StartAttack() {
  if (IsBotDead()) co_return;
  Show(gunMuzzle, true);
  co_await WaitForSeconds(1);
  // A car killed during the burst's first second fires nothing.
  if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  Show(gunMuzzle, false);
  if (!IsBotDead()) SetBotAffterAttack();
}

void SherpaM2H2Move::SetBotAffterAttack() {
  // Both flags must fall before the next stop, or its CheckAttack would fire before the new aim is
  // laid.
  turnTurretDone = turnRocketLanchDone = false;
  vehicleAction.Remove(Bind<&SherpaM2H2Move::OnRocketLanch>(this));
  vehicleAction.Add(Bind<&SherpaM2H2Move::OffRocketLanch>(this));
  vehicleAction.Add(Bind<&SherpaM2H2Move::RotaTurretToForward>(this));
  SetBotMove(nullptr);
}

void SherpaM2H2Move::OffRocketLanch() {
  if (SetRotaRocketLanch(0) > -0.2f) vehicleAction.Remove(Bind<&SherpaM2H2Move::OffRocketLanch>(this));
}

void SherpaM2H2Move::RotaTurretToForward() {
  if (rotaTurret)
    rotaTurret->SetLocalRotation(
        Quaternion::Slerp(rotaTurret->LocalRotation(), Quaternion::Identity(), Time::DeltaTime()));
}

// ---- the stuck check

void SherpaM2H2Move::CheckStuck() {
  // The body sway's counter: a check can come early after a stop.
  countTime += Time::DeltaTime();
  if (countTime > totalFlameCount || SetMoveBack) {
    const float d2 = (myTrans->Position() - endDestination).SqrMagnitude();
    // Both values are squared distances, and this method renews the reference only on progress.
    // Going from 20 to 19.8 changes the square by about 8, which counts as stuck; going from 20 to
    // 19.7 changes it by about 12, which counts as progress.
    if (std::fabs(distanceToDestination - d2) < 9 || SetMoveBack) {
      if (!moveBack) {
        SetMoveBack = false;
        tempMoveSpeed = 0.5f;
        moveBack = true;
      } else {
        moveBack = false;
        MoveTowardPlayer();
      }
      totalFlameCount = 2;
      countTime = 0;
    } else {
      // A reverse that did cover ground ends here, and like one that did not it is followed by a
      // new leg toward the player.
      const bool wasReversing = moveBack;
      moveBack = false;
      distanceToDestination = d2;
      totalFlameCount = 1.5f;
      countTime = 0;
      if (wasReversing) {
        tempMoveSpeed = 0.5f;
        MoveTowardPlayer();
      }
    }
  }
  moveDir = moveBack ? -myTrans->Forward() : myTrans->Forward();
  // From 0.5 the speed climbs by 0.07 a call, so ten calls after a turnaround it is 1.2, if
  // moveSpeed allows.
  tempMoveSpeed = std::min(tempMoveSpeed + 0.07f, moveSpeed);
}
