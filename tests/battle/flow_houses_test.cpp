// The manager's walks over its bots on the fixture map: which houses live soldiers hold, the
// soldier count against a limit, and the bot found by its id; the drone houses' indices.
#include <gtest/gtest.h>

#include <set>

#include "BotsFixture.h"

namespace battle_test {
namespace {

struct HouseWalkTest : BotsFixture {
  // Three riflemen in the three houses of the turret they face.
  std::vector<Ref<BotNetwork>> ThreeInTheirHouses() {
    Stats(11).TimeSpawn = 0;
    (*Level()->FightRounds)[0]->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(11, 3)});
    StartBattle();
    engine.Step();
    return LiveBots();
  }
};

std::set<const BM::MapHouse*> HousesOf(const std::vector<Ref<BotNetwork>>& bots) {
  std::set<const BM::MapHouse*> out;
  for (const auto& b : bots) out.insert(b->House.Get());
  return out;
}

TEST_F(HouseWalkTest, OnlyALiveSoldierKeepsHisHouseTaken) {
  std::vector<Ref<BotNetwork>> live = ThreeInTheirHouses();
  ASSERT_EQ(live.size(), 3u);
  ASSERT_EQ(HousesOf(live).size(), 3u);
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  ASSERT_TRUE(spawn);
  const Vector3 here = live[1]->GetTransform()->Position();
  bool duplicate = false;
  spawn->GetClosestHouseSpawn(here, 1, duplicate);
  EXPECT_TRUE(duplicate);  // every house held
  // Dead, he still points at his house, which is open again all the same.
  Ref<BotNetwork> fallen = live[1];
  const BM::MapHouse* his = fallen->House.Get();
  fallen->BotTakeDamage(true, 1, 10000, false);
  ASSERT_TRUE(fallen->Dead);
  ASSERT_EQ(fallen->House.Get(), his);
  for (bool anyMoveType : {false, true}) {
    SCOPED_TRACE(anyMoveType ? "any move type" : "move type 1");
    duplicate = true;
    Ref<BM::MapHouse> got =
        anyMoveType ? spawn->GetClosestHouseSpawn(here, duplicate) : spawn->GetClosestHouseSpawn(here, 1, duplicate);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(got.Get(), his);
  }
  // Hidden, he holds none; the two left may be moved, but never share a house while one is open.
  Manager()->HideBot(fallen, false, 0);
  EXPECT_FALSE(fallen->House);
  std::vector<Ref<BotNetwork>> left = LiveBots();
  ASSERT_EQ(left.size(), 2u);
  std::set<const BM::MapHouse*> held = HousesOf(left);
  EXPECT_EQ(held.size(), 2u);
  EXPECT_EQ(held.count(nullptr), 0u);
  Ref<BM::MapHouse> open = spawn->GetClosestHouseSpawn(here, 1, duplicate);
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(held.count(open.Get()), 0u);
}

TEST_F(HouseWalkTest, TheSoldierCountStopsAtTheLimitAndOtherwiseListsTheSoldiersInOrder) {
  std::vector<Ref<BotNetwork>> live = ThreeInTheirHouses();
  ASSERT_EQ(live.size(), 3u);
  Ref<BotManager> m = Manager();
  struct Case {
    int killed;  // of the first bots
    int limit;
    bool fewer;
  };
  const Case cases[] = {{0, 0, false}, {0, 1, false}, {0, 3, false}, {0, 4, true},
                        {1, 2, false}, {1, 3, true},  {3, 0, true},  {3, 1, true}};
  int killed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.killed << " killed, limit " << c.limit);
    for (; killed < c.killed; ++killed) live[static_cast<size_t>(killed)]->BotTakeDamage(true, 1, 10000, false);
    std::vector<Ref<BotNetwork>> soldiers{live[0]};  // cleared by the call
    EXPECT_EQ(m->FewerSoldiersThan(c.limit, &soldiers), c.fewer);
    EXPECT_EQ(m->FewerSoldiersThan(c.limit), c.fewer);
    if (c.fewer) {
      EXPECT_EQ(soldiers, m->GetSoldier());
      EXPECT_EQ(soldiers.size(), static_cast<size_t>(3 - c.killed));
    } else {
      EXPECT_TRUE(soldiers.empty());
    }
  }
}

TEST_F(HouseWalkTest, AnIdNamesTheFirstBotOfItThatIsNotDestroyed) {
  std::vector<Ref<BotNetwork>> live = ThreeInTheirHouses();
  ASSERT_EQ(live.size(), 3u);
  Ref<BotManager> m = Manager();
  const int first = live[0]->Id();
  EXPECT_EQ(m->GetBotNetwork(live[2]->Id()), live[2]);
  EXPECT_FALSE(m->GetBotNetwork(999));
  // A later bot given the same id (as a parachute unit takes the last one) is not the one named.
  live[2]->Profile->CurrentHouseID = first;
  EXPECT_EQ(m->GetBotNetwork(first), live[0]);
  // Once the first is destroyed (at the frame's end), the id names the later one.
  EngineObject::Destroy(live[0]->GetGameObject());
  engine.Step();
  EXPECT_EQ(m->GetBotNetwork(first), live[2]);
}

// Drones tell their houses apart by the index the picker stamps, whatever the map numbered them.
TEST_F(HouseWalkTest, ADronePickStampsItsPlaceInTheListAsTheHousesIndex) {
  std::vector<Ref<MapM::MapConfig>> records = FixtureMapRecords();
  for (const Ref<MapM::MapConfig>& r : records)
    r->DronePositions = NewList<Ref<MapM::MapHouse>>({FixtureHouse(0, -12, 0), FixtureHouse(0, 14, 0)});
  client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  BattleScene::Register();
  MapSceneParts::Register("ModeShoreHoldManager", &NoPart);
  geometry = LoadMap("scene_ShoreHold1", records, FixtureSidecar());
  Ref<SpawnManager> spawn = SpawnManager::Instance();
  ASSERT_TRUE(spawn);
  const auto& drones = *records[0]->DronePositions;
  std::set<const BM::MapHouse*> picked;
  for (int i = 0; i < 20; ++i) {
    Ref<BM::MapHouse> house = spawn->GetDronePostion();
    ASSERT_TRUE(house);
    picked.insert(house.Get());
    EXPECT_EQ(house->HouseIndex, house == drones[0] ? 0 : 1);
  }
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(drones[1]->HouseIndex, 1) << "the second house no longer shares the first's index";
}

}  // namespace
}  // namespace battle_test
