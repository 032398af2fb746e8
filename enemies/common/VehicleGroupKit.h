#pragma once
// What the group objects of vehicles share: a bot without a mover that spawns its member cars from
// its carry list, places each at a random spawn point of the member's own house, and keeps its own
// health equal to the members' sum by taking the difference as a player's shot, downwards on
// damage and upwards on repair. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "config/gen/Forward.h"

namespace VehicleGroupKit {
using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

// With carry attributes in the group's statistics: `carryAttributes` becomes a copy of them and the
// spawn list built from it (each attribute Amount times, each configuration WeightCount times) is
// given; otherwise `fallback`.
List<Ref<BotSpawnConfig>> SpawnList(const Ref<BotNetwork>& group, List<Ref<CarryAttribute>>& carryAttributes,
                                    const List<Ref<BotSpawnConfig>>& fallback);
// One member of `config` through the bot manager, at `at` with no spawn type; none without a bot
// manager.
Ref<BotNetwork> SpawnMember(const Ref<BotSpawnConfig>& config, Vector3 at = Vector3::Zero());
// Moves a member to a random spawn point of its house. A member whose placement waits for its
// spawn time has no house yet: it takes its house now (and keeps it when it is placed), so it never
// stands where it was spawned, at the map's origin under the gun. A house without spawn points
// leaves it where it is (an error naming the member).
void PlaceAtSpawnPoint(const Ref<BotNetwork>& bot);
// The group's health follows `sum`: it takes (its health - sum) as a player's shot (shooter 1,
// no damage number); a dead group is left alone.
void FollowSum(const Ref<BotNetwork>& group, int sum);
// Killed through the ordinary damage entry: made killable, health 10, then 100 as a player's shot.
void KillByForce(const Ref<BotNetwork>& bot);
}  // namespace VehicleGroupKit
