#pragma once
// What every path-following enemy shares when it plans a walk or a drive: the living bots of its
// own kind (for the house's destination choice), and the path search that shifts an unreachable
// end a few metres at a time. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "engine/nav/NavMeshAgent.h"

namespace PathPlanning {
// Searches of one computation.
inline constexpr int kPathAttempts = 100;
// The damage that kills an enemy that can go nowhere.
inline constexpr int kForcedKillDamage = 10000;

// The living bots of the bot manager whose kind has `bot`'s type, valid until the manager's list
// changes.
std::vector<const BotNetwork*> SameKindBots(const Ref<BotNetwork>& bot);
// Up to kPathAttempts paths (complete or partial) from the agent to `endDestination`; after each failure the
// end moves 3 or 4 m in a random level direction and snaps to the mesh within 6 m. True when a
// path was found (`path` holds it); `endDestination` keeps where the search ended.
bool Plan(NavMeshAgent& agent, Vector3& endDestination, NavMeshPath& path);
}  // namespace PathPlanning
