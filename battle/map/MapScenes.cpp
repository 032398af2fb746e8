/*
 * Turns a map name into a populated scene and keeps the registries of parts and hooks that fill it
 * in. Registering a map stores a callback with the scene manager; loading the scene runs Build,
 * which gathers the configuration's records and the sidecar, gets a layout from them and creates
 * the objects. Parts are looked up by name while those objects are made, so they have to be
 * registered before the load, and the hooks come last with the MapScene filled in. The geometry
 * component builds the navigation meshes when it wakes and removes them when it is destroyed.
 */
#include "battle/map/MapScenes.h"

#include <algorithm>
#include <utility>

#include "battle/map/MapMarkers.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/physics/Collider.h"

namespace M = Korvane::ConfigData::Models;

namespace {

template <class Fn>
struct Named {
  std::string name;
  Fn fn;
};

// The list is a function-local static, so it is constructed on first use and can be filled even
// during static initialisation of another source file.
std::vector<Named<MapSceneParts::Attach>>& Parts() {
  static std::vector<Named<MapSceneParts::Attach>> parts;
  return parts;
}

std::vector<Named<MapSceneParts::Hook>>& Hooks() {
  static std::vector<Named<MapSceneParts::Hook>> hooks;
  return hooks;
}

// Both registries add through here, which keeps names unique. A known name has its function
// swapped in place, so a replaced hook keeps its turn in the running order. A null function throws
// before the list is touched, so the callers can invoke entries without checking them.
template <class Fn>
void Put(std::vector<Named<Fn>>& list, std::string name, Fn fn) {
  if (!fn) throw ArgumentNullError("fn");
  for (Named<Fn>& n : list) {
    if (n.name == name) {
      n.fn = fn;
      return;
    }
  }
  list.push_back({std::move(name), fn});
}

Ref<GameObject> Child(const std::string& name, const Ref<GameObject>& parent, Vector3 position) {
  Ref<GameObject> g = GameObject::Create(name, parent->GetTransform());
  g->GetTransform()->SetPosition(position);
  return g;
}

// The yaw that faces a turret toward the middle of its position's ground points.
float FacingYaw(const std::vector<MapPoint>& points, int index, Vector3 seat) {
  Vector3 sum;
  int n = 0;
  for (const MapPoint& p : points) {
    if (p.turretIndex != index) continue;
    sum += p.position;
    ++n;
  }
  // Without points for this turret there is no middle to face, and the division below would be by
  // zero.
  if (n == 0) return 0;
  const Vector3 d = sum / static_cast<float>(n) - seat;
  // The middle lies within a millimetre of the seat horizontally, so it gives no usable direction;
  // height is ignored.
  if (d.x * d.x + d.z * d.z < 1e-6f) return 0;
  // x comes first because yaw 0 looks along +Z. With the seat at the origin and points (2, 0, 4)
  // and (4, 0, 2), the mean is (3, 0, 3) and the yaw is 45 degrees.
  return Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
}

void Build(const std::string& name, const std::shared_ptr<const MapSidecar>& given) {
  MapScene scene;
  scene.name = name;
  scene.records = MapScenes::Records(name);
  // This is logged, not thrown: the build carries on without house points, and the layout then
  // rests on the sidecar alone.
  if (scene.records.empty()) Debug::LogError("Map scene " + name + ": the configuration has no map of that name");
  scene.sidecar = given ? given : std::make_shared<const MapSidecar>(MapSidecar::Load(name));
  const std::vector<MapPoint> points = MapLayout::Points(scene.records);
  scene.layout = MapLayout::Planned(points, *scene.sidecar);
  for (const std::string& note : scene.layout->notes) Debug::Log("Map scene " + name + ": " + note);

  scene.geometry = GameObject::Create("Map");
  scene.geometry->SetStatic(true);
  auto geometry = scene.geometry->AddComponent<MapGeometry>();
  geometry->mapName = name;
  geometry->sidecar = scene.sidecar;
  geometry->layout = scene.layout;
  geometry->records = scene.records;
  for (const MapBox& box : scene.layout->boxes) {
    Ref<GameObject> g = Child(box.name, scene.geometry, box.center);
    g->GetTransform()->SetRotation(box.Rotation());
    g->SetLayer(box.layer);
    g->SetStatic(true);
    g->AddComponent<BoxCollider>()->SetSize(box.size);
    // The modifier marks the object itself; MapGeometry::Awake takes its build input from the
    // layout's NavSources, not from these children.
    if (!box.walkable) g->AddComponent<NavMeshModifier>()->notWalkable = true;
  }

  Ref<GameObject> markers = GameObject::Create("TurretSpawnPoints");
  for (const MapSidecar::Turret& t : scene.sidecar->turrets) {
    const Vector3 seat = MapLayout::TurretSeat(t);
    Ref<GameObject> marker = Child("TurretSpawnPoint_" + std::to_string(t.index), markers, seat);
    marker->GetTransform()->SetRotation(Quaternion::Euler(0, FacingYaw(points, t.index, seat), 0));
    marker->AddComponent<TurretSpawnPointObject>();
    // The offset is only stored here and is not part of the marker's own rotation, so a reader
    // that wants both must combine them.
    marker->AddComponent<TurretRotationOffset>()->myOffset = t.yawOffset;
    scene.turretMarkers.push_back(marker);
  }
  // A sidecar may list no turrets, and front() on an empty vector is undefined.
  if (!scene.turretMarkers.empty()) {
    const Ref<Transform>& first = scene.turretMarkers.front()->GetTransform();
    Ref<GameObject> mesh = GameObject::Create("TurretMesh");
    mesh->GetTransform()->SetPositionAndRotation(first->Position(), first->Rotation());
    mesh->AddComponent<TurretMeshObject>();
    Ref<GameObject> broken = GameObject::Create("TurretBroken");
    broken->GetTransform()->SetPositionAndRotation(first->Position(), first->Rotation());
    broken->AddComponent<TurretBrokenObject>();
    broken->SetActive(false);
  }
  Ref<GameObject> napalm = GameObject::Create("NapalmStrikes");
  for (const MapSidecar::NapalmPoint& n : scene.sidecar->napalm) {
    Ref<GameObject> point = Child("NapalmStrike_" + std::to_string(n.index), napalm, n.position);
    point->SetActive(false);
    MapSceneParts::AttachTo("NapalmStrike", *point);
    scene.napalmPoints.push_back(point);
  }

  for (const MapScenes::ObjectRow& row : MapScenes::Objects()) {
    Ref<GameObject> g = GameObject::Create(row.object);
    for (const char* part : row.parts) MapSceneParts::AttachTo(part, *g);
    scene.objects.push_back(g);
  }
  // Object searches scene.objects, so this has to follow the loop above, and it must precede the
  // hooks, which may read manager.
  scene.manager = scene.Object("GameManager");
  MapSceneParts::RunHooks(scene);
}

}  // namespace

// ---- MapScene ----

Ref<GameObject> MapScene::Object(std::string_view objectName) const {
  // Only the battle objects are searched: "Map" or "NapalmStrikes" gives null here even though
  // those objects exist.
  for (const Ref<GameObject>& g : objects)
    if (g && g->Name() == objectName) return g;
  return {};
}

// ---- MapGeometry ----

void MapGeometry::Awake() {
  if (!layout) return;
  // BakedMeshFile throws for a refused name, so such a map passes an empty path instead of failing
  // while it wakes.
  const std::string baked = MapSidecar::IsMapName(mapName) ? BakedMeshFile(mapName) : std::string();
  report_ = NavMeshBake::Build(MapLayout::NavSettings(), layout->NavSources(), baked, &tilesFrom_);
  if (!report_.ok) Debug::LogError("Map scene " + mapName + ": the navigation mesh failed to build: " + report_.error);
  // The boats' own mesh over the map's water lanes.
  if (std::optional<MapBox> water = MapLayout::WaterArea(records)) {
    // This mesh is built separately from the ground one, so either can fail without stopping the
    // other.
    NavMeshBuildReport built = NavMeshBuilder::Build(MapLayout::WaterNavSettings(), {MapLayout::WaterSource(*water)});
    water_ = built.ok;
    if (!built.ok) Debug::LogError("Map scene " + mapName + ": the water mesh failed to build: " + built.error);
  }
}

std::string MapGeometry::BakedMeshFile(std::string_view mapName) {
  if (!MapSidecar::IsMapName(mapName))
    throw ArgumentError("'" + std::string(mapName) + "' is not a map name", "mapName");
  return "maps/" + std::string(mapName) + ".navmesh";
}

void MapGeometry::OnDestroy() {
  // The next map builds its own; a scene without a map must not walk on this one.
  if (report_.ok) NavMeshBuilder::Remove(MapLayout::NavSettings().agentTypeID);
  // The flag is set only by a successful build, so a map without water leaves this agent type
  // alone.
  if (water_) NavMeshBuilder::Remove(MapLayout::kWaterAgent);
}

// ---- MapSceneParts ----

void MapSceneParts::Register(std::string name, Attach attach) { Put(Parts(), std::move(name), attach); }

bool MapSceneParts::IsRegistered(std::string_view name) {
  return std::any_of(Parts().begin(), Parts().end(), [name](const auto& p) { return p.name == name; });
}

void MapSceneParts::AddHook(std::string name, Hook hook) { Put(Hooks(), std::move(name), hook); }

void MapSceneParts::ResetForTests() {
  Parts().clear();
  Hooks().clear();
}

// An unregistered name falls through the loop and leaves the object unchanged, with nothing
// logged.
void MapSceneParts::AttachTo(std::string_view name, GameObject& object) {
  for (const auto& p : Parts()) {
    if (p.name == name) {
      p.fn(object);
      return;
    }
  }
}

void MapSceneParts::RunHooks(MapScene& scene) {
  // A hook may register more; walk by index over the list as it grows.
  for (size_t i = 0; i < Hooks().size(); ++i) Hooks()[i].fn(scene);
}

// ---- MapScenes ----

const std::vector<MapScenes::ObjectRow>& MapScenes::Objects() {
  // Row order is creation order, and part order is attachment order. Build looks up "GameManager"
  // by this exact name, so renaming the row would leave scene.manager null.
  static const std::vector<ObjectRow> rows = {
      {"GameManager", {"UIManager", "BotManager", "PlayerManager", "SlowmotionManager"}},
      {"ModeShoreHoldManager", {"ModeShoreHoldManager"}},
      {"SpawnManager", {"SpawnManager"}},
      {"ObjectPool", {"ObjectPool"}},
      {"UIBattleMedalManager", {"UIBattleMedalManager"}},
      {"BoosterDropManager", {"BoosterDropManager"}},
      {"AchievementManager", {"AchievementManager"}},
      {"NearDeathController", {"NearDeathController"}},
  };
  return rows;
}

void MapScenes::Register(const std::string& name) {
  if (!MapSidecar::IsMapName(name)) throw ArgumentError("'" + name + "' is not a map name", "name");
  // The null sidecar makes Build load the packaged one each time the scene loads.
  SceneManager::Register(name, [name](Scene&) { Build(name, nullptr); });
}

void MapScenes::Register(const std::string& name, MapSidecar sidecar) {
  if (!MapSidecar::IsMapName(name)) throw ArgumentError("'" + name + "' is not a map name", "name");
  // The sidecar is moved into shared ownership once, so every load of this scene uses the same
  // read-only object.
  auto shared = std::make_shared<const MapSidecar>(std::move(sidecar));
  SceneManager::Register(name, [name, shared](Scene&) { Build(name, shared); });
}

std::vector<std::string> MapScenes::RegisterConfigured() {
  std::vector<std::string> names;
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  if (!battle || !battle->MapConfigs) return names;
  for (const Ref<M::MapConfig>& map : *battle->MapConfigs) {
    if (!map) continue;
    const std::string name = map->Name.ValueOr("");
    // A map has one record per turret position, so names repeat: records A, A, B register and
    // return A, B.
    if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
    if (!MapSidecar::Exists(name) || SceneManager::IsRegistered(name)) continue;
    Register(name);
    names.push_back(name);
  }
  return names;
}

// Build calls this at load time, so a scene reflects the configuration held then, not the one
// present at registration. A missing configuration gives an empty list.
std::vector<Ref<M::MapConfig>> MapScenes::Records(std::string_view name) {
  std::vector<Ref<M::MapConfig>> out;
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  if (!battle || !battle->MapConfigs) return out;
  for (const Ref<M::MapConfig>& map : *battle->MapConfigs)
    if (map && map->Name == name) out.push_back(map);
  return out;
}

Ref<MapGeometry> MapScenes::Loaded() { return EngineObject::FindObjectOfType<MapGeometry>(); }
