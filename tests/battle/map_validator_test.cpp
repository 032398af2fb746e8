// The map validator's table: a clean turret position passes every check; a position with one
// fault per check reports exactly those points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "MapFixtures.h"
#include "battle/map/MapValidator.h"

namespace battle_test {
namespace {

using MapValidatorTest = BattleFixture;

// Turret position 1 of the fixture with a fault for each check (its houses stand at x 48, 62, 74).
std::vector<Ref<MapM::MapConfig>> FaultyRecords() {
  auto records = FixtureMapRecords();
  auto& houses = *records[1]->PVEMapHouses;
  // A destination far above the ground, and an attack point at the tower's foot, where the gun
  // cannot aim down.
  (*houses[0]->BotDestinations)[0] = V(48, 5, 45);
  houses[0]->AttackPoint = V(62, 0, 4);
  // A look position on the ground (a 0 coordinate), and one so close to the turret that the
  // tower hides it and the player cannot aim that low.
  auto& looks = (*houses[1]->HouseHidePositions)[0]->LookPositions;
  (*looks)[0] = V(59.5f, 0, 34.5f);
  looks->push_back(V(63, 1.5f, 4));
  // A destination where the cover of the last hide point would stand: the cover gives way to
  // the side and no longer hides it.
  (*houses[2]->BotDestinations)[1] = V(73.39f, 0, 34.28f);
  // One airline position with an attack point and one without, nor a spawn point: no drop line,
  // and a plane given the second would have nowhere to come out.
  auto airline = New<MapM::MapHouse>();
  airline->AttackPoint = V(60, 40, 80);
  airline->SpawnPoints = NewList<Ref<MapM::Vector3D>>({V(60, 40, 160)});
  records[1]->AirlinePositions = NewList<Ref<MapM::MapHouse>>({airline, New<MapM::MapHouse>()});
  // Turret position 0's pair is enough.
  auto second = New<MapM::MapHouse>();
  second->AttackPoint = V(-60, 40, 80);
  second->SpawnPoints = NewList<Ref<MapM::Vector3D>>({V(-60, 40, 160)});
  records[0]->AirlinePositions = NewList<Ref<MapM::MapHouse>>({airline, second});
  return records;
}

// Walls around the first house's hide point: its spawn points cannot reach it.
MapSidecar WalledSidecar() {
  MapSidecar s = FixtureSidecar();
  s.obstacles.push_back({{48, 1, 31.8f}, {8.8f, 2, 0.4f}, 0});
  s.obstacles.push_back({{48, 1, 38.2f}, {8.8f, 2, 0.4f}, 0});
  s.obstacles.push_back({{43.8f, 1, 35}, {0.4f, 2, 6.8f}, 0});
  s.obstacles.push_back({{52.2f, 1, 35}, {0.4f, 2, 6.8f}, 0});
  return s;
}

TEST_F(MapValidatorTest, TableCountsEveryCheckPerTurretPositionAndNamesTheFailures) {
  ASSERT_TRUE(LoadMap("scene_ShoreHold1", FaultyRecords(), WalledSidecar()));
  const MapCheckReport report = MapValidator::Check();
  EXPECT_TRUE(report.errors.empty());
  ASSERT_EQ(report.turrets.size(), 2u);

  struct Row {
    int passed, failed;
  };
  // Rows: on the mesh, paths, look positions see the eye, hide points hidden, the pitch to every
  // stand and attack point, no 0, airline,
  // houses with a spawn point (the three soldier houses and the airline ones).
  const std::vector<Row> expected[2] = {
      {{24, 0}, {6, 0}, {6, 0}, {3, 0}, {21, 0}, {6, 0}, {1, 0}, {5, 0}},
      {{24, 1}, {4, 2}, {6, 1}, {2, 1}, {20, 2}, {6, 1}, {0, 1}, {4, 1}},
  };
  for (size_t t = 0; t < 2; ++t) {
    const MapCheckTurret& turret = report.turrets[t];
    EXPECT_EQ(turret.index, static_cast<int>(t));
    EXPECT_TRUE(turret.placed);
    EXPECT_EQ(turret.eye, Vector3(FixtureTurretX(static_cast<int>(t)), 9.5f, 0));
    ASSERT_EQ(turret.rows.size(), expected[t].size());
    for (size_t r = 0; r < turret.rows.size(); ++r) {
      SCOPED_TRACE("turret " + std::to_string(t) + ": " + turret.rows[r].check);
      EXPECT_EQ(turret.rows[r].passed, expected[t][r].passed);
      EXPECT_EQ(turret.rows[r].failures.size(), static_cast<size_t>(expected[t][r].failed));
    }
  }
  EXPECT_FALSE(report.Ok());

  std::ostringstream out;
  report.Print(out);
  const std::string table = out.str();
  for (const char* line :
       {"turret position 1, eye (60.00, 9.50, 0.00)",
        "FAIL house points on the mesh within 2 m: turret 1 PVEMapHouses[0] destination 0 (48.00, 5.00, 45.00)",
        "FAIL spawn to hide paths complete: turret 1 PVEMapHouses[0] spawn 0 (47.00, 0.00, 55.00): the path to hide 0 "
        "is partial",
        "FAIL look positions see the turret's eye: turret 1 PVEMapHouses[1] hide 0 look 2 (63.00, 1.50, 4.00): the "
        "turret's eye is hidden by Tower_1",
        "FAIL hide points hidden by cover: turret 1 PVEMapHouses[2] hide 0 (74.00, 0.00, 35.00): the turret's eye sees "
        "it",
        "FAIL stand and attack points within -45..45: turret 1 PVEMapHouses[1] hide 0 look 2",
        "FAIL stand and attack points within -45..45: turret 1 PVEMapHouses[0] attack point (62.00, 0.00, 4.00)",
        "FAIL look positions without a 0 coordinate: turret 1 PVEMapHouses[1] hide 0 look 0 (59.50, 0.00, 34.50)",
        "FAIL airline positions none or at least 2: turret 1 AirlinePositions: 1 with an attack point, a drop line "
        "needs 2",
        "FAIL houses with a spawn point: turret 1 AirlinePositions[1]: no spawn point",
        "note: Cover_1_PVEMapHouses_2_0 was cut back", "result: FAIL"}) {
    EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
  }
}

TEST_F(MapValidatorTest, MissingTurretPositionAndMissingMapAreErrors) {
  MapSidecar oneTurret = FixtureSidecar();
  oneTurret.turrets.pop_back();
  oneTurret.napalm.pop_back();
  ASSERT_TRUE(LoadMap("scene_ShoreHold1", FixtureMapRecords(), oneTurret));
  MapCheckReport report = MapValidator::Check();
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], "turret position 1 is not in the map's sidecar");
  EXPECT_FALSE(report.Ok());

  SceneManager::Register("menu", [](Scene&) {});
  SceneManager::LoadScene("menu");
  engine.Step();
  report = MapValidator::Check();
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0], "no map scene is loaded");
}

}  // namespace
}  // namespace battle_test
