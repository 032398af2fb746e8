// The allied rocket launchers: the stand-alone one (one attempt every three seconds from a
// magazine of five, bosses tried first but only inside its cone, a reload once the magazine is
// empty) and the one on an allied unit (a rocket at its ammunition's cooldown at ground targets
// beyond its inner range, straight down from high above only at a target in front).
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "AccessoryFixture.h"
#include "ProjectileFixture.h"
#include "battle/support/RocketSupport.h"
#include "battle/support/RocketSupport2.h"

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
  KeepOffTheMesh(soldier);
  KeepOffTheMesh(boss);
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

// An allied unit with rockets every 4 s, standing at the origin and facing +z.
class UnitRocketsTest : public AccessoryFixture {
 protected:
  void SetUp() override {
    AccessoryFixture::SetUp();
    Stats(11).health = 1000000;
    Stats(12).IsFriend = true;
    auto ammo = New<BM::AmmoAttribute>();
    ammo->Cooldown = 4;
    Stats(12).AmmoAttribute = ammo;
  }
  Ref<RocketSupport> Unit(Vector3 at) {
    ally = Standing(12, at);
    ally->GetTransform()->SetRotation(Quaternion::Identity());
    Ref<RocketSupport> r = ally->GetGameObject()->AddComponent<RocketSupport>();
    r->botNet = ally;
    r->rocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
    r->RocketStartPos = GameObject::Create("RocketStart", ally->GetTransform())->GetTransform();
    return r;
  }
  // The times of the unit's rockets (from now) and whether each homes.
  std::vector<std::pair<float, bool>> Rockets(float seconds) {
    std::vector<std::pair<float, bool>> out;
    const float start = Time::TimeSinceStart();
    for (int f = static_cast<int>(seconds / kFrame); f > 0; --f) {
      engine.Step();
      for (const Ref<RocketMove>& r : NewRounds())
        if (r->bot.Get() == ally.Get()) out.emplace_back(Time::TimeSinceStart() - start, r->isFollowRocket);
    }
    return out;
  }
  Ref<BotNetwork> ally;
};

TEST_F(UnitRocketsTest, ARocketEveryCooldownAtATargetInReach) {
  Unit({0, 0, 0});
  Standing(11, {0, 0, 50});
  const std::vector<std::pair<float, bool>> rockets = Rockets(13);
  ASSERT_EQ(rockets.size(), 3u);
  // The cooldown counts from the frame of the last rocket.
  for (size_t i = 0; i < rockets.size(); ++i) {
    EXPECT_NEAR(rockets[i].first - (i == 0 ? 0 : rockets[i - 1].first), 4, 1.5f * kFrame) << i;
    EXPECT_TRUE(rockets[i].second) << "from level ground a rocket homes";
  }
}

TEST_F(UnitRocketsTest, NoRocketAtATargetBeyondReachOrInsideTheInnerRange) {
  for (float distance : {80.0f, 20.0f}) {
    SCOPED_TRACE(distance);
    Ref<RocketSupport> unit = Unit({0, 0, 0});
    Ref<BotNetwork> enemy = Standing(11, {0, 0, distance});
    EXPECT_TRUE(Rockets(9).empty());
    // Beyond reach it stays the target and is searched again every frame; inside the inner
    // range it is not taken even as the fallback.
    EXPECT_EQ(static_cast<bool>(unit->targetBazoka), distance > 30);
    EngineObject::Destroy(unit);
    manager->HideBot(enemy, false, 0);
    manager->HideBot(ally, false, 0);
    RunSeconds(1);
  }
}

TEST_F(UnitRocketsTest, FromHighAboveOnlyATargetInFrontGetsAStraightRocket) {
  struct Row {
    float degreesOff;
    bool fires;
  };
  for (const Row& row : {Row{12, false}, Row{8, true}}) {
    // 6.2 above the target's aim point, 1.3 above its feet.
    Ref<RocketSupport> unit = Unit({0, 7.5f, 0});
    const float rad = row.degreesOff * 0.017453292f;
    Ref<BotNetwork> enemy = Standing(11, {40 * std::sin(rad), 0, 40 * std::cos(rad)});
    NewRounds();
    const std::vector<std::pair<float, bool>> rockets = Rockets(4.5f);
    ASSERT_EQ(rockets.size(), row.fires ? 1u : 0u) << row.degreesOff;
    if (row.fires) {
      EXPECT_FALSE(rockets[0].second) << "straight, not homing";
    } else {
      EXPECT_FALSE(unit->targetBazoka) << "the target is dropped";
    }
    EngineObject::Destroy(unit);
    manager->HideBot(enemy, false, 0);
    manager->HideBot(ally, false, 0);
    RunSeconds(1);
  }
}

TEST_F(UnitRocketsTest, AUnitWithoutAmmunitionNeverFires) {
  Stats(12).AmmoAttribute = nullptr;
  Ref<RocketSupport> unit = Unit({0, 0, 0});
  Standing(11, {0, 0, 50});
  EXPECT_TRUE(Rockets(9).empty());
  EXPECT_FALSE(unit->fireRocket);
}

}  // namespace
}  // namespace battle_test
