#pragma once
// Code-built battle maps, registered as scenes under the exact name of their configuration
// (MapConfig.Name). Loading one builds these root objects, in this order:
//   "Map"                the static geometry of MapLayout as colliders, with MapGeometry, which
//                        builds the navigation mesh from it when the scene wakes (before any
//                        other object of the scene; from the packaged baked tiles of the map
//                        when they were baked from exactly this geometry) and drops the mesh
//                        with the scene
//   "TurretSpawnPoints"  a child per turret position in index order, each with a
//                        TurretSpawnPointObject and its TurretRotationOffset, turned toward the
//                        centre of its houses; then "TurretMesh" and the inactive "TurretBroken"
//                        at the first position
//   "NapalmStrikes"      an inactive child per napalm point in index order (part "NapalmStrike")
//   "GameManager"        parts "UIManager", "BotManager", "PlayerManager", "SlowmotionManager", in this order
//   "ModeShoreHoldManager", "SpawnManager", "ObjectPool", "UIBattleMedalManager", "BoosterDropManager",
//   "AchievementManager", "NearDeathController" (one part each)
// and then runs the scene hooks. Nothing has woken yet while the parts are attached and the
// hooks run: the whole scene wakes and enables together once they are done.
//
// The classes behind the parts belong to the battle, not to the map: the battle registers a part
// per class name, and a part nobody registered is left out of the scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Collections.h"
#include "battle/map/MapLayout.h"
#include "battle/map/MapSidecar.h"
#include "config/gen/battle_maps.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshBuilder.h"

// What the builder made, for the hooks that complete a map scene.
struct MapScene {
  std::string name;
  std::shared_ptr<const MapSidecar> sidecar;
  std::shared_ptr<const MapLayout> layout;
  std::vector<Ref<Korvane::ConfigData::Models::MapConfig>> records;
  Ref<GameObject> geometry;
  std::vector<Ref<GameObject>> turretMarkers;  // by turret index
  std::vector<Ref<GameObject>> napalmPoints;   // by index
  Ref<GameObject> manager;                     // "GameManager"
  // The battle object of that name, or null.
  Ref<GameObject> Object(std::string_view name) const;
  std::vector<Ref<GameObject>> objects;  // the battle objects, in order
};

// The map's geometry and what it was planned from, on the "Map" object.
class MapGeometry : public Component {
 public:
  std::string mapName;
  std::shared_ptr<const MapSidecar> sidecar;
  std::shared_ptr<const MapLayout> layout;
  std::vector<Ref<Korvane::ConfigData::Models::MapConfig>> records;
  // The outcome of the navigation build (ok false with a message when it failed), and where its
  // tiles came from.
  const NavMeshBuildReport& NavReport() const { return report_; }
  NavMeshTilesFrom NavTilesFrom() const { return tilesFrom_; }
  // "maps/<name>.navmesh": the packaged file of a map's baked navigation tiles; ArgumentError for
  // a name MapSidecar::IsMapName refuses.
  static std::string BakedMeshFile(std::string_view mapName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  NavMeshBuildReport report_;
  NavMeshTilesFrom tilesFrom_ = NavMeshTilesFrom::Rasterised;
  bool water_ = false;  // the water mesh was built
};

class MapSceneParts {
 public:
  using Attach = void (*)(GameObject& object);
  using Hook = void (*)(MapScene& scene);
  // Registers the part `name`; registering a name again replaces it.
  static void Register(std::string name, Attach attach);
  // The part that adds a default-made T.
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), &AddDefault<T>);
  }
  static bool IsRegistered(std::string_view name);
  // Runs after the builder's objects are made, in the order added; a name given again replaces
  // that hook in its place.
  static void AddHook(std::string name, Hook hook);
  // Forgets every part and hook.
  static void ResetForTests();

  // Adds the part to the object when it is registered.
  static void AttachTo(std::string_view name, GameObject& object);
  static void RunHooks(MapScene& scene);

 private:
  template <class T>
  static void AddDefault(GameObject& object) {
    object.AddComponent<T>();
  }
};

struct MapScenes {
  // The battle objects after the map's own, each with its parts in order.
  struct ObjectRow {
    const char* object;
    std::vector<const char*> parts;
  };
  static const std::vector<ObjectRow>& Objects();

  // Registers the map scene `name`. Loading it reads the configuration's records of that name
  // and, unless one is given here, the packaged sidecar (MapSidecar::Load). ArgumentError for a
  // name that cannot be a map name; DuplicateKeyError when a scene of that name exists.
  static void Register(const std::string& name);
  static void Register(const std::string& name, MapSidecar sidecar);
  // Registers every map of the loaded configuration that has a packaged sidecar and is not yet
  // registered; returns the names, in configuration order.
  static std::vector<std::string> RegisterConfigured();
  // The configuration's records of the map, one per turret position, in configuration order.
  static std::vector<Ref<Korvane::ConfigData::Models::MapConfig>> Records(std::string_view name);
  // The geometry of the loaded map scene, or null.
  static Ref<MapGeometry> Loaded();
};
