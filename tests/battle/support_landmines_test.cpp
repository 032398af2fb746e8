// The mines a tank throws: each is a bot of the bot manager with its own statistics; it bounces
// twice on its way to the landing point, and five seconds after landing explodes with its own
// ammunition and is hidden. A hit in flight knocks it away from the player.
#include <gtest/gtest.h>

#include <vector>

#include "ProjectileFixture.h"
#include "battle/projectile/Landmines.h"

namespace battle_test {
namespace {

constexpr int32_t kMine = 70;

class LandmineTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    ProjectileTemplates::RegisterAll();
    auto mine = FixtureRifleman();
    mine->Id = kMine;
    mine->BotName = "Landmine";
    mine->Model = "enemy_landmine";
    mine->Type = 1;
    mine->health = 50;
    mine->AmmoAttribute = FixtureBlastAmmo(3, 80, 5, 40);
    config->BotStats->push_back(mine);
    manager = MakeManager();
    rig = MakeRig();
    ground = Box({0, -0.5f, 0}, {200, 1, 200});
    trace = StartTrace();
  }
  // A mine thrown from a tank 30 out toward the player.
  Ref<Landmines> Throw() {
    Ref<BotNetwork> bot = SpawnOne(manager, kMine, {0, 0, 30});
    if (!bot) return nullptr;
    Ref<Landmines> mine = bot->GetComponent<Landmines>();
    engine.Step();  // it listens to its health a moment after it is enabled
    mine->Setup({0, 0, 0});
    return mine;
  }
  std::vector<TraceEvent> Blasts() const { return Events(trace, "explosion"); }

  Ref<BotManager> manager;
  Ref<LocalPlayer> rig;
  Ref<GameObject> ground;
  std::shared_ptr<MemoryTraceSink> trace;
};

TEST_F(LandmineTest, AThrownMineIsABotThatBouncesTwiceLandsAndExplodesFiveSecondsLater) {
  const float start = Time::TimeSinceStart();
  Ref<Landmines> mine = Throw();
  ASSERT_TRUE(mine);
  Ref<BotNetwork> bot = mine->botNet;
  EXPECT_EQ(bot->Kind()->Model, Str("enemy_landmine"));
  bool listed = false;
  for (const Ref<BotNetwork>& b : manager->Bots) listed |= b.Get() == bot.Get();
  EXPECT_TRUE(listed);
  EXPECT_NEAR(mine->timeMove, 3, 0.01f);

  // Touch-downs at half and four fifths of the flight, on the ground 21 and 27 units along.
  ASSERT_TRUE(RunUntil([&] { return Time::TimeSinceStart() - start >= 1.5f; }, 2));
  EXPECT_NEAR(mine->GetTransform()->Position().y, 0, 0.6f);  // a frame off the touch-down
  EXPECT_NEAR(mine->GetTransform()->Position().z, 9, 0.5f);
  EXPECT_FALSE(mine->explosionArea->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return Time::TimeSinceStart() - start >= 2.0f; }, 1));
  EXPECT_TRUE(mine->explosionArea->ActiveSelf());
  EXPECT_GT(mine->GetTransform()->Position().y, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return !mine->collider->Enabled(); }, 2));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 3, 0.05f);
  EXPECT_LT(mine->GetTransform()->Position().Magnitude(), 0.1f);

  // Landed, it ignores hits; five seconds on it goes off with its own rings and is hidden.
  bot->BotTakeDamage(true, 1, 1, false);
  EXPECT_LT(mine->GetTransform()->Position().Magnitude(), 0.1f);
  ASSERT_TRUE(RunUntil([&] { return !Blasts().empty(); }, 6));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 8, 0.1f);
  EXPECT_EQ(Blasts().size(), 1u);
  EXPECT_EQ(Blasts()[0].data["radius"].get<float>(), 3);
  engine.RunFrames(2);
  EXPECT_FALSE(bot->GetGameObject()->ActiveInHierarchy());
}

TEST_F(LandmineTest, AHitInFlightKnocksItAwayFromThePlayerOnce) {
  const float start = Time::TimeSinceStart();
  Ref<Landmines> mine = Throw();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(RunUntil([&] { return Time::TimeSinceStart() - start >= 0.5f; }, 1));
  const Vector3 hitAt = mine->GetTransform()->Position();
  const float height = hitAt.y;
  ASSERT_GT(height, 1);
  mine->botNet->BotTakeDamage(true, 1, 1, false);
  EXPECT_FALSE(mine->collider->Enabled());
  // Knocked half its height farther from the player, over its height / speed seconds.
  EXPECT_NEAR(mine->timeMove, height / mine->moveSpeed, 0.01f);
  const float knocked = Time::TimeSinceStart();
  mine->botNet->BotTakeDamage(true, 1, 1, false);
  EXPECT_NEAR(mine->timeMove, height / mine->moveSpeed, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return !Blasts().empty(); }, 8));
  EXPECT_NEAR(Time::TimeSinceStart() - knocked, height / mine->moveSpeed + 5, 0.1f);
  const Vector3 at(Blasts()[0].data["at"][0].get<float>(), 0, Blasts()[0].data["at"][2].get<float>());
  EXPECT_NEAR(at.z, hitAt.z + 0.5f * height, 0.3f);
}

}  // namespace
}  // namespace battle_test
