// The allied stand-alone rocket launcher: one attempt every three seconds from a magazine of
// five, bosses tried first but only inside its cone, and a reload once the magazine is empty.
#include <gtest/gtest.h>

#include <vector>

#include "ProjectileFixture.h"
#include "battle/supporters/RocketSupport2.h"

namespace battle_test {
namespace {

class RocketSupportTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    ProjectileTemplates::RegisterAll();
    manager = MakeManager();
    rig = MakeRig();
  }
  Ref<BotManager> manager;
  Ref<LocalPlayer> rig;
};

TEST_F(RocketSupportTest, FiveRocketsThreeSecondsApartThenAReloadAndABossBehindIsPassedOver) {
  Stats(11).health = 1000000;
  // The officer stands in for a boss kind (5), behind the launcher.
  Stats(12).health = 1000000;
  Stats(12).Type = 5;
  Ref<BotNetwork> soldier = SpawnOne(manager, 11, {0, 0, 40});
  Ref<BotNetwork> boss = SpawnOne(manager, 12, {0, 0, -40});
  ASSERT_TRUE(soldier && boss);
  ASSERT_EQ(manager->RocketBossTarget({}).size(), 1u);

  Ref<GameObject> holder = GameObject::Create("RocketSupport");
  holder->GetTransform()->SetPosition({0, 1, 0});
  Ref<RocketSupport2> launcher = holder->AddComponent<RocketSupport2>();
  launcher->MuzzleRocket = GameObject::Create("Muzzle", holder->GetTransform())->GetTransform();
  launcher->RocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  const float start = Time::TimeSinceStart();
  std::vector<float> launches;
  for (int left = 4; left >= 0; --left) {
    ASSERT_TRUE(RunUntil([&] { return launcher->numberbzkShoot == left; }, 4)) << left;
    launches.push_back(Time::TimeSinceStart() - start);
  }
  // Each attempt restarts its clock from the frame that reached 3 s.
  for (size_t i = 0; i < launches.size(); ++i)
    EXPECT_NEAR(launches[i] - (i == 0 ? 0 : launches[i - 1]), 3, 1.5f * kFrame) << i;
  // Every rocket went for the soldier in front: the boss behind is outside the 30 degree cone.
  int rockets = 0;
  for (const Ref<RocketMove>& r : Component::FindObjectsOfType<RocketMove>()) {
    if (!r->GetGameObject()->ActiveInHierarchy()) continue;
    ++rockets;
    EXPECT_EQ(r->target.Get(), soldier->legal.Get());
  }
  EXPECT_GT(rockets, 0);
  // The attempt that empties the magazine starts the reload: 2 s later it holds five again, and
  // the next attempt fires.
  ASSERT_TRUE(RunUntil([&] { return launcher->numberbzkShoot == 5; }, 3));
  EXPECT_NEAR(Time::TimeSinceStart() - start - launches.back(), 2, 1.5f * kFrame);
  ASSERT_TRUE(RunUntil([&] { return launcher->numberbzkShoot == 4; }, 2));
  EXPECT_NEAR(Time::TimeSinceStart() - start - launches.back(), 3, 1.5f * kFrame);
}

}  // namespace
}  // namespace battle_test
