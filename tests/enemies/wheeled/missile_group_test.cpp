// The missile group: the convoy placed at the points of the table entry chosen for the map and gun
// position, the attack positions handed out (the cars' in opposite orders), the cars made
// partners and the placeholder gone in the same step; a table missing a role refused when it is
// registered, and a vehicle without its points starting where the placeholder stood and picking
// its own stops.
#include <algorithm>

#include "../WheeledFixture.h"
#include "base/Errors.h"
#include "config/helper/ConfigDataHelper.h"
#include "enemies/wheeled/SherpaRWSMove.h"
#include "enemies/wheeled/WheeledTemplates.h"
#include "enemies/wheeled/Xe_TruckUniversalMissileMove.h"

namespace enemies_test {
namespace {

constexpr int32_t kTruck = 120, kGroup = 121, kTableGroup = 122, kOneCarGroup = 123;
constexpr const char* kTableModel = "test_missile_group_per_gun";

using P = UniversalPosType;

// An entry of the table with every role at `origin` plus a small offset per role.
UniversalMapMove EntryAt(MapName map, TurretIndex turret, Vector3 origin) {
  UniversalMapMove e;
  e.mapName = map;
  e.turretIndex = turret;
  const Vector3 offsets[kUniversalPosTypes] = {{0, 0, 0},  {-4, 0, -4}, {4, 0, -4}, {0, 0, 10},
                                               {10, 0, 0}, {0, 0, -10}, {-10, 0, 0}};
  for (UniversalMovePos& p : e.listPosMove) p.pos = origin + offsets[static_cast<int>(p.PosType)];
  return e;
}

class MissileGroupTest : public WheeledFixture {
 protected:
  void SetUp() override {
    WheeledFixture::SetUp();
    auto truck = FixtureJeep();
    truck->Id = kTruck;
    truck->Model = "enemy_truck_universal_missile";
    truck->TimeSpawn = 0;
    config->BotStats->push_back(truck);
    // The same designers' table keyed by gun position: a fallback first, then two gun positions
    // of the fixture's map.
    MissileGroupTemplates::RegisterGroup({kTableModel,
                                          {EntryAt(MapName::Default, TurretIndex::Default, {35, 0, 28}),
                                           EntryAt(MapName::scene_ShoreHold1, TurretIndex::TurretPos0, {38, 0, 22}),
                                           EntryAt(MapName::scene_ShoreHold1, TurretIndex::TurretPos1, {40, 0, 30})}});
    for (auto [id, model] : {std::pair{kGroup, "enemy_universal_missile_group"}, std::pair{kTableGroup, kTableModel}}) {
      auto group = FixtureJeep();
      group->Id = id;
      group->Model = model;
      group->TimeSpawn = 0;
      group->CarryAttributes = NewList<Ref<BM::CarryAttribute>>(
          {Carried({FixtureSpawn(kTruck, 1)}), Carried({FixtureSpawn(kRws, 1), FixtureSpawn(kRws, 1)})});
      config->BotStats->push_back(group);
    }
    auto short_ = FixtureJeep();
    short_->Id = kOneCarGroup;
    short_->Model = "enemy_universal_missile_group";
    short_->TimeSpawn = 0;
    short_->CarryAttributes =
        NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kTruck, 1)}), Carried({FixtureSpawn(kRws, 1)})});
    config->BotStats->push_back(short_);
  }

  void TearDown() override {
    ConfigDataHelper::TurretIndex = 0;
    WheeledFixture::TearDown();
  }

  template <class Mover>
  static std::vector<Ref<Mover>> Alive() {
    std::vector<Ref<Mover>> out;
    for (const Ref<Mover>& m : EngineObject::FindObjectsOfType<Mover>())
      if (m->GetGameObject()->ActiveInHierarchy() && m->botNet && !m->botNet->Dead) out.push_back(m);
    return out;
  }
  static Vector3 Point(const UniversalMapMove& e, P type) { return *e.Find(type); }
  // Runs until the placeholder has gone; the convoy must be out in that very step.
  void RunUntilGroupGone(const Ref<BotNetwork>& group) {
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!group->Dead) {
            EXPECT_TRUE(Alive<Xe_TruckUniversalMissileMove>().empty()) << "no convoy before the placeholder goes";
            return false;
          }
          return true;
        },
        1));
  }
};

TEST_F(MissileGroupTest, TheConvoyStandsAtTheChosenEntrysPointsWithItsAttackPositionsAndPartners) {
  const auto& tables =
      Templates::Get("Bot/" + std::string(kTableModel))->GetComponent<UniversalMissileGroup>()->ListMapMove;
  struct Case {
    int32_t turretIndex;
    size_t entry;
  };
  // The 0-based gun index 1 is the entry of TurretPos1; a gun position without an entry takes the first one.
  for (const Case c : {Case{1, 2}, Case{4, 0}}) {
    SCOPED_TRACE("turret index " + std::to_string(c.turretIndex));
    ConfigDataHelper::TurretIndex = c.turretIndex;
    const UniversalMapMove& e = tables[c.entry];
    Ref<BotNetwork> group = SpawnOne(Manager(), kTableGroup, kStart);
    ASSERT_TRUE(group);
    RunUntilGroupGone(group);
    std::vector<Ref<Xe_TruckUniversalMissileMove>> trucks = Alive<Xe_TruckUniversalMissileMove>();
    std::vector<Ref<SherpaRWSMove>> cars = Alive<SherpaRWSMove>();
    ASSERT_EQ(trucks.size(), 1u);
    ASSERT_EQ(cars.size(), 2u);
    const Ref<Xe_TruckUniversalMissileMove>& truck = trucks.front();
    EXPECT_EQ(truck->GetTransform()->Position(), Point(e, P::SpawmTruckPos));
    EXPECT_EQ(truck->listAttackPos, (std::vector<Vector3>{Point(e, P::TruckAttackPos1), Point(e, P::TruckAttackPos2)}));
    // Car A is the one at the first car spawn point.
    if (cars[0]->GetTransform()->Position() != Point(e, P::SpawmSherpaRWSPos1)) std::swap(cars[0], cars[1]);
    EXPECT_EQ(cars[0]->GetTransform()->Position(), Point(e, P::SpawmSherpaRWSPos1));
    EXPECT_EQ(cars[1]->GetTransform()->Position(), Point(e, P::SpawmSherpaRWSPos2));
    const Vector3 a1 = Point(e, P::SherpaRWSAttackPos1), a2 = Point(e, P::SherpaRWSAttackPos2);
    EXPECT_EQ(cars[0]->listAttackPos, (std::vector<Vector3>{a1, a2}));
    EXPECT_EQ(cars[1]->listAttackPos, (std::vector<Vector3>{a2, a1}));
    EXPECT_EQ(cars[0]->Car2.Get(), cars[1]->GetTransform().Get());
    EXPECT_EQ(cars[1]->Car2.Get(), cars[0]->GetTransform().Get());
    EXPECT_TRUE(group->Dead);
    for (const auto& v : trucks) v->botNet->BotTakeDamage(true, 1, 1000000, false);
    for (const auto& v : cars) v->botNet->BotTakeDamage(true, 1, 1000000, false);
    RunSeconds(1);
  }
}

TEST_F(MissileGroupTest, ATableMissingARoleOrWithoutEntriesIsRefusedWhenRegistered) {
  UniversalMapMove partial;
  partial.listPosMove.erase(partial.listPosMove.begin() + static_cast<int>(P::TruckAttackPos1));
  try {
    MissileGroupTemplates::RegisterGroup({"test_missile_group_partial", {UniversalMapMove{}, partial}});
    ADD_FAILURE() << "a table without a truck attack position was taken";
  } catch (const ArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find("entry 1 has no TruckAttackPos1"), std::string::npos) << e.what();
  }
  EXPECT_THROW(MissileGroupTemplates::RegisterGroup({"test_missile_group_empty", {}}), ArgumentError);
  EXPECT_FALSE(Templates::Contains("Bot/test_missile_group_partial"));
}

TEST_F(MissileGroupTest, AVehicleWithoutItsPointsStartsWhereThePlaceholderStoodAndPicksItsOwnStops) {
  Ref<BotNetwork> group = SpawnOne(Manager(), kGroup, kStart);
  ASSERT_TRUE(group);
  // The chosen entry loses the truck's spawn point and one of its attack positions.
  auto& points = group->GetComponent<UniversalMissileGroup>()->CurrentMap.listPosMove;
  std::erase_if(points, [](const UniversalMovePos& p) {
    return p.PosType == P::SpawmTruckPos || p.PosType == P::TruckAttackPos2;
  });
  RunUntilGroupGone(group);
  std::vector<Ref<Xe_TruckUniversalMissileMove>> trucks = Alive<Xe_TruckUniversalMissileMove>();
  ASSERT_EQ(trucks.size(), 1u);
  const Ref<Xe_TruckUniversalMissileMove>& truck = trucks.front();
  EXPECT_TRUE(truck->listAttackPos.empty()) << "half a pair is no pair";
  EXPECT_EQ(truck->GetTransform()->Position(), kStart) << "where the placeholder stood";
  for (const Ref<SherpaRWSMove>& car : Alive<SherpaRWSMove>()) EXPECT_EQ(car->listAttackPos.size(), 2u);
  // Released, it drives to a stop the common picker takes from its house and stops there.
  truck->botNet->House = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
  ASSERT_TRUE(RunUntil([&] { return Driving(truck); }, 2));
  EXPECT_TRUE(RunUntil([&] { return !Driving(truck); }, 40)) << "never reached its stop";
}

TEST_F(MissileGroupTest, AGroupShortOfACarSpawnsNoCarsAndStillGoesSoItsRoundCanClear) {
  Ref<BotNetwork> group = SpawnOne(Manager(), kOneCarGroup, kStart);
  ASSERT_TRUE(group);
  RunUntilGroupGone(group);
  EXPECT_EQ(Alive<Xe_TruckUniversalMissileMove>().size(), 1u);
  EXPECT_TRUE(Alive<SherpaRWSMove>().empty());
}

}  // namespace
}  // namespace enemies_test
