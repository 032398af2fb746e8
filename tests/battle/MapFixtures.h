#pragma once
// The fixture map "scene_ShoreHold1": two turret positions, each with three soldier houses 30 to
// 55 m in front of its turret (spawn points facing the turret, two destinations, one hide point
// with two look positions, an attack point), and the sidecar that places the turrets.
#include <vector>

#include "base/Collections.h"
#include "battle/map/MapSidecar.h"
#include "config/gen/battle_maps.h"
#include "engine/math/Math.h"

namespace battle_test {

namespace MapM = Korvane::ConfigData::Models;

inline Ref<MapM::Vector3D> V(float x, float y, float z) { return New<MapM::Vector3D>(x, y, z); }

inline List<Ref<MapM::Vector3D>> Vs(std::initializer_list<Vector3> points) {
  auto list = NewList<Ref<MapM::Vector3D>>();
  for (Vector3 p : points) list->push_back(V(p.x, p.y, p.z));
  return list;
}

// A soldier house around x: spawns at z 55, destinations at 45 and 40, the hide point at 35 with
// look positions 2.5 m to either side, the attack point at 30 (relative to the turret at tx).
inline Ref<MapM::MapHouse> FixtureHouse(float tx, float x, int houseIndex) {
  auto house = New<MapM::MapHouse>();
  x += tx;
  house->SpawnPoints = Vs({{x - 1, 0, 55}, {x + 1, 0, 55}});
  house->LookPositions = Vs({{0, 180, 0}, {0, 180, 0}});
  house->BotDestinations = Vs({{x, 0, 45}, {x + 2, 0, 40}});
  house->HouseHidePositions = NewList<Ref<MapM::HouseHidePosition>>(
      {New<MapM::HouseHidePosition>(V(x, 0, 35), Vs({{x - 2.5f, 1.5f, 34.5f}, {x + 2.5f, 1.5f, 34.5f}}))});
  house->AttackPoint = V(x, 0, 30);
  house->MoveType = 1;
  house->HouseIndex = houseIndex;
  house->BotHouse = true;
  return house;
}

// The turret of position i stands at x = 60 i.
inline float FixtureTurretX(int turretIndex) { return 60.0f * static_cast<float>(turretIndex); }

inline Ref<MapM::MapConfig> FixtureMapRecord(int turretIndex, const char* name = "scene_ShoreHold1") {
  auto map = New<MapM::MapConfig>();
  map->Name = name;
  map->Enable = true;
  map->TurretIndex = turretIndex;
  map->TurretAmount = 2;
  const float tx = FixtureTurretX(turretIndex);
  map->PVEMapHouses =
      NewList<Ref<MapM::MapHouse>>({FixtureHouse(tx, -12, 0), FixtureHouse(tx, 2, 1), FixtureHouse(tx, 14, 2)});
  return map;
}

inline std::vector<Ref<MapM::MapConfig>> FixtureMapRecords(const char* name = "scene_ShoreHold1") {
  return {FixtureMapRecord(0, name), FixtureMapRecord(1, name)};
}

inline MapSidecar FixtureSidecar() {
  MapSidecar s;
  for (int i = 0; i < 2; ++i) {
    MapSidecar::Turret t;
    t.index = i;
    t.position = {FixtureTurretX(i), 0, 0};
    t.yawOffset = 5.0f * static_cast<float>(i);
    t.towerHeight = 8;
    s.turrets.push_back(t);
    s.napalm.push_back({i, {FixtureTurretX(i), 0, 40}});
  }
  s.margin = 10;
  return s;
}

}  // namespace battle_test
