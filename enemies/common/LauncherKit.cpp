/*
 * Free functions without state of their own: what lasts between frames, such as the rock timer,
 * the carry list or the delays, belongs to the caller and is passed by reference. Some read set-up
 * values from the hub's statistics, some are steps to call once a frame, and others fire a shot,
 * either as an immediate hit on the player or as a rocket-bot whose flight is set here. The random
 * spread of the rockets is drawn from the battle's own random source.
 */
#include "enemies/common/LauncherKit.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketPanzerwerfer.h"
#include "config/gen/battle_maps.h"
#include "enemies/vehicles/BackpackRocket.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "framework/VMF_Helper.h"

Ref<LauncherKit::BotSpawnConfig> LauncherKit::FirstCarriedRocket(const Ref<BotNetwork>& botNet,
                                                                 List<Ref<CarryAttribute>>& carryAttributes) {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->CarryAttributes) carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  // Checked after the copy, so a list the caller already held still gives a rocket when the
  // statistics have none.
  if (!carryAttributes || carryAttributes->empty() || !carryAttributes->front()) return {};
  const auto& configs = carryAttributes->front()->BotStatConfig;
  return configs && !configs->empty() ? configs->front() : Ref<BotSpawnConfig>();
}

void LauncherKit::TurretDelays(const Ref<BotNetwork>& botNet, float& delayAttack, float& delayTime) {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || !stats->TurretAttribute) return;
  // 0 in the attribute means not set, so the caller's own wait stays.
  if (stats->TurretAttribute->DelayAttack != 0) delayAttack = stats->TurretAttribute->DelayAttack;
  if (stats->TurretAttribute->DelayTime != 0) delayTime = stats->TurretAttribute->DelayTime;
}

float LauncherKit::EaseElevation(Transform& launcher, float goal, float fraction) {
  const Vector3 e = launcher.LocalEulerAngles();
  const float a = TUtilities::ConvertAngle180(e.x);
  // A launcher read at 350 degrees counts as -10; with goal -30 and fraction 0.1 it moves to -12
  // and -10 is returned. The step shrinks with the remaining angle, so a fraction below 1 nears
  // the goal without landing on it.
  launcher.SetLocalEulerAngles({a + (goal - a) * fraction, e.y, e.z});
  return a;
}

void LauncherKit::RestartFlash(const Ref<GameObject>& flash) {
  if (!flash) return;
  // Going off first makes the next line a real change of state even while the last flash is still
  // showing.
  flash->SetActive(false);
  flash->SetActive(true);
}

void LauncherKit::SetShown(const Ref<GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

void LauncherKit::GunHit(const Ref<BotNetwork>& botNet, const Ref<GameObject>& hitEffect, Vector3 player,
                         Vector3 shooter, float damageFactor) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> impact = pool && hitEffect ? pool->PopFromPool(hitEffect) : Ref<GameObject>())
    impact->GetTransform()->SetPosition(TUtilities::GetPosBetween2Point(player, shooter, 3, -1, 0));
  // Outside the impact's condition: the hit is processed even when no impact could be shown.
  TUtilities::ProcessBulletsHitNonRaycast(botNet, damageFactor);
}

void LauncherKit::FlyCurve(const Ref<BotNetwork>& owner, const Ref<BotNetwork>& rocket, Vector3 start, Vector3 landing,
                           float rise, float speed) {
  Ref<BackpackRocket> flight = rocket ? rocket->GetComponent<BackpackRocket>() : Ref<BackpackRocket>();
  if (!flight) return;
  BattleStream& random = BattleRandom::Source();
  const float d = Vector3::Distance(start, landing);
  const float k = static_cast<float>(random.Range(15, 20));
  const float s = random.Value() > 0.5f ? 1.0f : -1.0f;
  // With D = 100, rise 0.5, k 18 and s 1 the inner points lie 30 m along, 50 m up and 18 degrees
  // aside, then 70 m along, 30 m up and 9 degrees to the other side.
  std::vector<Vector3> path{start, TUtilities::GetPosBetween2Point(start, landing, 0.3f * d, rise * d, s * k),
                            TUtilities::GetPosBetween2Point(start, landing, 0.7f * d, 0.3f * d, -0.5f * s * k),
                            landing};
  const auto stats = owner ? owner->Kind() : nullptr;
  // Without an owner the flight gets no ammunition and the id 1.
  flight->Setup(std::move(path), stats ? stats->AmmoAttribute : nullptr, speed, owner ? owner->Id() : 1);
}

float LauncherKit::RockLength(const CarMoveBase& car) {
  const AnimationCurve& x = car.rotaBodyOnStopX;
  return x.Length() > 0 ? x[x.Length() - 1].time : 0;
}

bool LauncherKit::RockOnFire(CarMoveBase& car, float& timer, float amplitude) {
  // The timer starts at RockLength and runs down at double speed, so a sway of 1 s is over in 0.5
  // s.
  timer -= 2 * Time::DeltaTime();
  if (car.rotaStopBody)
    car.rotaStopBody->SetLocalRotation(Quaternion::Euler(amplitude * car.rotaBodyOnStopX.Evaluate(timer),
                                                         amplitude * car.rotaBodyOnStopY.Evaluate(timer), 0));
  if (timer >= 0) return false;
  timer = 0;
  return true;
}

void LauncherKit::SpinWheels(std::initializer_list<Ref<Transform>> wheels, float degrees) {
  // Multiplied on the right below, the spin is about the wheel's own X axis, whichever way the
  // wheel already points.
  const Quaternion spin = Quaternion::Euler(degrees, 0, 0);
  for (const Ref<Transform>& wheel : wheels)
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

Vector2 LauncherKit::ArtilleryLanding(int k) {
  // The second modulo keeps a negative k in range: -1 gives tube 4 and 9.5 to 13 m, while 7 gives
  // tube 2 and 5.5 to 8 m.
  const float tube = static_cast<float>(((k % 5) + 5) % 5);
  return {2.0f * tube + 1.5f, 2.5f * tube + 3};
}

bool LauncherKit::LaunchArtilleryRocket(const Ref<BotNetwork>& owner, const Ref<BotSpawnConfig>& config,
                                        const Ref<Transform>& tube, int k, const Ref<Transform>& target) {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager || !owner || !config || !tube) return false;
  Ref<BotNetwork> rocket = manager->SpawnBot(config, tube->Position(), BotManager::SpawnType::None, {});
  if (!rocket) return false;
  // A rocket without this flight, or launched without a target, stays spawned but gets no course,
  // and the result is still true.
  if (Ref<RocketPanzerwerfer> flight = rocket->GetComponent<RocketPanzerwerfer>(); flight && target) {
    const auto stats = owner->Kind();
    const Vector2 range = ArtilleryLanding(k);
    const float bonus = stats ? BattleRandom::Source().Range(stats->damageMinPercent, stats->damageMaxPercent) : 0;
    flight->SetupRocket(range.x, range.y, target, stats ? stats->AmmoAttribute : nullptr, bonus, false, owner->Id());
  }
  rocket->GetTransform()->SetRotation(tube->Rotation());
  return true;
}
