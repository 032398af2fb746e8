// The frame's navigation step: obstacle cuts, pending destinations, replanning of cut corridors,
// agent movement, then the steering vehicles.
#include "engine/core/Time.h"
#include "engine/core/detail/EngineState.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/nav/detail/NavWorld.h"

using namespace nav_detail;

namespace {
template <class T>
void Compact(std::vector<T*>& list, bool& dirty) {
  if (!dirty) return;
  std::erase(list, nullptr);
  dirty = false;
}
}  // namespace

void NavAccess::Step(NavWorld& w, float dt) {
  // 1. Obstacle changes, carved into the meshes before anyone plans on them.
  for (size_t i = 0; i < w.obstacles.size(); ++i) {
    NavMeshObstacle* o = w.obstacles[i];
    if (!o) continue;
    const bool want = WantsCarve(*o);
    if (Carved(*o) && (!want || ObstacleMoved(*o))) Uncarve(w, *o);
    if (want && !Carved(*o)) Carve(w, *o);
  }
  bool anyChanged = false;
  for (auto& [type, d] : w.meshes) {
    if (d->cacheDirty) FlushCache(*d);
    anyChanged = anyChanged || d->changed;
  }
  // 2. Warps and rebuilt meshes.
  for (size_t i = 0; i < w.agents.size(); ++i)
    if (NavMeshAgent* a = w.agents[i]) Sync(*a);
  // 3. Pending destinations, first come first served.
  std::vector<NavMeshAgent*> requests = std::move(w.requests);
  w.requests.clear();
  for (NavMeshAgent* a : requests)
    if (a) ResolveRequest(*a);
  // 4. Corridors through rebuilt tiles.
  if (anyChanged) {
    for (size_t i = 0; i < w.agents.size(); ++i) {
      NavMeshAgent* a = w.agents[i];
      if (!a) continue;
      NavAgentState& st = Agent(*a);
      if (!st.onMesh || !st.hasPath) continue;
      NavMeshData* d = Mesh(a->agentTypeID);
      if (!d || !d->changed) continue;
      const dtQueryFilter filter = FilterFor(a->areaMask);
      if (!st.corridor.isValid(st.corridor.getPathCount(), d->query.get(), &filter)) Replan(*a);
      st.Changed();
    }
    for (auto& [type, d] : w.meshes) d->changed = false;
  }
  // 5. Agents, in the order they were enabled.
  for (size_t i = 0; i < w.agents.size(); ++i)
    if (NavMeshAgent* a = w.agents[i]) StepAgent(w, *a, dt);
  // 6. Steering vehicles (arrival handlers may enable or disable others).
  for (size_t i = 0; i < w.vehicles.size(); ++i)
    if (SteeringVehicle* v = w.vehicles[i]) StepVehicle(*v, dt);
  Compact(w.agents, w.agentsDirty);
  Compact(w.vehicles, w.vehiclesDirty);
  bool obstaclesDirty = true;
  Compact(w.obstacles, obstaclesDirty);
}

namespace engine_detail {
void StepNavigation(EngineState&, NavSystem& sys) {
  if (sys.world) NavAccess::Step(*sys.world, Time::DeltaTime());
}
}  // namespace engine_detail
