// Code-built map scenes: the objects in the order the battle needs, the markers, cover that
// keeps clear of the house points, and a navigation mesh built at load and rebuilt per battle.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "MapFixtures.h"
#include "battle/map/MapMarkers.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace battle_test {
namespace {

// Stand-ins for the battle's classes: each notes its name when it wakes.
std::vector<std::string> g_woke;
template <int N>
struct Part : Component {
  void Awake() override { g_woke.push_back(GetGameObject()->Name() + "." + std::to_string(N)); }
};

// What the hook saw: whether anything had woken yet, and the manager object's parts.
struct HookSeen {
  bool ran = false;
  size_t wokeBefore = 0;
  size_t managerComponents = 0;
};
HookSeen g_hook;
void SeeScene(MapScene& scene) {
  g_hook.ran = true;
  g_hook.wokeBefore = g_woke.size();
  g_hook.managerComponents = scene.manager->Components().size();
}

class MapSceneTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    g_woke.clear();
    g_hook = {};
  }
};

std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (const Ref<GameObject>& g : SceneManager::GetActiveScene().GetRootGameObjects()) names.push_back(g->Name());
  return names;
}

TEST_F(MapSceneTest, ObjectsPartsAndMarkersComeInTheOrderTheBattleNeeds) {
  MapSceneParts::Register<Part<1>>("UIManager");
  MapSceneParts::Register<Part<2>>("BotManager");
  MapSceneParts::Register<Part<3>>("PlayerManager");
  MapSceneParts::Register<Part<4>>("SpawnManager");
  MapSceneParts::Register<Part<5>>("NapalmStrike");
  MapSceneParts::AddHook("see", &SeeScene);
  Ref<MapGeometry> map = LoadMap("scene_ShoreHold1", FixtureMapRecords(), FixtureSidecar());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->mapName, "scene_ShoreHold1");
  EXPECT_TRUE(map->NavReport().ok) << map->NavReport().error;

  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Map", "TurretSpawnPoints", "TurretMesh", "TurretBroken",
                                                   "NapalmStrikes", "GameManager", "ModeShoreHoldManager",
                                                   "SpawnManager", "ObjectPool", "UIBattleMedalManager",
                                                   "BoosterDropManager", "AchievementManager", "NearDeathController"}));
  // The hub's object carries its parts in order; unregistered parts are left out; the hook ran
  // before anything woke, and the napalm points (inactive) have not woken.
  EXPECT_EQ(g_woke, (std::vector<std::string>{"GameManager.1", "GameManager.2", "GameManager.3", "SpawnManager.4"}));
  EXPECT_TRUE(g_hook.ran);
  EXPECT_EQ(g_hook.wokeBefore, 0u);
  EXPECT_EQ(g_hook.managerComponents, 4u);  // the transform and three parts
  auto modeObject = GameObject::Find("ModeShoreHoldManager");
  ASSERT_TRUE(modeObject);
  EXPECT_EQ(modeObject->Components().size(), 1u);

  // Markers by sibling order, at their seats, with the yaw offset, facing their houses (+Z).
  auto markers = EngineObject::FindObjectsOfType<TurretSpawnPointObject>(true);
  ASSERT_EQ(markers.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Ref<Transform>& t = markers[static_cast<size_t>(i)]->GetTransform();
    EXPECT_EQ(t->GetSiblingIndex(), i);
    EXPECT_NEAR(Vector3::Distance(t->Position(), Vector3(FixtureTurretX(i), 8, 0)), 0, 1e-4f);
    EXPECT_FLOAT_EQ(t->GetGameObject()->GetComponent<TurretRotationOffset>()->GetTurretOffset(), 5.0f * i);
    EXPECT_GT(t->Forward().z, 0.95f);
  }
  EXPECT_TRUE(EngineObject::FindObjectOfType<TurretMeshObject>());
  auto broken = EngineObject::FindObjectOfType<TurretBrokenObject>(true);
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->GetGameObject()->ActiveSelf());
  auto napalm = GameObject::Find("NapalmStrikes");
  ASSERT_TRUE(napalm);
  ASSERT_EQ(napalm->GetTransform()->ChildCount(), 2);
  const Ref<GameObject> point = napalm->GetTransform()->GetChild(1)->GetGameObject();
  EXPECT_FALSE(point->ActiveSelf());
  EXPECT_TRUE(point->GetComponent<Part<5>>());
  EXPECT_EQ(point->GetTransform()->Position(), Vector3(60, 0, 40));

  // Ground on the Default layer, the border on MapBorder, the towers cut out of the mesh.
  EXPECT_EQ(GameObject::Find("Map/Ground")->Layer(), 0);
  EXPECT_EQ(GameObject::Find("Map/Border_North")->Layer(), LayerMask::NameToLayer("MapBorder"));
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 7.5f, 0}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 20}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(MapSceneTest, CoverKeepsClearOfEveryHousePointAndSoldiersWalkAroundIt) {
  // A look position inside the spot a cover would take, so the builder has to give way.
  auto records = FixtureMapRecords();
  auto& hide = (*(*records[0]->PVEMapHouses)[1]->HouseHidePositions)[0];
  hide->LookPositions->push_back(V(2.3f, 1.5f, 34.2f));
  Ref<MapGeometry> map = LoadMap("scene_ShoreHold1", records, FixtureSidecar());
  ASSERT_TRUE(map);
  const std::vector<MapPoint> points = MapLayout::Points(map->records);
  int covers = 0;
  for (const MapBox& box : map->layout->boxes) {
    if (box.kind != MapBox::Kind::Cover && box.kind != MapBox::Kind::Tower) continue;
    covers += box.kind == MapBox::Kind::Cover ? 1 : 0;
    for (const MapPoint& p : points)
      EXPECT_FALSE(box.Covers(p.position, MapLayout::kAgentRadius)) << box.name << " covers " << p.Describe();
  }
  EXPECT_EQ(covers, 6);
  ASSERT_EQ(map->layout->notes.size(), 1u);
  EXPECT_NE(map->layout->notes[0].find("Cover_0_PVEMapHouses_1_0"), std::string::npos) << map->layout->notes[0];

  // A soldier's walk from the attack point in front of a cover to the hide point behind it goes
  // around the cover, never nearer to it than the soldier's radius.
  auto bot = GameObject::Create("bot");
  bot->GetTransform()->SetPosition({-12, 0, 30});
  auto agent = bot->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  agent->speed = 3.5f;
  ASSERT_TRUE(agent->SetDestination({-12, 0, 35}));
  for (int frame = 0; frame < 60 * 12 && Vector3::Distance(bot->GetTransform()->Position(), {-12, 0, 35}) > 0.3f;
       ++frame) {
    engine.Step();
    for (const MapBox& box : map->layout->boxes) {
      if (box.kind == MapBox::Kind::Cover) {
        ASSERT_GE(box.FootprintDistance(bot->GetTransform()->Position()), agent->radius) << box.name;
      }
    }
  }
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {-12, 0, 35}), 0.3f);
}

TEST_F(MapSceneTest, EachBattleBuildsItsOwnMeshAndAMenuSceneHasNone) {
  MapSidecar blocked = FixtureSidecar();
  blocked.obstacles.push_back({{0, 1, 20}, {6, 2, 6}, 0});
  SceneManager::Register("menu", [](Scene&) { GameObject::Create("menu"); });
  NavMeshHit hit;
  for (int battle = 0; battle < 2; ++battle) {
    SCOPED_TRACE(battle);
    const char* name = battle == 0 ? "scene_ShoreHold1" : "scene_ShoreHold2";
    Ref<MapGeometry> map = LoadMap(name, FixtureMapRecords(name), battle == 0 ? FixtureSidecar() : blocked);
    ASSERT_TRUE(map && map->NavReport().ok);
    // The obstacle of the second map is cut out of its mesh only.
    EXPECT_EQ(NavMesh::SamplePosition({0, 0, 20}, hit, 0.5f, NavMesh::AllAreas), battle == 0);
    SceneManager::LoadScene("menu");
    engine.Step();
    EXPECT_FALSE(NavMeshBuilder::HasMesh(0));
  }
}

// The boats' water: a map whose records hold a swim or battleship lane gets a mesh of the water
// agent over the lane, on which a ship finds its way from its spawn point to its attack point; a
// map without lanes has none, and the next scene finds none.
TEST_F(MapSceneTest, AMapWithWaterLanesBuildsTheBoatsMeshOverThem) {
  SceneManager::Register("menu", [](Scene&) { GameObject::Create("menu"); });
  Ref<MapGeometry> dry = LoadMap("scene_ShoreHold1", FixtureMapRecords(), FixtureSidecar());
  ASSERT_TRUE(dry && dry->NavReport().ok);
  EXPECT_FALSE(NavMeshBuilder::HasMesh(MapLayout::kWaterAgent));
  SceneManager::LoadScene("menu");
  engine.Step();

  std::vector<Ref<MapM::MapConfig>> records = FixtureMapRecords("scene_ShoreHold2");
  auto lane = New<MapM::MapHouse>();
  lane->SpawnPoints = Vs({{-20, 0, 110}});
  lane->BotDestinations = Vs({{20, 0, 70}});
  lane->AttackPoint = V(0, 0, 40);
  records[0]->BattleShipPositions = NewList<Ref<MapM::MapHouse>>({lane});
  Ref<MapGeometry> wet = LoadMap("scene_ShoreHold2", records, FixtureSidecar());
  ASSERT_TRUE(wet && wet->NavReport().ok);
  ASSERT_TRUE(NavMeshBuilder::HasMesh(MapLayout::kWaterAgent));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-20, 0, 110}, {0, 0, 40}, NavMesh::AllAreas, path, MapLayout::kWaterAgent));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // Beyond the lane and its margin there is no water.
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 150}, hit, 1, NavMesh::AllAreas, MapLayout::kWaterAgent));
  SceneManager::LoadScene("menu");
  engine.Step();
  EXPECT_FALSE(NavMeshBuilder::HasMesh(MapLayout::kWaterAgent));
}

TEST_F(MapSceneTest, MapsOfTheConfigurationWithAPackagedSidecarAreScenesByTheirExactName) {
  fs::create_directories(Packaged() / "maps");
  std::ofstream(Packaged() / "maps" / "scene_ShoreHold1.json")
      << R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}, "towerHeight": 8},
                          {"index": 1, "position": {"x": 60, "y": 0, "z": 0}, "towerHeight": 8}],
             "margin": 10})";
  auto config = New<Korvane::ConfigData::GameConfig>();
  config->BattleConfig = New<Korvane::ConfigData::Models::BattleConfig>();
  auto records = FixtureMapRecords();
  records.push_back(FixtureMapRecord(0, "Ridge"));    // no sidecar
  records.push_back(FixtureMapRecord(0, "../maps"));  // not a map name
  config->BattleConfig->MapConfigs = NewList<Ref<MapM::MapConfig>>();
  for (const auto& r : records) config->BattleConfig->MapConfigs->push_back(r);
  ConfigDataHelper::data = config;

  EXPECT_EQ(MapScenes::RegisterConfigured(), std::vector<std::string>{"scene_ShoreHold1"});
  EXPECT_TRUE(MapScenes::RegisterConfigured().empty());  // already registered
  EXPECT_FALSE(SceneManager::IsRegistered("scene_shorehold1"));
  SceneManager::LoadScene("scene_ShoreHold1");
  engine.Step();
  Ref<MapGeometry> map = MapScenes::Loaded();
  ASSERT_TRUE(map);
  EXPECT_EQ(map->records.size(), 2u);
  EXPECT_EQ(map->sidecar->turrets.size(), 2u);
  EXPECT_TRUE(map->NavReport().ok);
}

// A map's plan is worked out once and then shared: after the plan of one input is kept, the plan
// given for an input changed in any one thing it is made from is the one Plan makes of it.
TEST(MapLayoutTest, AKeptPlanIsNeverGivenForAChangedInput) {
  using Role = MapPoint::Role;
  MapSidecar sidecar;
  sidecar.turrets = {{0, {0, 0, 0}, 0, 6}, {1, {30, 0, 0}, 0, 6}};
  sidecar.napalm = {{0, {5, 0, 35}}};
  sidecar.obstacles = {{{-12, 1, 20}, {2, 2, 2}, 15}};
  sidecar.margin = 20;
  auto point = [](Role role, Vector3 at, int turret, int house, int hide, int item) {
    MapPoint p;
    p.role = role;
    p.position = at;
    p.turretIndex = turret;
    p.list = "PVEMapHouses";
    p.house = house;
    p.hide = hide;
    p.item = item;
    return p;
  };
  const std::vector<MapPoint> points = {
      point(Role::Spawn, {0, 0, 40}, 0, 0, -1, 0), point(Role::Hide, {4, 0, 25}, 0, 0, 0, 0),
      point(Role::Destination, {-3, 0, 18}, 0, 0, -1, 0), point(Role::Spawn, {30, 0, 45}, 1, 1, -1, 0),
      point(Role::Hide, {26, 0, 28}, 1, 1, 0, 0)};
  struct Case {
    const char* why;
    void (*change)(std::vector<MapPoint>&, MapSidecar&);
  };
  const Case cases[] = {
      {"nothing", [](std::vector<MapPoint>&, MapSidecar&) {}},
      {"a point moved", [](std::vector<MapPoint>& p, MapSidecar&) { p[1].position.x += 2; }},
      {"a point one more",
       [](std::vector<MapPoint>& p, MapSidecar&) {
         p.push_back(p[1]);
         p.back().hide = 1;
       }},
      {"a point's role", [](std::vector<MapPoint>& p, MapSidecar&) { p[2].role = Role::Hide; }},
      {"a point's turret", [](std::vector<MapPoint>& p, MapSidecar&) { p[1].turretIndex = 1; }},
      {"a point's list", [](std::vector<MapPoint>& p, MapSidecar&) { p[1].list = "PVEMapHousesVehicle"; }},
      {"a point's house", [](std::vector<MapPoint>& p, MapSidecar&) { p[1].house = 3; }},
      {"a point's hide position", [](std::vector<MapPoint>& p, MapSidecar&) { p[1].hide = 2; }},
      {"a point's item with buildings",
       [](std::vector<MapPoint>& p, MapSidecar& s) {
         s.buildings = true;
         p[0].item = 1;
       }},
      {"-0 for 0", [](std::vector<MapPoint>& p, MapSidecar&) { p[0].position.x = -0.0f; }},
      {"a turret moved", [](std::vector<MapPoint>&, MapSidecar& s) { s.turrets[1].position.z = 5; }},
      {"a tower's height", [](std::vector<MapPoint>&, MapSidecar& s) { s.turrets[0].towerHeight = 9; }},
      {"a turret fewer", [](std::vector<MapPoint>&, MapSidecar& s) { s.turrets.pop_back(); }},
      {"a napalm point moved", [](std::vector<MapPoint>&, MapSidecar& s) { s.napalm[0].position.z = 70; }},
      {"an obstacle turned", [](std::vector<MapPoint>&, MapSidecar& s) { s.obstacles[0].yaw = 40; }},
      {"an obstacle grown", [](std::vector<MapPoint>&, MapSidecar& s) { s.obstacles[0].size.x = 5; }},
      {"buildings", [](std::vector<MapPoint>&, MapSidecar& s) { s.buildings = true; }},
      {"the margin", [](std::vector<MapPoint>&, MapSidecar& s) { s.margin = 8; }},
  };
  auto same = [](const MapLayout& a, const MapLayout& b) {
    if (a.notes != b.notes || a.boxes.size() != b.boxes.size()) return false;
    for (size_t i = 0; i < a.boxes.size(); ++i) {
      const MapBox &x = a.boxes[i], &y = b.boxes[i];
      if (x.kind != y.kind || x.name != y.name || std::memcmp(&x.center, &y.center, sizeof x.center) != 0 ||
          std::memcmp(&x.size, &y.size, sizeof x.size) != 0 || std::memcmp(&x.yaw, &y.yaw, sizeof x.yaw) != 0 ||
          x.layer != y.layer || x.walkable != y.walkable)
        return false;
    }
    return true;
  };
  const std::shared_ptr<const MapLayout> first = MapLayout::Planned(points, sidecar);
  ASSERT_TRUE(same(*first, MapLayout::Plan(points, sidecar)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<MapPoint> p = points;
    MapSidecar s = sidecar;
    c.change(p, s);
    // The unchanged input's plan is the kept one, first asked for or not.
    EXPECT_EQ(MapLayout::Planned(points, sidecar), first);
    EXPECT_TRUE(same(*MapLayout::Planned(p, s), MapLayout::Plan(p, s)));
  }
}

TEST(MapSidecarTest, BrokenFilesAreRefusedNamingTheMember) {
  struct Row {
    const char* json;
    const char* expect;
  };
  const Row rows[] = {
      {"[]", "the file: is not a JSON object"},
      {"{", "the file: is not JSON"},
      {"{}", "turrets: needs at least one turret"},
      {R"({"turrets": [{"position": {"x": 0, "y": 0, "z": 0}}]})", "turrets[0]: needs the whole number \"index\""},
      {R"({"turrets": [{"index": 0, "position": {"x": 0, "z": 0}}]})", "turrets[0].position: needs the number \"y\""},
      {R"({"turrets": [{"index": 1, "position": {"x": 0, "y": 0, "z": 0}}]})",
       "turrets: indices must run 0, 1, 2, ... without gaps or repeats; index 0 is missing"},
      {R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}}, {"index": 0, "position": {"x": 1, "y": 0, "z": 0}},
                      {"index": 1, "position": {"x": 2, "y": 0, "z": 0}}]})",
       "turrets: indices must run 0, 1, 2, ... without gaps or repeats; index 0 is given twice"},
      {R"({"turrets": [{"index": 0, "position": {"x": 1e300, "y": 0, "z": 0}}]})",
       "turrets[0].position.x: is out of range"},
      {R"({"turrets": [{"index": 4294967296, "position": {"x": 0, "y": 0, "z": 0}}]})",
       "turrets[0].index: is out of range"},
      {R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}, "towerHeight": 0.5}]})",
       "turrets[0].towerHeight: must be at least 1"},
      {R"({"turrets": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}}], "obstacles": [{"center": {"x": 0, "y": 0, "z": 0}, "size": {"x": 1, "y": 0, "z": 1}}]})",
       "obstacles[0].size: must be positive"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.json);
    try {
      MapSidecar::Parse(row.json, "maps/x.json");
      ADD_FAILURE() << "accepted";
    } catch (const InvalidDataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("maps/x.json: ") + row.expect), std::string::npos) << e.what();
    }
  }
  MapSidecar ok = MapSidecar::Parse(
      R"({"turrets": [{"index": 1, "position": {"x": 9, "y": 0, "z": 0}, "yawOffset": 15},
                      {"index": 0, "position": {"x": 1, "y": 0, "z": 2}, "towerHeight": 7}],
          "napalm": [{"index": 0, "position": {"x": 0, "y": 0, "z": 40}}], "buildings": true, "margin": 12})",
      "maps/x.json");
  ASSERT_EQ(ok.turrets.size(), 2u);
  EXPECT_EQ(ok.turrets[0].position, Vector3(1, 0, 2));
  EXPECT_FLOAT_EQ(ok.turrets[0].towerHeight, 7);
  EXPECT_FLOAT_EQ(ok.turrets[1].yawOffset, 15);
  EXPECT_TRUE(ok.buildings);
  EXPECT_FLOAT_EQ(ok.margin, 12);
  // A map name becomes part of a file name only when it cannot leave the maps folder.
  for (const char* bad : {"", "../shared_data", "a/b", ".hidden", "x\\y"})
    EXPECT_FALSE(MapSidecar::IsMapName(bad)) << bad;
  EXPECT_THROW(MapSidecar::FileName("../x"), ArgumentError);
  EXPECT_EQ(MapSidecar::FileName("scene_ShoreHold1"), "maps/scene_ShoreHold1.json");
}

}  // namespace
}  // namespace battle_test
