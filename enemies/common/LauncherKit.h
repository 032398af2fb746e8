#pragma once
// What the armed vehicles share: the rocket they launch, the first entry of their own copy of the
// carry list; the launch waits a turret attribute may replace; the launcher eased toward a goal
// elevation by a fraction each frame; the muzzle flash restarted at each shot; and a machine-gun
// hit on the player with its impact shown 3 m short of the player, 1 m low.
#include <initializer_list>

#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

class CarMoveBase;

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
// Shows or hides a part that is set.
void SetShown(const Ref<GameObject>& part, bool shown);
void GunHit(const Ref<BotNetwork>& botNet, const Ref<GameObject>& hitEffect, Vector3 player, Vector3 shooter,
            float damageFactor);
// The recoil rock of a firing vehicle: the body's stop sway played backwards at twice its speed and
// `amplitude` of its angles. RockLength is where it starts; each frame's step takes the timer down,
// and gives true once it has passed 0 (the timer is then 0).
float RockLength(const CarMoveBase& car);
bool RockOnFire(CarMoveBase& car, float& timer, float amplitude);
// Each wheel that is set turns `degrees` about its local X axis.
void SpinWheels(std::initializer_list<Ref<Transform>> wheels, float degrees);
// Sets a launched rocket-bot that flies (has a curve flight) on its way from `start` to `landing`
// with the owner's ammunition as its blast: over the first third it rises `rise` x D above the line
// (D the straight distance) and swings k degrees (a whole 15 to 19) to a random side, over the
// second it is 0.3 D up and half as far to the other side, then it comes down on the landing point.
void FlyCurve(const Ref<BotNetwork>& owner, const Ref<BotNetwork>& rocket, Vector3 start, Vector3 landing, float rise,
              float speed);
// The nearest and farthest landing distances from the player of an artillery rocket from tube k
// (taken modulo 5): 2k + 1.5 to 2.5k + 3 m.
Vector2 ArtilleryLanding(int k);
// Spawns an artillery rocket-bot of `config` at the tube and sets it falling around `target` at
// tube k's distances, with the owner's ammunition, damage bonus and house, turned as the tube;
// whether a rocket was spawned.
bool LaunchArtilleryRocket(const Ref<BotNetwork>& owner, const Ref<BotSpawnConfig>& config, const Ref<Transform>& tube,
                           int k, const Ref<Transform>& target);
}  // namespace LauncherKit
