// The soldiers' container: one pair per carried item, waiting all but immune behind closed doors
// until the item's opening time, then running out to fight at full damage; the doors closing
// after both died and the next pair waiting for its own time, or coming out at once through the
// open doors when its time has passed already.
#include "CarrierFixture.h"
#include "enemies/infantry/ContainerController.h"
#include "enemies/infantry/InfantryTemplates.h"

namespace enemies_test {
namespace {

class ContainerTest : public CarrierFixture {
 protected:
  static constexpr int32_t kContainer = 96;

  void SetUp() override {
    CarrierFixture::SetUp();
    auto s = FixtureRifleman();
    s->Id = kContainer;
    s->Model = "enemy_container";
    s->Type = 49;
    s->health = 100000;
    s->TimeSpawn = 0;
    auto first = Carried({FixtureSpawn(kRifle, 3)});
    first->Time = 5;
    auto second = Carried({FixtureSpawn(kRifle, 2)});
    second->Time = 8;
    s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({first, second});
    config->BotStats->push_back(s);
    InfoExtensions::maxHealth = 1 << 30;
    InfoExtensions::SetDefaultStats(1 << 30, true);
  }

  Ref<ContainerController> SpawnContainer() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kContainer, {20, 0, 30});
    return bot ? bot->GetComponent<ContainerController>() : nullptr;
  }
  static float Wing(const Ref<ContainerController>& c) { return c->leftWindows->LocalEulerAngles().y; }
  static void Kill(const Ref<BotOnContainerController>& soldier) {
    soldier->botNet->BotTakeDamage(true, 1, 100000, false);
  }
};

TEST_F(ContainerTest, EachPairWaitsForItsOpeningTimeAndTheDoorsCloseBehindIt) {
  Ref<ContainerController> c = SpawnContainer();
  ASSERT_TRUE(c);
  RunSeconds(0.1f);
  ASSERT_TRUE(c->botOnContainerLeft && c->botOnContainerRight);
  EXPECT_EQ(Living(kRifle), 2) << "only the first two of the item come out";
  EXPECT_FLOAT_EQ(c->botOnContainerLeft->botNet->totalDamageScale, ContainerController::kInsideDamageScale);
  RunSeconds(4.8f);
  EXPECT_NEAR(Wing(c), 0, 0.01f) << "closed until the opening time";
  RunSeconds(1.2f);
  EXPECT_NEAR(Wing(c), ContainerController::kOpen, 0.5f);
  EXPECT_FLOAT_EQ(c->botOnContainerLeft->botNet->totalDamageScale, 1);
  RunSeconds(1.1f);
  EXPECT_LT(
      Vector3::Distance(c->botOnContainerLeft->GetTransform()->Position(), c->listBotAttackBotLocation[0]->Position()),
      0.1f)
      << "ran out to its attack place";
  Ref<BotOnContainerController> firstLeft = c->botOnContainerLeft;
  Kill(c->botOnContainerLeft);
  Kill(c->botOnContainerRight);
  Time::SetTimeScale(1);
  RunSeconds(1.2f);
  EXPECT_NEAR(Wing(c), 0, 0.01f) << "closed again after the pair";
  ASSERT_TRUE(c->botOnContainerLeft && c->botOnContainerLeft != firstLeft) << "the next pair is inside";
  EXPECT_FLOAT_EQ(c->botOnContainerLeft->botNet->totalDamageScale, ContainerController::kInsideDamageScale);
  // The clock started when the first doors were open (6 s after enabling): 8 s falls at 14 s.
  ASSERT_TRUE(RunUntil([&] { return Wing(c) > 1; }, 10));
  EXPECT_NEAR(c->countTime, 8, 0.1f);
  Kill(c->botOnContainerLeft);
  Kill(c->botOnContainerRight);
  Time::SetTimeScale(1);
  RunSeconds(3);
  EXPECT_NEAR(Wing(c), 0, 0.01f) << "the last pair gone: closed for good";
  EXPECT_TRUE(c->ContainerAction.Contains("SpawnBotOnContainer") == false);
}

TEST_F(ContainerTest, APairWhoseTimeHasPassedComesOutThroughTheOpenDoors) {
  Ref<ContainerController> c = SpawnContainer();
  // The first pair holds out past the second item's time (the clock stops at the last one).
  ASSERT_TRUE(RunUntil([&] { return c->countTime >= 8; }, 20));
  RunSeconds(0.5f);
  Ref<BotOnContainerController> firstLeft = c->botOnContainerLeft;
  Kill(c->botOnContainerLeft);
  Kill(c->botOnContainerRight);
  Time::SetTimeScale(1);
  ASSERT_TRUE(RunUntil([&] { return c->botOnContainerLeft != firstLeft; }, 1)) << "spawned 0.5 s later";
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        ++frames;
        return c->botOnContainerLeft->botNet->totalDamageScale == 1;
      },
      3));
  EXPECT_NEAR(frames * kFrame, 1.1f, 0.05f) << "out 0.1 s plus the 1 s swing later";
  EXPECT_NEAR(Wing(c), ContainerController::kOpen, 0.5f) << "the doors never moved";
}

}  // namespace
}  // namespace enemies_test
