/*
 * Runs the car on two per-frame lists, vehicleAction for driving and stop work and gunAction for
 * the turret gun, with coroutines and tweens for the timed parts. OnBotStoped splits on Drifted:
 * the first stop starts DriftAround, which ends in OnSlideDone and a new drive. A later stop aims
 * turret and launcher until CheckAttack finds both done; StartAttack then hands over to
 * SetBotAffterAttack, which drives on. Losing the weak point queues SetBotSuicide, which drops the
 * work in progress and takes over the driving.
 */
#include "enemies/wheeled/SherpaRWSMove.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/wheeled/SherpaKit.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void TurnFrontWheel(const Ref<GameObject>& wheel) {
  if (wheel)
    wheel->GetTransform()->SetLocalRotation(wheel->GetTransform()->LocalRotation() * Quaternion::Euler(0, 27, 0));
}
}  // namespace

// ---- life

void SherpaRWSMove::OnEnable() {
  Show(wp1, true);
  Show(wp1B, false);
  Show(SmokeDrift, false);
  Drifted = false;
  // The drift leg brakes on its own curve; OnSlideDone swaps in speedToStop for the later legs, so
  // a car enabled again must start from speedDrift.
  SlowDownByDistance = speedDrift;
  CarMoveBase::OnEnable();
  countGunDelayAttack = 0;
  CurrentAttackPos = 0;
  botSuicide = false;
  turnTurretDone = turnRocketLanchDone = false;
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (weakPoint && !listening_) {
    weakPoint->OffWeakPoint.AddListener(Bind<&SherpaRWSMove::OnWeakPointOff>(this));
    listening_ = true;
  }
}

void SherpaRWSMove::InitVehical() {
  CarMoveBase::InitVehical();
  // Body hits do half their damage for the car's whole life.
  if (botNet && botNet->Kind()) botNet->Kind()->BodyScaleDamage = 0.5f;
  // Removing before adding keeps the step in the list once if this runs again; listed twice, it
  // would make countGunDelayAttack grow at double speed.
  gunAction.Remove(Bind<&SherpaRWSMove::RotaGunToTarGet>(this));
  gunAction.Add(Bind<&SherpaRWSMove::RotaGunToTarGet>(this));
}

void SherpaRWSMove::OnDisable() {
  CarMoveBase::OnDisable();
  gunAction.Clear();
  Tween::Kill(GetGameObject());
  if (weakPoint && listening_) weakPoint->OffWeakPoint.RemoveListener(Bind<&SherpaRWSMove::OnWeakPointOff>(this));
  listening_ = false;
}

void SherpaRWSMove::Update() {
  CarMoveBase::Update();
  if (!gunAction.Empty()) gunAction.Invoke();
}

void SherpaRWSMove::OnDead(bool) {
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
}

Ref<SherpaRWSMove> SherpaRWSMove::Partner() const {
  return Car2 ? Car2->GetGameObject()->GetComponent<SherpaRWSMove>() : Ref<SherpaRWSMove>();
}

Ref<PathVehicleBase::Vector3D> SherpaRWSMove::NextAttackPos() {
  if (listAttackPos.size() < 2) return nullptr;
  const Vector3 p = listAttackPos[static_cast<size_t>(CurrentAttackPos % 2)];
  CurrentAttackPos += 1;
  return New<Vector3D>(p.x, p.y, p.z);
}

// ---- the gun on its own timer

void SherpaRWSMove::RotaGunToTarGet() {
  if (!target || !rotaTurret) return;
  // Squares are compared to save a root: a reach of 60 means under 3600. Out of reach the timer
  // keeps its value instead of starting over.
  if (!((target->Position() - myTrans->Position()).SqrMagnitude() < distanceAttackGun * distanceAttackGun)) return;
  const float dt = Time::DeltaTime();
  countGunDelayAttack += dt;
  if (countGunDelayAttack < gunDelayAttackTurn) {
    rotaTurret->SetLocalRotation(Quaternion::Slerp(rotaTurret->LocalRotation(), Quaternion::Identity(), 2 * dt));
    return;
  }
  const bool aimed =
      TUtilities::RotaAllAxisToTarget(rotaTurret, rotaRocketLanch, target->Position(), 2 * turretRotaSpeed,
                                      2 * rocketLanchRotaSpeed, 3, false, 0, false, 0, 0);
  // The lit muzzle doubles as the lock on a burst: StartAttackGun puts it out only at its end, so
  // the frames between start no second one.
  if (!aimed || !gunMuzzle || gunMuzzle->ActiveSelf()) return;
  if (!IsBotDead()) gunMuzzle->SetActive(true);
  StartCoroutine(StartAttackGun());
}

Routine SherpaRWSMove::StartAttackGun() {
  if (IsBotDead()) co_return;
  Show(gunMuzzle, true);
  co_await WaitForSeconds(1);
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(1);
  Show(gunMuzzle, false);
  // The timer starts over only after the 2 s burst, so with a delay of 5 s an undisturbed gun
  // starts its bursts at least 7 s apart.
  countGunDelayAttack = 0;
}

// ---- driving

void SherpaRWSMove::BotMoveAction() {
  // Its stops drive it on, so the end of its path only stands it still.
  if (!StepCorner({.chooseNextWhenDone = false, .skipEndlessCorner = false})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const float d = Vector3::Distance(myTrans->Position(), destination);
  const float dt = Time::DeltaTime();
  SteerToward(destination, dt);
  if (d > botAgent->radius + 0.1f) {
    countTimeSpeedUp += dt;
    // The slow-down is read on every leg, and status effects do not slow this car.
    movement =
        moveDir * dt * tempMoveSpeed * SlowDownByDistance.Evaluate(d) * speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    botAgent->Move(movement);
    SetWheelRota();
    return;
  }
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

void SherpaRWSMove::SetWheelRota() { SherpaKit::SpinWheels({wheelLeftRotaX, wheelRightRotaX, WheelBackRota}); }

// ---- stops

void SherpaRWSMove::OnBotStoped() {
  OffSoundMove();
  if (IsBotDead()) return;
  if (!Drifted) {
    // With the weak point gone before the drift, the first stop does nothing.
    if (!wp1 || !wp1->ActiveSelf()) return;
    // Both cars have to drift together, as each circles a midpoint worked out from where the two
    // stand. OnCar2Stoped starts the partner's drift directly, so the call does not come back
    // here.
    if (Ref<SherpaRWSMove> partner = Partner()) partner->OnCar2Stoped();
    StartDrift();
    return;
  }
  StartCoroutine(StartTurret());
  vehicleAction.Add(Bind<&SherpaRWSMove::CheckAttack>(this));
  StartRotaOnStop();
}

void SherpaRWSMove::StartDrift() {
  TurnFrontWheel(wheelfront);
  TurnFrontWheel(wheelfront1);
  StartCoroutine(DriftAround());
  Show(SmokeDrift, true);
}

void SherpaRWSMove::OnCar2Stoped() {
  if (IsBotDead()) return;
  destination = {kNone, kNone, kNone};
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
  StartDrift();
  distanceToDestination = 1000;
  RemoveDrive();
}

Routine SherpaRWSMove::DriftAround() {
  // Without a partner there is nothing to circle: the car stands after its first stop.
  if (!Car2) co_return;
  const Vector3 here = myTrans->Position();
  dist = Vector3::Distance(here, Car2->Position());
  driftCentre_ = TUtilities::GetPosBetween2Point(here, Car2->Position(), dist / 2, 0, 0);
  dist1 = Vector3::Distance(here, driftCentre_);
  rotaSpeedOnDrift = 100;
  // The tween only serves as a per-frame clock for kCircleTime; CircleStep ignores its value.
  if (!IsBotDead())
    Tween::Value(GetGameObject(), 0, 1, kCircleTime, Delegate<void(float)>(Bind<&SherpaRWSMove::CircleStep>(this)));
  co_await WaitForSeconds(kCircleTime);
  Show(SmokeDrift, false);
  if (IsBotDead()) co_return;
  const Vector3 aim =
      target ? TUtilities::GetPosRotaY(*myTrans, target->Position()) : myTrans->Position() + myTrans->Forward();
  // The slide takes half of the time RotaDrift returns, so 2 s means 1 s of sliding. OutQuad drops
  // the value quickly at first: halfway through it is already 0.25.
  const float t = TUtilities::RotaDrift(myTrans, aim, 60);
  Tween::Value(GetGameObject(), 1, 0, t * 0.5f, Delegate<void(float)>(Bind<&SherpaRWSMove::SlideStep>(this)))
      .SetEase(Ease::OutQuad)
      .OnComplete(Delegate<void()>(Bind<&SherpaRWSMove::OnSlideDone>(this)));
}

void SherpaRWSMove::CircleStep(float) {
  if (IsBotDead()) return;
  // Faster and closer cars circle faster, between 5 and 80 degrees a second.
  DriftTime = dist1 > 0 ? tempMoveSpeed * 3 * 180 / (dist1 * 3.14f) : 0;
  // At speed 5 and radius 20 the formula gives about 43, and 5 more makes 48; at radius 10 it
  // gives about 86, which is cut to 80.
  DriftTime = std::min(DriftTime + 5, kMostCircleSpeed);
  TUtilities::RotaToTarget(myTrans, driftCentre_, 10);
  myTrans->RotateAround(driftCentre_, Vector3::Up(), -DriftTime * Time::DeltaTime());
}

void SherpaRWSMove::SlideStep(float v) {
  // movement still holds the last step BotMoveAction took before the drift, and v fades it from
  // full to nothing. A dead car does not slide, since OnDead disables the agent.
  if (botAgent && botAgent->Enabled()) botAgent->Move(movement * v);
}

void SherpaRWSMove::OnSlideDone() {
  // Set before SetBotMove, so that the stop of the coming drive counts as an attack stop; it also
  // lets a waiting SetBotSuicide go ahead.
  Drifted = true;
  SlowDownByDistance = speedToStop;
  SetBotMove(nullptr);
}

// ---- the stop attack

Routine SherpaRWSMove::StartTurret() {
  co_await WaitForSeconds(0.5f);
  vehicleAction.Add(Bind<&SherpaRWSMove::RotaTurretToTarget>(this));
  // The pitch is worked out once per stop, so the launcher does not follow a player who moves
  // afterwards, while the turret step reads the position each frame.
  if (target && rotaRocketLanch) rocketLanchAngle = SherpaKit::LauncherAngle(rotaRocketLanch, target->Position());
  vehicleAction.Add(Bind<&SherpaRWSMove::OnRocketLanch>(this));
}

void SherpaRWSMove::RotaTurretToTarget() {
  if (!target || !rotaTurret) return;
  if (!SherpaKit::TurretStep(rotaTurret, target->Position(), turretRotaSpeed)) return;
  vehicleAction.Remove(Bind<&SherpaRWSMove::RotaTurretToTarget>(this));
  turnTurretDone = true;
}

float SherpaRWSMove::SetRotaRocketLanch(float EndValue) {
  return SherpaKit::LauncherStep(rotaRocketLanch, EndValue, rocketLanchRotaSpeed);
}

void SherpaRWSMove::OnRocketLanch() {
  const float p = SetRotaRocketLanch(rocketLanchAngle);
  // p is the pitch before this step and the goal is -rocketLanchAngle, so this passes once p is
  // within a degree of it or beyond: for an angle of 10, below -9.
  if (!(p < 1 - rocketLanchAngle)) return;
  vehicleAction.Remove(Bind<&SherpaRWSMove::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void SherpaRWSMove::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&SherpaRWSMove::CheckAttack>(this));
  // The gun pauses for the stop attack.
  gunAction.Clear();
  StartCoroutine(StartAttack());
}

Routine SherpaRWSMove::StartAttack() {
  if (IsBotDead()) co_return;
  co_await WaitForSeconds(1);
  Show(gunMuzzle, false);
  if (!IsBotDead()) SetBotAffterAttack();
}

void SherpaRWSMove::SetBotAffterAttack() {
  // Cleared before the next drive; left set, they would let CheckAttack attack at the next stop
  // before anything was aimed.
  turnTurretDone = turnRocketLanchDone = false;
  vehicleAction.Remove(Bind<&SherpaRWSMove::OnRocketLanch>(this));
  gunAction.Remove(Bind<&SherpaRWSMove::RotaGunToTarGet>(this));
  gunAction.Add(Bind<&SherpaRWSMove::RotaGunToTarGet>(this));
  SetBotMove(NextAttackPos());
}

void SherpaRWSMove::SpawmRocket() {
  BattleRandom::Source().Shuffle(rocketLanchsPos);
  if (rocketLanchsPos.empty()) return;
  for (int i = 0; i < numberRocket; ++i) {
    const Ref<Transform>& from = rocketLanchsPos[static_cast<size_t>(i) % rocketLanchsPos.size()];
    if (!from) continue;
    TUtilities::SpwamRocket(rocketSource, target, botNet, from->Position(), from->Rotation(), 150, false, true,
                            static_cast<int32_t>(RocketMove::ObjectType::SnakeRoket), 35, 10, 1);
  }
}

// ---- the weak point and the suicide run

void SherpaRWSMove::OnWeakPointOff(Ref<Transform> weakPointObj) {
  const Vector3 at = weakPointObj ? weakPointObj->Position() : myTrans->Position();
  TUtilities::SpawmExplosion(explosionSource, 0, 0, at, false, TUtilities::ShooterId(botNet), false, 50, 20, 1);
  if (weakPoint) lisWeaknesses = weakPoint->GetWeaknesses();
  if (!lisWeaknesses.empty()) Show(wp1B, true);
  // Queued rather than called, because the step does nothing until Drifted: a weak point lost
  // during the drift lets the drift run to its end.
  vehicleAction.Add(Bind<&SherpaRWSMove::SetBotSuicide>(this));
}

void SherpaRWSMove::SetBotSuicide() {
  if (botSuicide || !Drifted) return;
  botSuicide = true;
  // Clearing the list also takes out this step itself and a stop's unfinished aiming; stopping
  // coroutines and tweens keeps an older sequence from sending the car elsewhere during the run.
  vehicleAction.Clear();
  StopAllCoroutines();
  CancelInvoke();
  Tween::Kill(GetGameObject());
  // A burst cut short leaves its flash on, which would hold the gun for good.
  Show(gunMuzzle, false);
  cornerAngle = 60;
  moveSpeed = tempMoveSpeed = kSuicideSpeed;
  if (!target) return;
  Vector3 end;
  // No mesh near the player: the car stands for good, only its gun works on.
  if (!TUtilities::FindPosOnNav(TUtilities::GetPosAroundTarget(*target, 0, 5, -2), kSuicideReach, end)) return;
  endDestination = end;
  SetBotMove(New<Vector3D>(end.x, end.y, end.z));
  vehicleAction.Add(Bind<&SherpaRWSMove::CheckDistanceSuicide>(this));
}

void SherpaRWSMove::CheckDistanceSuicide() {
  if (!((myTrans->Position() - endDestination).SqrMagnitude() < kSuicideReach * kSuicideReach)) return;
  vehicleAction.Remove(Bind<&SherpaRWSMove::CheckDistanceSuicide>(this));
  // The blast point and the shooter are read before the damage call, so whatever death changes on
  // the car cannot alter them. The blast sits 3 ahead of the car's origin.
  const Vector3 blastAt = myTrans->Position() + myTrans->Forward() * 3;
  const int32_t shooter = botNet && botNet->Profile ? botNet->Profile->CurrentHouseID : 0;
  botNet->BotTakeDamage(true, 1, 100000, false);
  TUtilities::SpawmExplosion(explosionSource, 1000, 8, blastAt, false, shooter, false, 50, 20, 1);
}
