#pragma once
// The static geometry of a code-built map, planned from the configuration's points and the map's
// sidecar (see MapSidecar.h), as plain boxes:
//   - a ground slab with its top at y 0 over every point of the map plus the sidecar's margin;
//   - a 3 m wall on the MapBorder layer along each edge of the ground, outside it;
//   - a 4 x 4 tower under each turret, up to half a metre below its seat, cut out of the mesh;
//   - a 1.4 x 2.0 x 0.6 cover box 0.9 m from each hide point, toward the turret of its record;
//   - with "buildings", a 4 x 4 x 4 block 3 m behind each house's first spawn point;
//   - the sidecar's obstacles.
// A box whose footprint, grown by the agents' radius, holds a house point is cut back on that
// side, or moved, or dropped; every such change is noted. The points of every turret position
// shape one geometry, so the map is the same whichever position a battle uses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Collections.h"
#include "battle/map/MapSidecar.h"
#include "config/gen/battle_maps.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

struct MapBox {
  enum class Kind : uint8_t { Ground, Border, Tower, Cover, Building, Obstacle, Water };
  Kind kind = Kind::Ground;
  std::string name;
  Vector3 center;
  Vector3 size;
  float yaw = 0;  // degrees about the vertical; a cover's local +Z faces its turret
  int layer = 0;
  bool walkable = true;  // false: cut out of the navigation mesh

  Quaternion Rotation() const;
  float Bottom() const { return center.y - size.y / 2; }
  float Top() const { return center.y + size.y / 2; }
  // Whether p stands over the footprint grown by `grow` on every side, at a height where the
  // box is in the way of something standing there.
  bool Covers(Vector3 p, float grow) const;
  // How far p stands from the footprint, sideways (0 over it).
  float FootprintDistance(Vector3 p) const;
};

// A point a ground unit is placed at or walks to, and where the configuration gives it.
struct MapPoint {
  enum class Role : uint8_t { Spawn, Destination, Hide, Look, Attack };
  Role role = Role::Spawn;
  Vector3 position;
  int turretIndex = 0;    // of the record that holds it
  const char* list = "";  // the house list
  int house = 0;          // within the list
  int hide = -1;          // the hide position (Hide and Look)
  int item = 0;           // within the spawn points, destinations or look positions
  // "turret 0 PVEMapHouses[1] hide 0 look 1"
  std::string Describe() const;
  // "spawn", "destination", "hide", "look" or "attack".
  static const char* RoleName(Role role);
};

class MapLayout {
 public:
  static constexpr float kAgentRadius = 0.5f;
  static constexpr float kAgentHeight = 2.0f;
  static constexpr float kBorderHeight = 3.0f;
  static constexpr float kTowerSide = 4.0f;
  static constexpr float kCoverWidth = 1.4f, kCoverHeight = 2.0f, kCoverDepth = 0.6f;
  static constexpr float kCoverDistance = 0.9f;
  static constexpr float kBuildingSide = 4.0f, kBuildingGap = 3.0f;
  // The player's eye above the turret's seat.
  static constexpr float kEyeHeight = 1.5f;

  // The house lists of a map record, by member name. The ground units' lists (soldiers and
  // vehicles) are `ground`: their points stand on the mesh, and their hide points get cover.
  struct HouseList {
    const char* name;
    List<Ref<Korvane::ConfigData::Models::MapHouse>> Korvane::ConfigData::Models::MapConfig::*member;
    bool ground = false;
  };
  static const std::vector<HouseList>& HouseLists();
  // The water of the boats and ships: one surface at the water line (y 0) over every point of the
  // records' swim, battleship and swimming-car lists, grown by kWaterMargin, or none when the map
  // has none of them. It is no collider, only the water mesh of the boats' agents (kWaterAgent):
  // a parachute over it still lands on the ground below.
  static constexpr int kWaterAgent = 1;
  static constexpr float kWaterMargin = 12.0f;
  static std::optional<MapBox> WaterArea(const std::vector<Ref<Korvane::ConfigData::Models::MapConfig>>& records);
  // The water mesh's input (the surface's top) and settings: cells of 1 m, a ship's 2 m radius.
  static NavMeshBuildSource WaterSource(const MapBox& water);
  static NavMeshBuildSettings WaterNavSettings();

  // Every point of the ground lists of the records, record by record, list by list, in order.
  static std::vector<MapPoint> Points(const std::vector<Ref<Korvane::ConfigData::Models::MapConfig>>& records);

  // records: the map's configuration records (one per turret position).
  static MapLayout Plan(const std::vector<Ref<Korvane::ConfigData::Models::MapConfig>>& records,
                        const MapSidecar& sidecar);
  // points: Points of the records.
  static MapLayout Plan(const std::vector<MapPoint>& points, const MapSidecar& sidecar);
  // Plan's answer, worked out once for each distinct input (the last few kept) and shared read-only
  // by every battle on that map: the same points, sidecar and border layer, bit for bit, give the
  // plan made before.
  static std::shared_ptr<const MapLayout> Planned(const std::vector<MapPoint>& points, const MapSidecar& sidecar);

  // The seat of a turret (where its marker stands) and the player's eye there.
  static Vector3 TurretSeat(const MapSidecar::Turret& turret);
  static Vector3 TurretEye(const MapSidecar::Turret& turret);

  // "(x.xx, y.yy, z.zz)", as reports name points.
  static std::string Format(Vector3 v);

  // The navigation build's input: the boxes on the Default layer, the towers not walkable.
  std::vector<NavMeshBuildSource> NavSources() const;
  // Cell 0.3 m, agent radius 0.5 m, the Default layer.
  static NavMeshBuildSettings NavSettings();

  std::vector<MapBox> boxes;       // the ground first
  std::vector<std::string> notes;  // boxes changed to keep clear of house points
};
