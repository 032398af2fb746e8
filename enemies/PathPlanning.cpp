#include "enemies/PathPlanning.h"

#include <cmath>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "config/gen/battle_maps.h"
#include "engine/nav/NavMesh.h"

std::vector<const BotNetwork*> PathPlanning::SameKindBots(const Ref<BotNetwork>& bot) {
  std::vector<const BotNetwork*> same;
  Ref<BotManager> manager = BotManager::Instance();
  Ref<Korvane::ConfigData::Models::EnemyStats> own = bot ? bot->Kind() : nullptr;
  if (!manager || !own) return same;
  same.reserve(manager->Bots.size());
  // Every bot of the battle, each time a vehicle plans: each is checked for being there once, and
  // only a living one has its kind read, in place.
  const auto& ownType = own->Type;
  for (const Ref<BotNetwork>& b : manager->Bots) {
    if (!b) continue;
    const BotNetwork& other = *b.Address();
    if (other.Dead) continue;
    const Korvane::ConfigData::Models::EnemyStats* kind = other.KindRecord();
    if (kind && kind->Type == ownType) same.push_back(&other);
  }
  return same;
}

bool PathPlanning::Plan(NavMeshAgent& agent, Vector3& endDestination, NavMeshPath& path) {
  path = NavMeshPath();
  for (int attempt = 1; attempt <= kPathAttempts; ++attempt) {
    // A partial path counts too: the enemy goes as far toward the destination as its part of the
    // mesh lets it, instead of searching on and dying for a destination it can never reach.
    if (agent.CalculatePath(endDestination, path) && !path.Corners().empty()) return true;
    path.ClearCorners();
    const float heading = BattleRandom::Source().Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const Vector3 direction{std::sin(heading), 0, std::cos(heading)};
    const Vector3 moved = endDestination + direction * static_cast<float>(BattleRandom::Source().Range(3, 5));
    NavMeshHit hit;
    if (NavMesh::SamplePosition(moved, hit, 6, NavMesh::AllAreas)) endDestination = hit.position;
  }
  return false;
}
