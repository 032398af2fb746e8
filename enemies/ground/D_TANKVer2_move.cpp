/*
 * Drives a tank along its path and runs its cannon, with the styles of both taken from the
 * statistics in InitVehical. BotMoveAction moves the tank, by the base's speed states or by
 * DriveCorners, and gives FireOnTheMove its turn. When a path ends, OnBotStoped counts the stop
 * and, depending on the styles, asks for the next drive, sets StopAim going, or both. Both ways of
 * firing meet in StartSalvo, whose coroutine calls FireShell for each shot and AfterSalvo at the
 * end.
 */
#include "enemies/ground/D_TANKVer2_move.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/common/TankDrive.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

void D_TANKVer2_move::OnEnable() {
  Invoke("CheckParent", 0.3f);
  VehicleMovementBase::OnEnable();
}

void D_TANKVer2_move::InitVehical() {
  TurnAroundSpeed = 35;
  turnspeed = 35;
  // The base's set-up sets the progress threshold from the speed, over the tank's own value of its
  // enable step.
  VehicleMovementBase::InitVehical();
  const auto stats = botNet && botNet->state ? botNet->state->enemyStats : nullptr;
  const float statSpeed = stats ? stats->moveSpeed : 0;
  // Corner driving reads this as speed over seconds of driving: 0 at the start, full speed after
  // 2. A missing or zero speed statistic gives 10.
  moveSpeedCurve = AnimationCurve{{0, 0}, {2, statSpeed != 0 ? statSpeed : 10}};
  if (Muzzlecanon) Muzzlecanon->SetLocalRotation(Quaternion::Identity());
  if (stats) {
    numberrockonturn = static_cast<float>(SalvoPlan::ShotsPerTurn(stats->attackDuration, stats->attackRate));
    StyleMove = stats->MoveType;
    if (const auto& turret = stats->TurretAttribute) {
      RandomAtkStyle = turret->RandomStyleTurret;
      AttackStyle = turret->StyleTurret;
      rotaSpeed = turret->YawTimeToward;
      DelayTime = turret->DelayTime;
    }
  }
  // Clearing the count means the tank must make a stop again before it may fire on the move.
  allowShoot = 0;
}

void D_TANKVer2_move::InitCheckStuckValue() {
  VehicleMovementBase::InitCheckStuckValue();
  // Set after the base's step so that this value is the one that stays.
  distanceCheckStruck = 5;
}

float D_TANKVer2_move::CornerReach() const { return TankDrive::CornerReach(botAgent ? botAgent->radius : 0); }

void D_TANKVer2_move::BotMoveAction() {
  if (StyleMove == kCornerDriving) {
    FireOnTheMove();
    DriveCorners();
    return;
  }
  VehicleMovementBase::BotMoveAction();
  SetWheelRota();
  FireOnTheMove();
}

void D_TANKVer2_move::FireOnTheMove() {
  if (AttackStyle != kFireOnTheMove || allowShoot <= 0 || !target) return;
  timedelayfire += Time::DeltaTime();
  // The cannon rests for the first tenth of the delay, then tracks the target until the delay is
  // over: with 7 it starts turning after 0.7 s and fires after 7 s at the earliest.
  if (timedelayfire < 0.1f * attactDelay) return;
  const bool onTarget = TUtilities::RotaAllAxisToTarget(Muzzlecanon, Yaw, target->Position(), rotaSpeed,
                                                        0.5f * rotaSpeed, reachedangle, false, 45, false, 30, 0.1f);
  if (!onTarget || timedelayfire < attactDelay) return;
  reachedangle = BattleRandom::Source().Range(0.1f, 3.0f);
  // Both bounds are ints and the upper one is exclusive, so the next delay is 5 or 6 seconds.
  attactDelay = static_cast<float>(BattleRandom::Source().Range(5, 7));
  timedelayfire = 0;
  StartSalvo(0);
}

void D_TANKVer2_move::DriveCorners() {
  if (!botAgent) return;
  const float dt = Time::DeltaTime();
  const TankDrive::Leg leg =
      TankDrive::Corner(*myTrans, *botAgent, m_Path.Corners(), pathIter, destination, turnspeed, dt);
  if (leg.state == TankDrive::Leg::kNoPath || leg.state == TankDrive::Leg::kPastEnd) return;
  distanceToDes = leg.distance;
  if (leg.state == TankDrive::Leg::kDriving) {
    SetWheelRota();
    if (TankDrive::AngleToCorner(*myTrans, destination) < cornerAngle) {
      countTimeSpeedUp += dt;
      // Only the last corner slows the tank by its distance; 10000 stands for far away at the
      // others.
      const float slow = SlowDownByDistance.Evaluate(leg.lastCorner ? distanceToDes : 10000);
      botAgent->Move(myTrans->Forward() * dt * moveSpeedCurve.Evaluate(countTimeSpeedUp) * slow);
    } else {
      // Too sharp: turn on the spot and ramp the speed up again afterwards.
      countTimeSpeedUp = 0;
    }
    return;
  }
  // The index moves past the last corner too, so on a later frame Corner reports the end of the
  // path and the stop below is not run again.
  pathIter += 1;
  if (!leg.lastCorner) return;
  destination = {kNone, kNone, kNone};
  if (botAgent->Enabled()) botAgent->SetIsStopped(true);
  distanceToDestination = 1000;
  // The finished drive is removed before OnBotStoped, which may ask for the next one straight
  // away.
  RemoveDrive();
  OnBotStoped();
}

void D_TANKVer2_move::OnBotStoped() {
  allowShoot += 1;
  if (RandomAtkStyle) AttackStyle = BattleRandom::Source().Range(kFireOnTheMove, kFireAtStops + 1);
  if (StyleMove == 1 || AttackStyle == kFireOnTheMove) SetBotMove(nullptr);
  // StopAim joins the repeated vehicle actions and takes itself out once the salvo has started;
  // AfterSalvo then sends the tank on.
  if (AttackStyle == kFireAtStops) vehicleAction.Add(Bind<&D_TANKVer2_move::StopAim>(this));
}

void D_TANKVer2_move::StopAim() {
  // Without a target the action stays registered and tries again on its next call.
  if (!target) return;
  if (!TUtilities::RotaAllAxisToTarget(Muzzlecanon, Yaw, target->Position(), rotaSpeed, 0.1f * rotaSpeed, 3, false, 45,
                                       true, 30, 0.1f))
    return;
  StartSalvo(1);
  vehicleAction.Remove(Bind<&D_TANKVer2_move::StopAim>(this));
}

void D_TANKVer2_move::StartSalvo(float delay) {
  SalvoPlan plan;
  plan.preWait = delay;
  plan.shots = static_cast<int>(numberrockonturn);
  // With a delay of 1, three shots and a DelayTime of 0.5, the shells leave at about 1, 1.5 and 2
  // seconds and AfterSalvo runs at about 2.5.
  plan.betweenShots = DelayTime;
  plan.postWait = DelayTime;
  attackCoroutine = StartCoroutine(
      SalvoTask(plan, Bind<&D_TANKVer2_move::FireShell>(this), Bind<&D_TANKVer2_move::AfterSalvo>(this)));
}

void D_TANKVer2_move::FireShell(int) {
  // A salvo runs on while the tank dies, but fires no more.
  if (IsBotDead() || !cannonStartPos) return;
  if (EffectFire) {
    // Switching the effect off first lets one that is still active from the previous shot start
    // again.
    EffectFire->SetActive(false);
    EffectFire->SetActive(true);
  }
  StartShakeOnFire();
  TUtilities::SpwamRocket(bulletSource, target, botNet, cannonStartPos->Position(), false, cannonStartPos->Rotation(),
                          false, false, 0, kShellSpeed, -1, 1);
}

void D_TANKVer2_move::AfterSalvo() {
  // Only cannon style 3 recentres the turret and asks for the next drive here; firing on the move
  // leaves the current drive alone.
  if (AttackStyle != kFireAtStops || !Yaw || !Muzzlecanon) return;
  Tween::RotateLocal(Yaw->GetGameObject(), Quaternion::Identity(), 1);
  Tween::RotateLocal(Muzzlecanon->GetGameObject(), Quaternion::Identity(), 2);
  SetBotMove(nullptr);
}

void D_TANKVer2_move::CalculateMoveVector() {
  if (StyleMove != 1) return VehicleMovementBase::CalculateMoveVector();
  // Without the ramps: out of the speed-up at once (this frame keeps its speed) and full speed to
  // the end of the path.
  if (GetCarState() == CarState::SpeedUp) {
    SetCarState(CarState::Normal);
    return ApplyMove(endSpeed);
  }
  // The base is told that this is not the last leg so that it does not slow down, and the flag is
  // put back afterwards for the code that reads it elsewhere.
  const bool lastLeg = isLastPath;
  isLastPath = false;
  VehicleMovementBase::CalculateMoveVector();
  isLastPath = lastLeg;
}

void D_TANKVer2_move::StartShakeOnMove() {
  if (AttackStyle != kFireOnTheMove) VehicleMovementBase::StartShakeOnMove();
}

// The rate is fixed at half a texture length a second, whatever the tank's speed.
void D_TANKVer2_move::SetWheelRota() { TankDrive::ScrollTracks(wheelChain, 0.5f); }

void D_TANKVer2_move::OnDead(bool isDead) { VehicleMovementBase::OnDead(isDead); }
