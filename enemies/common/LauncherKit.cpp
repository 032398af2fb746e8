#include "enemies/common/LauncherKit.h"

#include "battle/enemy/TUtilities.h"
#include "battle/support/ObjectPool.h"
#include "config/gen/battle_maps.h"
#include "framework/VMF_Helper.h"

Ref<LauncherKit::BotSpawnConfig> LauncherKit::FirstCarriedRocket(const Ref<BotNetwork>& botNet,
                                                                 List<Ref<CarryAttribute>>& carryAttributes) {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (stats && stats->CarryAttributes) carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
  if (!carryAttributes || carryAttributes->empty() || !carryAttributes->front()) return {};
  const auto& configs = carryAttributes->front()->BotStatConfig;
  return configs && !configs->empty() ? configs->front() : Ref<BotSpawnConfig>();
}

void LauncherKit::TurretDelays(const Ref<BotNetwork>& botNet, float& delayAttack, float& delayTime) {
  const auto stats = botNet ? botNet->Kind() : nullptr;
  if (!stats || !stats->TurretAttribute) return;
  if (stats->TurretAttribute->DelayAttack != 0) delayAttack = stats->TurretAttribute->DelayAttack;
  if (stats->TurretAttribute->DelayTime != 0) delayTime = stats->TurretAttribute->DelayTime;
}

float LauncherKit::EaseElevation(Transform& launcher, float goal, float fraction) {
  const Vector3 e = launcher.LocalEulerAngles();
  const float a = TUtilities::ConvertAngle180(e.x);
  launcher.SetLocalEulerAngles({a + (goal - a) * fraction, e.y, e.z});
  return a;
}

void LauncherKit::RestartFlash(const Ref<GameObject>& flash) {
  if (!flash) return;
  flash->SetActive(false);
  flash->SetActive(true);
}

void LauncherKit::GunHit(const Ref<BotNetwork>& botNet, const Ref<GameObject>& hitEffect, Vector3 player,
                         Vector3 shooter, float damageFactor) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (Ref<GameObject> impact = pool && hitEffect ? pool->PopFromPool(hitEffect) : Ref<GameObject>())
    impact->GetTransform()->SetPosition(TUtilities::GetPosBetween2Point(player, shooter, 3, -1, 0));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, damageFactor);
}
