// The rider van: riders dealt two to a door and let out at the attack point, the doors closed
// 7 s later, a drive to a hide position and out of the battle without a kill; a van without
// riders still leaves; riders not yet out when it dies are scored once.
#include "../CarrierFixture.h"
#include "enemies/wheeled/Xe_KibblebusMove.h"

namespace enemies_test {
namespace {

class RiderVanTest : public CarrierFixture {
 protected:
  static constexpr int32_t kVan = 60;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto van = FixtureJeep();
    van->Id = kVan;
    van->Model = "enemy_rider_van";
    van->TimeSpawn = 0;
    config->BotStats->push_back(van);
  }
  void Carry(std::initializer_list<Ref<BM::BotSpawnConfig>> riders) {
    Stats(kVan).CarryAttributes = riders.size() ? NewList<Ref<BM::CarryAttribute>>({Carried(riders)}) : nullptr;
  }
  Ref<BotNetwork> SpawnVan() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kVan, kStart);
    auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}, {48, 0, 28}});
    house->AttackPoint = V(48, 0, 40);
    house->HouseHidePositions =
        NewList<Ref<BM::HouseHidePosition>>({New<BM::HouseHidePosition>(V(22, 0, 28), NewList<Ref<BM::Vector3D>>())});
    bot->House = house;
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    return bot;
  }
  // The battle's own round sends riflemen: the van's riders are the other kinds.
  int Riders() const { return Living(kHeavy) + Living(kRider); }
};

TEST_F(RiderVanTest, ItLetsItsRidersOutTwoToADoorThenHidesWithoutAKill) {
  Carry({FixtureSpawn(kHeavy, 5), FixtureSpawn(kRider, 2)});
  Ref<BotNetwork> bot = SpawnVan();
  Ref<Xe_KibblebusMove> van = bot->GetComponent<Xe_KibblebusMove>();
  RunSeconds(0.2f);
  // Seven kinds: six dealt, two to each door.
  EXPECT_EQ(van->botIdInLeftDoor.size(), 2u);
  EXPECT_EQ(van->botIdInRightDoor.size(), 2u);
  EXPECT_EQ(van->botIdInBackDoor.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return van->navObs->ActiveSelf(); }, 30));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {48, 0, 40}), van->botAgent->radius + 0.5f);
  EXPECT_EQ(Riders(), 4) << "the side riders seated at the stop";
  const float stop = Time::TimeSinceStart();
  ASSERT_TRUE(RunUntil([&] { return Riders() == 6; }, 4)) << "the rear riders follow";
  ASSERT_TRUE(RunUntil([&] { return !van->navObs->ActiveSelf(); }, 8));
  EXPECT_NEAR(Time::TimeSinceStart() - stop, Xe_KibblebusMove::kUnloadTime, 2 * kFrame) << "doors close at 7 s";
  ASSERT_TRUE(RunUntil([&] { return van->isOppositeDir; }, 1)) << "it backs away";
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 40));
  EXPECT_LT(Vector3::Distance(bot->GetTransform()->Position(), {22, 0, 28}), van->botAgent->radius + 0.5f);
  EXPECT_FALSE(bot->Dead);
  EXPECT_EQ(kills->Of(kVan), 0);
}

TEST_F(RiderVanTest, AVanWithoutRidersStillDrivesToAHidePositionAndLeaves) {
  Carry({});
  Ref<BotNetwork> bot = SpawnVan();
  Ref<Xe_KibblebusMove> van = bot->GetComponent<Xe_KibblebusMove>();
  ASSERT_TRUE(RunUntil([&] { return van->unloaded; }, 30));
  ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 60));
  EXPECT_FALSE(bot->Dead);
}

TEST_F(RiderVanTest, ItsRidersNotYetOutAreScoredOnceWhicheverWayItDies) {
  for (const int lastHit : {249, 250}) {
    kills->kills.clear();
    Carry({FixtureSpawn(kHeavy, 6)});
    Ref<BotNetwork> bot = SpawnVan();
    Ref<Xe_KibblebusMove> van = bot->GetComponent<Xe_KibblebusMove>();
    ASSERT_TRUE(RunUntil([&] { return van->navObs->ActiveSelf(); }, 30)) << lastHit;
    // The side riders are out of the spawn; the rear two are not.
    bot->Health = lastHit;
    bot->BotTakeDamage(true, 1, lastHit, false);
    ASSERT_TRUE(bot->Dead);
    EXPECT_EQ(kills->Of(kHeavy), 2) << lastHit;
    EXPECT_TRUE(van->killBotNotSpawn);
    RunSeconds(3);
    EXPECT_EQ(kills->Of(kHeavy), 2) << lastHit;
    ASSERT_TRUE(RunUntil([&] { return !bot->GetGameObject()->ActiveInHierarchy(); }, 30)) << lastHit;
  }
}

}  // namespace
}  // namespace enemies_test
