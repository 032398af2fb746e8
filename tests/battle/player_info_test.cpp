// The local player's battle state: what each operation leaves in the health, shooter and slot,
// and what reaches the battle client.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/flow/InfoExtensions.h"

namespace battle_test {
namespace {

using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;

struct Published {
  std::vector<int> healths;
  // A publish without a health entry is recorded as -9999, so it fails the list comparison instead
  // of throwing out of at().
  void Take(const PlayerProperties& p) { healths.push_back(p.count("h") ? p.at("h") : -9999); }
};

class PlayerStateTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    InfoExtensions::Reset();
    InfoExtensions::SetPublisher(VelmorFW::EventDriven::Bind<&Published::Take>(&published));
  }
  void TearDown() override {
    // InfoExtensions is static and its publisher points into this fixture, so the publisher is
    // emptied before the fixture is destroyed.
    InfoExtensions::SetPublisher({});
    InfoExtensions::Reset();
    BattleFixture::TearDown();
  }
  Published published;
};

TEST_F(PlayerStateTest, RegenRespawnAndAbsentHealth) {
  EXPECT_EQ(InfoExtensions::GetHealth(), 100);  // nothing stored: the maximum
  EXPECT_FALSE(InfoExtensions::IsDead());
  struct {
    int health;
    float regen;
    // The sum is cut towards zero and capped at the maximum: 50 + 12.7 gives 62, 95 + 12.7 stops
    // at 100, and -20 + 12.7 = -7.3 gives -7, where rounding down would give -8.
    int expected;
  } regens[] = {{50, 12.7f, 62}, {95, 12.7f, 100}, {-20, 12.7f, -7}};
  for (auto r : regens) {
    InfoExtensions::SetDefaultStats(r.health, true);
    InfoExtensions::HealthRegen(r.regen);
    EXPECT_EQ(InfoExtensions::GetHealth(), r.expected) << r.health;
    EXPECT_EQ(InfoExtensions::GetShooterId(), -1);
  }
  InfoExtensions::maxHealth = 150;
  // The argument is a fraction of the current maximum: 0.5 of 150 is 75.
  InfoExtensions::Respawn(0.5f);
  EXPECT_EQ(InfoExtensions::GetHealth(), 75);
  EXPECT_EQ(InfoExtensions::GetShooterId(), -100);
}

TEST_F(PlayerStateTest, DamageOutsideTheProtectionWindowOnly) {
  InfoExtensions::SetDefaultStats(100, true);
  published.healths.clear();
  InfoExtensions::SetProtect(1);
  InfoExtensions::TakeDamage(7, 30, DamageSlot::Head, {});
  EXPECT_EQ(InfoExtensions::GetHealth(), 100);
  EXPECT_TRUE(published.healths.empty());  // nothing written, nothing told
  // Just past the protection of 1 set above, so the same hit now counts.
  RunSeconds(1.05f);
  InfoExtensions::TakeDamage(7, 30, DamageSlot::Head, {});
  InfoExtensions::TakeDamage(8, -5, DamageSlot::Body, {});  // negative: ignored
  InfoExtensions::TakeDamage(8, 0, DamageSlot::Body, {});   // zero: applied and told
  EXPECT_EQ(InfoExtensions::GetHealth(), 70);
  EXPECT_EQ(InfoExtensions::GetShooterId(), 8);
  EXPECT_EQ(InfoExtensions::GetDamageSlot(), DamageSlot::Body);
  // Two entries for three hits: 100 - 30 = 70 is told, -5 adds no entry, and 0 tells 70 again
  // while taking over shooter and slot.
  EXPECT_EQ(published.healths, (std::vector<int>{70, 70}));
  InfoExtensions::ForceTakeDamage(-30, 100000, DamageSlot::Head, {});
  EXPECT_TRUE(InfoExtensions::IsDead());
}

}  // namespace
}  // namespace battle_test
