/*
 * Drives a tank that stops, turns its hull to the player, fires a ripple of rockets and moves on,
 * until low health turns it into a ramming bomb. Each stage is a callback in vehicleAction that
 * removes itself when done, with a coroutine between the turn and the ripple. The effect class
 * watches health: it shows the damage steps and, at the last one, calls SetBotSuicide on the
 * mover. From then on botSuicide keeps new ripples from starting, and the run ends in an
 * explosion.
 */
#include "enemies/tracked/TankWanzeMove.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/SalvoTask.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/nav/NavMesh.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kRipple = 5, kLastRipple = 3;
constexpr float kRocketSpeed = 40, kSuicideSpeed = 17;
constexpr int kCurveRocket = 7;
}  // namespace

void TankWanzeMove::OnEnable() {
  TankStugIVMove::OnEnable();
  // Cleared on every enable, because SetBotSuicide returns at once while the flag is still set.
  botSuicide = false;
  cornerAngle = 60;
  if (checkMapSc) checkMapSc->enableCheckMap = true;
}

void TankWanzeMove::InitVehical() {
  TankStugIVMove::InitVehical();
  LauncherKit::TurretDelays(botNet, delayLanchTime, attackDelayTime);
}

void TankWanzeMove::OnBotStoped() {
  OffSoundMove();
  // The last run ends in its blast, not in another ripple.
  if (!botSuicide) vehicleAction.Add(Bind<&TankWanzeMove::RotaTankToTarget>(this));
  StartRotaOnStop();
}

void TankWanzeMove::RotaTankToTarget() {
  if (!TurnHullToPlayer(3)) return;
  // Removed before the coroutine starts; if it stayed, each further run with the hull aligned
  // would start another ripple.
  vehicleAction.Remove(Bind<&TankWanzeMove::RotaTankToTarget>(this));
  StartCoroutine(StartAttack());
}

Routine TankWanzeMove::StartAttack() {
  co_await WaitForSeconds(attackDelayTime);
  // The bot may have died during the wait.
  if (IsBotDead()) co_return;
  BattleRandom::Source().Shuffle(rocketLanchsPos);
  const auto stats = botNet->Kind();
  // Low means 30% of full health or less: with 1000 full, a bot at 250 fires 3 rockets with factor
  // 2 instead of 5 with factor 1.
  const bool low = stats && static_cast<float>(botNet->Health) <= 0.3f * stats->health;
  rippleFactor_ = low ? 2.0f : 1.0f;
  SalvoPlan plan;
  plan.shots = low ? kLastRipple : kRipple;
  plan.betweenShots = delayLanchTime;
  plan.postWait = delayLanchTime;
  co_await SalvoTask(plan, Bind<&TankWanzeMove::LaunchRocket>(this), Bind<&TankWanzeMove::AfterRipple>(this));
}

void TankWanzeMove::LaunchRocket(int index) {
  if (!IsBotDead() && !rocketLanchsPos.empty()) {
    LauncherKit::RestartFlash(EffectFire);
    // The remainder reuses tubes when the ripple is longer than the list: with four tubes, index 4
    // goes back to tube 0. The empty check above keeps the divisor from being zero.
    const Ref<Transform>& tube = rocketLanchsPos[index % rocketLanchsPos.size()];
    if (tube) {
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, tube->Position(),
                                                       tube->Rotation() * Quaternion::Euler(3, 0, 0), false, true,
                                                       kCurveRocket, kRocketSpeed, -1, rippleFactor_);
      // Facing the target replaces the tilted tube rotation given at the spawn, so the 3 degree
      // tilt lasts only when there is no target.
      if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
    }
  }
  if (shakeBody) shakeBody->StartShakeOnMove();
}

void TankWanzeMove::AfterRipple() {
  vehicleAction.Add(Bind<&TankWanzeMove::OffRocketLanch>(this));
  SetBotMove(nullptr);
}

void TankWanzeMove::OffRocketLanch() {
  // Stays registered over repeated runs until the eased value rises above -0.2; without a launcher
  // part it ends on the first run.
  if (!rotaRocketLanch || LauncherKit::EaseElevation(*rotaRocketLanch, 0, rocketLanchRotaSpeed) > -0.2f)
    vehicleAction.Remove(Bind<&TankWanzeMove::OffRocketLanch>(this));
}

void TankWanzeMove::SetBotSuicide() {
  if (botSuicide) return;
  cornerAngle = 60;
  botSuicide = true;
  // Drops a pending turn, ripple or launcher easing before the run. This must come before
  // CheckDistanceSuicide is added below, or that would be cleared too.
  vehicleAction.Clear();
  StopAllCoroutines();
  moveSpeed = tempMoveSpeed = kSuicideSpeed;
  if (const auto stats = botNet ? botNet->Kind() : nullptr) stats->armorBody *= 2;
  if (!target) return;
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(TUtilities::GetPosAroundTarget(*target, 0, 5, -2), hit, 5, NavMesh::AllAreas)) return;
  // The end point is picked once, so the blast is triggered by nearness to this spot, even if the
  // target has moved away.
  endDestination = hit.position;
  SetBotMove(VelmorExtensions::ToVector3D(hit.position));
  vehicleAction.Add(Bind<&TankWanzeMove::CheckDistanceSuicide>(this));
}

void TankWanzeMove::CheckDistanceSuicide() {
  // Squared distance: 49 means within 7 units of the end point.
  if ((myTrans->Position() - endDestination).SqrMagnitude() >= 49) return;
  vehicleAction.Remove(Bind<&TankWanzeMove::CheckDistanceSuicide>(this));
  botNet->BotTakeDamage(true, 1, 100000, false);
  int damage = 1000;
  float radius = 8;
  // The first damage area of the statistics overrides the defaults of 1000 and 8; its radius loses
  // any fraction, so 6.7 becomes 6.
  if (const auto stats = botNet->Kind(); stats && stats->RadiusDamageAreas && !stats->RadiusDamageAreas->empty()) {
    if (const auto& area = stats->RadiusDamageAreas->front()) {
      damage = static_cast<int>(area->PVEDamage);
      radius = static_cast<float>(static_cast<int>(area->Radius));
    }
  }
  TUtilities::SpawmExplosion(explosionSource, damage, radius, myTrans->Position() + myTrans->Forward() * 3, false,
                             botNet->Id(), false, 50, 20, 1);
}

// Names CarMoveBase directly, so any OnDead of TankStugIVMove is bypassed.
void TankWanzeMove::OnDead(bool byGun) { CarMoveBase::OnDead(byGun); }

// ---- the effect

void TankWanzeEffect::OnEnable() {
  CarEffectBase::OnEnable();
  if (smallFire) smallFire->SetActive(false);
  if (fireOnBody) fireOnBody->SetActive(false);
}

void TankWanzeEffect::ActiveFire(const Ref<GameObject>& fire) {
  if (!fire) return;
  fire->SetActive(true);
  if (BotDead()) fire->SetActive(false);
}

void TankWanzeEffect::CheckHp() {
  if (BotDead() || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  const float health = static_cast<float>(botNet->Health);
  // One call shows at most one of the first two steps: a hit from 60% straight to 25% shows the
  // damaged step now and the electric one on the next call. With no deadSteps the first branch is
  // skipped.
  if (!deadSteps.empty() && !StepShown(kDamaged) && health <= stats.lowHealthPercent * stats.health) {
    SetStep(kDamaged, true);
  } else if (health <= 0.3f * stats.health && !StepShown(kElectric)) {
    ActiveFire(smallFire);
    TUtilities::SpawmExplosion(explosionObject, 0, 0, myTrans->Position(), false, TUtilities::ShooterId(botNet), false,
                               50, 20, 1);
    SetStep(kElectric, true);
  }
  // Outside the chain above, so a heavy hit starts the final run in the same call. Later calls
  // repeat this, and SetBotSuicide ignores them.
  if (health <= 0.1f * stats.health) {
    SetStep(kFrozen, true);
    if (moveScript) moveScript->SetBotSuicide();
  }
}

void TankWanzeEffect::MoveScriptDead(bool isByGun) {
  if (moveScript) moveScript->OnDead(isByGun);
  for (int step : {kDamaged, kElectric, kFrozen}) SetStep(step, false);
}

void TankWanzeEffect::MoveScriptStopVehical() {
  if (moveScript) moveScript->StopVehical();
}

void TankWanzeEffect::MoveScriptRestartVehical() {
  if (moveScript) moveScript->RestartVehical();
}
