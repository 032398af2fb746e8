// The boss car: its first drop after enabling goes to its second drop point, and a drop point it
// cannot get near counts as reached 20 s after it set off, so it turns to the player and its
// cycle goes on.
#include "../CarrierFixture.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/wheeled/D_Boss_car.h"
#include "enemies/wheeled/WheeledTemplates.h"

namespace enemies_test {
namespace {

class BossCarTest : public CarrierFixture {
 protected:
  static constexpr int32_t kBossCar = 98;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto s = FixtureJeep();
    s->Id = kBossCar;
    s->Model = "enemy_boss_car";
    s->Type = 45;
    s->TimeSpawn = 0;
    s->CarryAttributes = nullptr;
    config->BotStats->push_back(s);
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }
};

TEST_F(BossCarTest, AnUnreachableDropPointCountsAsReachedAfterTwentySeconds) {
  // Its second drop point lies on a block no ramp joins.
  AddIsland();
  Ref<BotNetwork> bot = SpawnOne(Manager(), kBossCar, kStart);
  ASSERT_TRUE(bot);
  auto house = VehicleHouse({{35, 0, 15}, {35, 0, 42}});
  house->HouseHidePositions =
      NewList<Ref<BM::HouseHidePosition>>({New<BM::HouseHidePosition>(V(22, 0, 28), NewList<Ref<BM::Vector3D>>()),
                                           New<BM::HouseHidePosition>(V(40, 10, 60), NewList<Ref<BM::Vector3D>>())});
  bot->House = house;
  auto boss = bot->GetComponent<D_Boss_car>();
  // The spawn's own house was read on enabling; the test's house replaces it.
  boss->GetGameObject()->SetActive(false);
  boss->GetGameObject()->SetActive(true);
  EXPECT_EQ(boss->CurrentPointSpawn, 1) << "the first drop uses the second point";
  EXPECT_EQ(boss->CurrentMovePoint, Vector3(40, 10, 60));
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return boss->IntState == D_Boss_car::kFacingPlayer;
      },
      25));
  EXPECT_NEAR(frames * kFrame, D_Boss_car::kArrivalTimeOut, 2.5f) << "the turn, then 20 s of driving at most";
  EXPECT_GT(Vector3::Distance(bot->GetTransform()->Position(), {40, 10, 60}), 2) << "never got there";
}

// A root-motion trooper leaves the door as a plain one does: taken off the door at once for his
// jump, where a root-motion rider of the other cars stands on it through his jump.
TEST_F(BossCarTest, ARootMotionTrooperLeavesTheDoorAsAPlainOne) {
  Stats(kBossCar).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kRider, 1)})});
  Ref<BotNetwork> bot = SpawnOne(Manager(), kBossCar, kStart);
  ASSERT_TRUE(bot);
  auto boss = bot->GetComponent<D_Boss_car>();
  ASSERT_TRUE(boss);
  ASSERT_EQ(Living(kRider), 0);
  // Facing the player: the unloading starts.
  boss->IntState = D_Boss_car::kFacingPlayer;
  boss->NextState();
  ASSERT_TRUE(RunUntil([&] { return Living(kRider) == 1; }, 2));
  Ref<BotNetwork> trooper;
  for (const Ref<BotNetwork>& b : LiveBots())
    if (b->Kind() && b->Kind()->Id == kRider) trooper = b;
  ASSERT_TRUE(trooper && trooper->GetComponent<HumanMoveBase_Plus>());
  EXPECT_FALSE(trooper->GetTransform()->Parent()) << "off the door at once";
}

}  // namespace
}  // namespace enemies_test
