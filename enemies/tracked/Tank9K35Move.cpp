/*
 * Works through each stop as a chain in which every step starts the next: search for a helicopter,
 * yaw the turret, raise the launcher by tween, fire the tubes, then drive on. heliSupport carries
 * the choice of target from the search to the firing. endValueRocketLanch tells the shared tween
 * callback whether the launcher was going up or down. The return to rest overlaps the drive,
 * because the vehicle is sent on as soon as the turret's return and the lowering have begun.
 */
#include "enemies/tracked/Tank9K35Move.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {
constexpr int kRocket = 0;
constexpr int kHelicopterType = 6;
constexpr float kMissileTurnSpeed = 140, kMissileSpeed = 40, kMissileLife = 5;
// The missile leaves its tube turned this many degrees about the tube's X axis.
constexpr float kMissileTilt = 3;
}  // namespace

void Tank9K35Move::OnEnable() {
  // The launcher's drive: no move on the frame a corner is reached.
  moveOnCornerReached = false;
  TankStugIVMove::OnEnable();
  GetNumberOfRocketAndRocketConfig();
  // A pooled launcher can come back with its turret turned or its tubes raised, so both parts
  // start again from their rest pose.
  for (const Ref<Transform>& part : {rotaRocketlanch, rotaTurret})
    if (part) part->SetLocalRotation(Quaternion::Identity());
  rotaRocketLanchTime = 1;
}

void Tank9K35Move::GetNumberOfRocketAndRocketConfig() {
  // A search without a result leaves the earlier rocketconfig untouched.
  if (Ref<BotSpawnConfig> rocket = LauncherKit::FirstCarriedRocket(botNet, carryAttributes)) rocketconfig = rocket;
}

void Tank9K35Move::InitVehical() {
  TankStugIVMove::InitVehical();
  GetNumberOfRocketAndRocketConfig();
  // Statistics without a turret attribute keep the template's laying speeds, and a yaw speed of 0
  // keeps the template's turret speed: a turret that never turns would never fire nor drive on.
  if (const auto stats = botNet ? botNet->Kind() : nullptr; stats && stats->TurretAttribute) {
    rotaRocketLanchTime = stats->TurretAttribute->PitchTimeToward;
    if (stats->TurretAttribute->YawTimeToward > 0) turretRotaSpeed = stats->TurretAttribute->YawTimeToward;
  }
  LauncherKit::TurretDelays(botNet, delayLanchTime, attackDelayTime);
}

void Tank9K35Move::OnBotStoped() {
  // The call goes straight to CarMoveBase, so any stop behaviour of TankStugIVMove is left out;
  // the launcher has its own.
  CarMoveBase::OnBotStoped();
  StartCoroutine(StartTurret());
}

bool Tank9K35Move::InTheAir(const Ref<BotNetwork>& heli) {
  // A pooled helicopter may be hidden without being marked dead, so both conditions are needed.
  return heli && !heli->Dead && heli->GetGameObject()->ActiveInHierarchy();
}

Ref<BotNetwork> Tank9K35Move::FindHeliSupport() {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return nullptr;
  for (const Ref<BotNetwork>& b : manager->Bots) {
    const auto stats = b ? b->Kind() : nullptr;
    if (stats && stats->IsFriend && stats->Type == kHelicopterType && InTheAir(b)) return b;
  }
  return nullptr;
}

Routine Tank9K35Move::StartTurret() {
  co_await WaitForSeconds(0.5f);
  if (IsBotDead()) co_return;
  heliSupport = FindHeliSupport();
  vehicleAction.Add(Bind<&Tank9K35Move::RotaTurretToTarget>(this));
}

void Tank9K35Move::RotaTurretToTarget() {
  // The aim is chosen anew each frame: if the helicopter is lost during the turn, the turret
  // swings over to the player. With neither present the action stays and waits.
  const Ref<Transform> aim = InTheAir(heliSupport) ? heliSupport->GetTransform() : target;
  if (!aim || !TurretTurn().Yaw(rotaTurret, aim->Position(), turretRotaSpeed, 2)) return;
  vehicleAction.Remove(Bind<&Tank9K35Move::RotaTurretToTarget>(this));
  turnTurretDone = true;
  // The goal must be set before the tween starts, since both the tween and its completion callback
  // read it.
  endValueRocketLanch = kRaised;
  RotaRocketLanch();
}

// Without a launcher part there is nothing to tween, so the completion step is called directly and
// the stop still goes on to its attack.
void Tank9K35Move::RotaRocketLanch() {
  if (!rotaRocketlanch) {
    OnRocketLanchDone();
    return;
  }
  // A lowering still under way from the last stop would otherwise work against the new tween on
  // the same object.
  Tween::Kill(rotaRocketlanch->GetGameObject());
  Tween::RotateLocal(rotaRocketlanch->GetGameObject(), {endValueRocketLanch, 0, 0}, rotaRocketLanchTime)
      .OnComplete(Delegate<void()>(Bind<&Tank9K35Move::OnRocketLanchDone>(this)));
}

void Tank9K35Move::OnRocketLanchDone() {
  // Only the raise starts the attack; the lowering ends the stop's launcher work.
  if (endValueRocketLanch < -50 && GetGameObject()->ActiveInHierarchy()) StartCoroutine(StartAttack());
}

Routine Tank9K35Move::StartAttack() {
  // The helicopter can be lost while the launcher rises. Clearing the reference turns the loop
  // below to artillery rockets, after a further half second.
  if (!InTheAir(heliSupport)) {
    heliSupport = nullptr;
    co_await WaitForSeconds(0.5f);
  }
  if (IsBotDead()) co_return;
  BattleRandom::Source().Shuffle(rocketLanchsPos);
  if (rocketconfig) {
    for (size_t k = 0; k < rocketLanchsPos.size(); ++k) {
      const Ref<Transform> tube = rocketLanchsPos[k];
      // A missing or hidden tube costs no time.
      if (!tube || !tube->GetGameObject()->ActiveInHierarchy() || IsBotDead()) continue;
      StartShake();
      if (heliSupport) {
        TUtilities::SpwamRocket(rocketSource, heliSupport->legal, botNet, tube->Position(),
                                tube->Rotation() * Quaternion::Euler(kMissileTilt, 0, 0), kMissileTurnSpeed, false,
                                true, kRocket, kMissileSpeed, kMissileLife, 1);
      } else if (!LauncherKit::LaunchArtilleryRocket(botNet, rocketconfig, tube, static_cast<int>(k), target)) {
        // An artillery launch that spawns nothing skips the delay, so the next tube is tried at
        // once.
        continue;
      }
      co_await WaitForSeconds(delayLanchTime);
    }
  }
  turnTurretDone = false;
  // The vehicle can die during the last delay, after OnDead has emptied vehicleAction; leaving
  // here keeps new actions out of it.
  if (IsBotDead()) co_return;
  rotaCountTime = 0;
  vehicleAction.Add(Bind<&Tank9K35Move::RotaTurretToForward>(this));
  endValueRocketLanch = kLowered;
  RotaRocketLanch();
  SetBotMove(nullptr);
}

// Each shot sets the shake back to the start of its curve. The action is added only when absent,
// so quick shots do not advance the clock several times a frame.
void Tank9K35Move::StartShake() {
  ShakeRocketLanchCountTime = 0;
  if (!vehicleAction.Contains("ShakeOnFire")) vehicleAction.Add(Bind<&Tank9K35Move::ShakeOnFire>(this));
}

void Tank9K35Move::ShakeOnFire() {
  ShakeRocketLanchCountTime += Time::DeltaTime();
  if (ShakeRocketLanch)
    ShakeRocketLanch->SetLocalRotation(
        Quaternion::Euler(rotaRocketLanchOnFire.Evaluate(ShakeRocketLanchCountTime), 0, 0));
  // The shake lasts until the time of the curve's last key. An empty curve gives 0, which ends the
  // action on the first frame with time passing.
  const int keys = rotaRocketLanchOnFire.Length();
  const float last = keys > 0 ? rotaRocketLanchOnFire[keys - 1].time : 0;
  if (ShakeRocketLanchCountTime > last) vehicleAction.Remove(Bind<&Tank9K35Move::ShakeOnFire>(this));
}

// The fraction grows by 0.3 a second and is applied to the current rotation, not to a stored
// start, so the turret closes in faster than linearly. At 1, after about 3.3 s, it stands exactly
// forward.
void Tank9K35Move::RotaTurretToForward() {
  rotaCountTime += 0.3f * Time::DeltaTime();
  if (rotaTurret)
    rotaTurret->SetLocalRotation(Quaternion::Slerp(rotaTurret->LocalRotation(), Quaternion::Identity(), rotaCountTime));
  if (rotaCountTime < 1) return;
  vehicleAction.Remove(Bind<&Tank9K35Move::RotaTurretToForward>(this));
  rotaCountTime = 0;
}

void Tank9K35Move::OnDead(bool isDead) {
  // Dropping every action ends turret turns and shaking at once.
  vehicleAction.Clear();
  CarMoveBase::OnDead(isDead);
}
