/*
 * Runs each stop as a chain of per-frame actions that remove themselves when done. The stop adds
 * the attack check at once and, half a second later, the turret turn and the launcher raise, each
 * of which reports through its own flag. When both flags are set the check starts the ripple
 * coroutine. That coroutine ends the stop: it clears the flags, lowers the launcher and sends the
 * vehicle on.
 */
#include "enemies/tracked/PanzerwerferMove.h"

#include "battle/flow/BattleRandom.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"

using VelmorFW::EventDriven::Bind;

void PanzerwerferMove::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  GetNumberOfRocketAndRocketConfig();
}

// When no carried rocket is found, the former configuration and count stay in place.
void PanzerwerferMove::GetNumberOfRocketAndRocketConfig() {
  if (Ref<BotSpawnConfig> rocket = LauncherKit::FirstCarriedRocket(botNet, carryAttributes)) {
    rocketconfig = rocket;
    numberRocket = rocket->WeightCount;
  }
}

void PanzerwerferMove::InitVehical() {
  CarMoveBase::InitVehical();
  GetNumberOfRocketAndRocketConfig();
  LauncherKit::TurretDelays(botNet, delayLanchTime, attackDelayTime);
}

void PanzerwerferMove::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  StartCoroutine(StartTurret());
  vehicleAction.Add(Bind<&PanzerwerferMove::CheckAttack>(this));
}

Routine PanzerwerferMove::StartTurret() {
  co_await WaitForSeconds(0.5f);
  vehicleAction.Add(Bind<&PanzerwerferMove::RotaTurretToTarget>(this));
  // The lowering begun at the last stop may still be running, and it eases the same transform as
  // the raise, so it is taken out first.
  vehicleAction.Remove(Bind<&PanzerwerferMove::OffRocketLanch>(this));
  vehicleAction.Add(Bind<&PanzerwerferMove::OnRocketLanch>(this));
}

void PanzerwerferMove::RotaTurretToTarget() {
  if (!target || !TurretTurn().Yaw(rotaTurret, target->Position(), turretRotaSpeed, 2)) return;
  vehicleAction.Remove(Bind<&PanzerwerferMove::RotaTurretToTarget>(this));
  turnTurretDone = true;
}

// Raised angles are negative. With rocketLanchAngle 30 the goal is -30 and the raise counts as
// done below -29. Without a launcher transform it is done at once, so the attack check is not held
// up.
void PanzerwerferMove::OnRocketLanch() {
  if (rotaRocketLanch && !(LauncherKit::EaseElevation(*rotaRocketLanch, -rocketLanchAngle, rocketLanchRotaSpeed) <
                           -(rocketLanchAngle - 1)))
    return;
  vehicleAction.Remove(Bind<&PanzerwerferMove::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void PanzerwerferMove::OffRocketLanch() {
  if (!rotaRocketLanch || LauncherKit::EaseElevation(*rotaRocketLanch, 0, rocketLanchRotaSpeed) > -0.2f)
    vehicleAction.Remove(Bind<&PanzerwerferMove::OffRocketLanch>(this));
}

void PanzerwerferMove::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&PanzerwerferMove::CheckAttack>(this));
  attackCoroutine = StartCoroutine(StartAttack());
}

bool PanzerwerferMove::LaunchRocket(int n) {
  // The count runs down, so 12 rockets use k = 2, 1, 0, 4, 3, 2 and so on. The shuffle changes
  // which muzzle stands at k, not the order of the k values.
  const int k = n % kTubes;
  if (k >= static_cast<int>(rocketLanchsPos.size())) return false;
  return LauncherKit::LaunchArtilleryRocket(botNet, rocketconfig, rocketLanchsPos[k], k, target);
}

Routine PanzerwerferMove::StartAttack() {
  co_await WaitForSeconds(attackDelayTime);
  if (IsBotDead()) co_return;
  BattleRandom::Source().Shuffle(rocketLanchsPos);
  if (rocketconfig && numberRocket >= 1) {
    for (int n = numberRocket; n >= 1; --n) {
      // A rocket leaves only while the vehicle stands; a launch that spawns nothing takes no time.
      if (!IsBotDead() && botAgent && botAgent->IsStopped() && !LaunchRocket(n)) continue;
      co_await WaitForSeconds(delayLanchTime);
    }
  }
  // Flags left set would let the next stop's check pass before the launcher is laid again.
  turnTurretDone = turnRocketLanchDone = false;
  vehicleAction.Remove(Bind<&PanzerwerferMove::OnRocketLanch>(this));
  vehicleAction.Add(Bind<&PanzerwerferMove::OffRocketLanch>(this));
  SetBotMove(nullptr);
}
