/*
 * Runs each stop's attack as a chain. OnBotStoped measures the player's angle, LayAfterStop queues
 * the aiming step on vehicleAction, and that step repeats until hull and gun are on target before
 * it hands over to AttackMachineGun, AttackRocket and LaunchRocket. The rocket coroutine ends with
 * SetBotMove, which lets the vehicle drive on to its next stop. isRotateBody and isAttacked carry
 * the state between the steps, and a death noticed after a wait in AttackRocket ends the chain.
 */
#include "enemies/ground/PanzerIBV2Move.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/TankDrive.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
const Vector3 kHatchOpen{-90, 0, 0};
constexpr float kRocketSpeed = 40;
void SetShown(const Ref<Transform>& t, bool shown) {
  if (t) t->GetGameObject()->SetActive(shown);
}
}  // namespace

void PanzerIBV2Move::OnEnable() {
  if (RunSound) RunSound->Stop();
  CarMoveBase::OnEnable();
  if (botAgent) botAgent->SetEnabled(false);
  isAttacked = false;
  SetShown(explosion, false);
  Invoke("CheckParent", 0.3f);
  if (machineGunRota) {
    // The gun's 1.8 s swing back may still be running from before the object was disabled; it has
    // to die before the reset, or it would keep writing over the identity rotation.
    Tween::Kill(machineGunRota->GetGameObject());
    machineGunRota->SetLocalRotation(Quaternion::Identity());
  }
}

void PanzerIBV2Move::InitVehical() {
  if (RunSound) RunSound->Play();
  CarMoveBase::InitVehical();
  GetNumberOfRocketAndRocketConfig();
}

void PanzerIBV2Move::GetNumberOfRocketAndRocketConfig() {
  // When no rocket is found the previous rocketconfig stays. If that is null, AttackRocket skips
  // the launch but still closes the hatch and drives on.
  if (Ref<BotSpawnConfig> rocket = LauncherKit::FirstCarriedRocket(botNet, carryAttributes))
    rocketconfig = rocket;
  else
    Debug::LogError("Config số lượng tên lửa của xe phóng tên lửa không đúng");
}

void PanzerIBV2Move::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty()) return;
  // With 4 corners, indices 0 to 3 go on to the base step; 4 stops the agent here and keeps the
  // base from running on a finished path.
  if (pathIter >= static_cast<int>(corners.size())) {
    if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
    return;
  }
  CarMoveBase::BotMoveAction();
}

void PanzerIBV2Move::SetWheelRota() { TankDrive::ScrollTracks(wheelChain, 0.5f); }

void PanzerIBV2Move::OnBotStoped() {
  OffSoundMove();
  // Measured in the pose at the stop, though it is judged only 0.7 s later. Without a target it is
  // 0, which leaves the hull as it stands.
  const float playerAngle = target ? Vector3::Angle(myTrans->Forward(), target->Position() - myTrans->Position()) : 0;
  StartRotaOnStop();
  StartCoroutine(LayAfterStop(playerAngle));
}

Routine PanzerIBV2Move::LayAfterStop(float playerAngle) {
  co_await WaitForSeconds(0.7f);
  isAttacked = false;
  // At 150 degrees the hull turns first; at exactly 140 the gun mount does all the turning.
  isRotateBody = playerAngle > 140;
  vehicleAction.Add(Bind<&PanzerIBV2Move::StartAtackMachineGun>(this));
}

void PanzerIBV2Move::StartAtackMachineGun() {
  // Each early return down to the gun check leaves this step queued, so aiming resumes on the next
  // call.
  if (!target) return;
  if (isRotateBody) {
    SetWheelRota();
    // The aim point is brought to the hull's own height so that the turn stays level.
    const Vector3 flat = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
    if (!TUtilities::RotaToTargetReturn(myTrans, flat, turretRotaSpeed, 3)) return;
    isRotateBody = false;
  }
  if (!TurretTurn().Both(machineGunRota, machineGunBarrel, target->Position(), turretRotaSpeed, turretRotaSpeed))
    return;
  // Must bind the same method and object as the Add in LayAfterStop, or the step would stay queued
  // after the gun is laid.
  vehicleAction.Remove(Bind<&PanzerIBV2Move::StartAtackMachineGun>(this));
  SetWheelRota();
  if (isAttacked) return;
  isAttacked = true;
  AttackMachineGun();
}

void PanzerIBV2Move::AttackMachineGun() {
  if (IsBotDead()) return;
  SetShown(muzzle, true);
  // Rounded up: 1 gives one hit, 1.2 would give two. They all land in the same frame.
  const int hits = static_cast<int>(std::ceil(attackDelayTime));
  for (int i = 0; i < hits; ++i)
    if (target) LauncherKit::GunHit(botNet, bulletHitEffect, target->Position(), myTrans->Position(), 1);
  StartCoroutine(AttackRocket(1.5f));
}

Routine PanzerIBV2Move::AttackRocket(float delay) {
  co_await WaitForSeconds(delay);
  if (IsBotDead()) co_return;
  if (winRocket) Tween::RotateLocal(winRocket->GetGameObject(), kHatchOpen, 0.5f);
  co_await WaitForSeconds(attackDelayTime);
  if (!IsBotDead() && rocketconfig && rocketPos && rocketPos->GetGameObject()->ActiveSelf()) {
    LaunchRocket();
    co_await WaitForSeconds(0.7f);
  }
  SetShown(muzzle, false);
  isAttacked = false;
  if (IsBotDead()) co_return;
  if (winRocket) Tween::RotateLocal(winRocket->GetGameObject(), Vector3::Zero(), 0.5f);
  if (machineGunRota) Tween::RotateLocal(machineGunRota->GetGameObject(), Vector3::Zero(), 1.8f);
  // After a launch this ends 2.7 s later (0.7 + 2), past the 1.5 s hull rock, so the rock is over
  // before the vehicle moves.
  co_await WaitForSeconds(2);
  SetShown(explosion, false);
  SetBotMove(nullptr);
}

void PanzerIBV2Move::LaunchRocket() {
  Ref<BotManager> manager = BotManager::Instance();
  Ref<BotNetwork> rocket =
      manager ? manager->SpawnBot(rocketconfig, rocketPos->Position(), BotManager::SpawnType::None, {}) : nullptr;
  if (rocket) {
    rocket->GetTransform()->SetPositionAndRotation(rocketPos->Position(), rocketPos->Rotation());
    BattleStream& random = BattleRandom::Source();
    const Vector3 landing =
        target ? TUtilities::GetPosAroundTarget(*target, static_cast<float>(random.Range(-40, 40)),
                                                random.Range(rocketLandRadious.x, rocketLandRadious.y), 0)
               : rocketPos->Position();
    LauncherKit::FlyCurve(botNet, rocket, rocketPos->Position(), landing, 0.5f, kRocketSpeed);
  }
  // The blast and the hull's rock play even when no rocket could be spawned.
  SetShown(explosion, true);
  Tween::Value(GetGameObject(), 0, 1.5f, 1.5f, Delegate<void(float)>(Bind<&PanzerIBV2Move::RockOnLaunch>(this)));
}

void PanzerIBV2Move::RockOnLaunch(float t) {
  if (rotaStopBody) rotaStopBody->SetLocalRotation(Quaternion::Euler(shakebody.Evaluate(t), 0, 0));
}

void PanzerIBV2Rocket::Update() {
  // The turn adds to the current rotation. The curve is read before the time advances, so the
  // first update after enabling samples it at 1.
  if (rotaBody)
    rotaBody->SetLocalRotation(rotaBody->LocalRotation() *
                               Quaternion::Euler(0, 0, rotateSpeed * rotateCurve.Evaluate(countTime)));
  countTime += Time::DeltaTime();
}
