// The special accessories on the player's weapon, in the rig's world with a bot manager: the
// attribute record of the equipped quality and the support turret's work and rest cycle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AccessoryFixture.h"
#include "battle/support/TurretSupport.h"

namespace battle_test {
namespace {

// The times and amounts of a bot's health changes.
struct HealthLog {
  std::vector<std::pair<float, int>> changes;
  int last = 0;
  void On(int health) {
    changes.emplace_back(Time::TimeSinceStart(), last - health);
    last = health;
  }
  int CountIn(float from, float to) const {
    int n = 0;
    for (auto [t, d] : changes)
      if (t >= from && t <= to) ++n;
    return n;
  }
};

class AccessoryTest : public AccessoryFixture {
 protected:
  // Records for the qualities given, each with its own damage.
  void Item(std::vector<std::pair<int32_t, int32_t>> damageByQuality) {
    std::vector<int32_t> qualities;
    for (auto [quality, dmg] : damageByQuality) qualities.push_back(quality);
    AccessoryFixture::Item(qualities, [&](int32_t quality, BM::SpecialAccessoryAttributes& a) {
      for (auto [q, dmg] : damageByQuality)
        if (q == quality) a.PVEDamage = dmg;
      a.DelayTime = 3;
      a.HoldFireTime = 1;
      a.FireRange = 70;
      a.TargetAngleX = 60;
    });
  }
};

TEST_F(AccessoryTest, TheRecordOfTheEquippedQualityOrElseTheFirstListed) {
  struct Row {
    std::vector<std::pair<int32_t, int32_t>> records;  // quality -> damage
    int32_t quality;
    int32_t expected;  // damage of the record found, 0 for none
  };
  const std::vector<Row> rows = {
      {{{1, 11}, {2, 22}}, 2, 22},
      {{{1, 11}, {2, 22}}, 3, 11},
      {{{2, 22}, {1, 11}}, 0, 22},
      {{}, 1, 0},
  };
  for (const Row& row : rows) {
    Item(row.records);
    Ref<GameObject> holder = GameObject::Create("Accessory");
    Ref<TurretSupport> turret = holder->AddComponent<TurretSupport>();
    // Before the spawner hands the accessory over there is nothing to resolve.
    EXPECT_FALSE(turret->GetSpecialAccessory());
    turret->accessoryInfo = Equipped(row.quality);
    Ref<BM::SpecialAccessoryAttributes> found = turret->GetSpecialAccessory();
    EXPECT_EQ(found ? found->PVEDamage : 0, row.expected) << row.quality;
    EXPECT_EQ(turret->accessoryAttributes.Get(), found.Get());
  }
}

TEST_F(AccessoryTest, TheTurretWorksTenSecondsOfHavingATargetThenRestsFive) {
  Item({{1, 25}, {2, 40}});
  Stats(11).health = 1000000;
  Ref<BotNetwork> soldier = SpawnOne(manager, 11, {0, 0, 30});
  ASSERT_TRUE(soldier);
  KeepOffTheMesh(soldier);
  auto log = std::make_shared<HealthLog>();
  log->last = soldier->Health;
  soldier->SocketO_HealthChanged.AddListener(VelmorFW::EventDriven::Bind<&HealthLog::On>(log));
  Ref<TurretSupport> turret = TurretSupport::Build(rig->GetTransform());
  turret->GetTransform()->SetLocalPosition({0.6f, 1.2f, 0});
  turret->accessoryInfo = Equipped(3);
  const float start = Time::TimeSinceStart();
  engine.RunFrames(static_cast<int>(23 / kFrame));

  ASSERT_FALSE(log->changes.empty());
  // Every shot deals the record's damage (quality 3 has none of its own: the first listed).
  for (auto [t, d] : log->changes) EXPECT_EQ(d, 25) << t - start;
  // Bursts of four shots 0.3 s apart from 3 s on; the first work period ends 10 s in, and the
  // burst under way then still completes.
  EXPECT_EQ(log->CountIn(start, start + 3), 0);
  EXPECT_EQ(log->CountIn(start + 3, start + 10.6f), 12);
  // Five seconds of rest, then the gun comes back and needs its pause before the next burst.
  EXPECT_EQ(log->CountIn(start + 10.6f, start + 15), 0);
  EXPECT_GT(log->CountIn(start + 15, start + 23), 0);
}

TEST_F(AccessoryTest, TheTurretTakesTheSoldierNearestThePlayerInsideItsConeAndNothingHigh) {
  Stats(11).health = 1000000;
  Ref<TurretSupport> turret = TurretSupport::Build(rig->GetTransform());
  // Near but behind, far but ahead, nearer ahead but 12 up (an aircraft height), and nearest ahead.
  Ref<BotNetwork> behind = SpawnOne(manager, 11, {0, 0, -8});
  Ref<BotNetwork> far = SpawnOne(manager, 11, {5, 0, 50});
  Ref<BotNetwork> high = SpawnOne(manager, 11, {0, 12, 15});
  engine.RunFrames(5);
  ASSERT_TRUE(turret->targetNet);
  EXPECT_EQ(turret->targetNet.Get(), far.Get());
  Ref<BotNetwork> near = SpawnOne(manager, 11, {-5, 0, 25});
  // The held target stays while it lives; once it is gone the nearest one in the cone follows.
  engine.RunFrames(5);
  EXPECT_EQ(turret->targetNet.Get(), far.Get());
  manager->HideBot(far, false, 0);
  ASSERT_TRUE(RunUntil([&] { return turret->targetNet.Get() == near.Get(); }, 3));
  EXPECT_NE(turret->targetNet.Get(), behind.Get());
  EXPECT_NE(turret->targetNet.Get(), high.Get());
}

}  // namespace
}  // namespace battle_test
