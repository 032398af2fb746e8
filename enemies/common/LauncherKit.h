#pragma once
// What the armed vehicles share: the rocket they launch, the first entry of their own copy of the
// carry list; the launch waits a turret attribute may replace; the launcher eased toward a goal
// elevation by a fraction each frame; the muzzle flash restarted at each shot; and a machine-gun
// hit on the player with its impact shown 3 m short of the player, 1 m low.
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

namespace LauncherKit {
using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

// Copies the statistics' carry list into `carryAttributes` (kept when the statistics have none)
// and gives the first entry's first configuration, or none.
Ref<BotSpawnConfig> FirstCarriedRocket(const Ref<BotNetwork>& botNet, List<Ref<CarryAttribute>>& carryAttributes);
// The turret attribute's DelayAttack and DelayTime, each only when not 0.
void TurretDelays(const Ref<BotNetwork>& botNet, float& delayAttack, float& delayTime);
// Blends the launcher's local X angle (read in -180 to 180) toward `goal` by `fraction`; gives the
// angle before the blend.
float EaseElevation(Transform& launcher, float goal, float fraction);
void RestartFlash(const Ref<GameObject>& flash);
void GunHit(const Ref<BotNetwork>& botNet, const Ref<GameObject>& hitEffect, Vector3 player, Vector3 shooter,
            float damageFactor);
}  // namespace LauncherKit
