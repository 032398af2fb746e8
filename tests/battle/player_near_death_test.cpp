// Near-death help on the fixture battle: the damage factor by health ratio, the player's hits
// scaled and rounded up only once the help is active, and the health-booster drops when the ratio
// falls through the threshold, at most one episode more than the boosters per episode.
#include <gtest/gtest.h>

#include <cmath>

#include "BotsFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/NearDeathController.h"
#include "battle/support/BoosterDropManager.h"

namespace battle_test {
namespace {

using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;

class NearDeathTest : public BotsFixture {
 protected:
  // The level's help: damage shrinks from 40 % health down to 10 %, to half at most.
  void Help(float timeActive, float threshold, int perEpisode) {
    auto help = New<BM::NearDeath>();
    help->IsOn = true;
    help->TimeActive = timeActive;
    help->MaxPercentHPReduceDamageGet = 0.4f;
    help->MinPercentHPReduceDamageGet = 0.1f;
    help->MinPercentDamageGet = 0.5f;
    help->PercentHPSpawmHPBooster = threshold;
    help->NumberHPBoosterSpawmAtTime = perEpisode;
    help->MinHpRecove = 20;
    help->MaxHpRecove = 20;
    Level()->NearDeath = help;
  }
  Ref<NearDeathController> Start() {
    StartBattle();
    RunSeconds(0.2f);
    // The battle start set the player's health scale back; the ratios below are of 1000.
    InfoExtensions::maxHealth = 1000;
    return NearDeathController::Instance();
  }
};

TEST_F(NearDeathTest, TheFactorFallsLinearlyThroughTheBandAndHitsAreRoundedUp) {
  Help(0, 0, 0);
  Ref<NearDeathController> help = Start();
  ASSERT_TRUE(help);
  ASSERT_TRUE(help->Helping());
  struct Row {
    float ratio, factor;
  };
  for (Row r : {Row{0.4f, 1}, Row{0.25f, 0.75f}, Row{0.1f, 0.5f}, Row{0.05f, 0.5f}, Row{0.41f, 1}, Row{1, 1}})
    EXPECT_NEAR(help->GetPercentDamageGet(r.ratio), r.factor, 1e-5f) << r.ratio;
  // Through the player's damage entry: a quarter of the health left makes 10 into 8.
  InfoExtensions::SetDefaultStats(250, true);
  InfoExtensions::TakeDamage(2, 10, DamageSlot::Body, {});
  EXPECT_EQ(InfoExtensions::GetHealth(), 242);
}

TEST_F(NearDeathTest, BeforeItsTimeTheHelpScalesNothingAndWithoutTheRecordItSwitchesOff) {
  Help(30, 0.3f, 1);
  Ref<NearDeathController> help = Start();
  ASSERT_TRUE(help->Helping());
  InfoExtensions::SetDefaultStats(200, true);
  InfoExtensions::TakeDamage(2, 10, DamageSlot::Body, {});
  EXPECT_EQ(InfoExtensions::GetHealth(), 190);
  // Not remembered either: the first ratio after the wait still compares against 0.
  EXPECT_EQ(help->lastCurrentPercentHp, 0);

  Level()->NearDeath = nullptr;
  help->GetGameObject()->SetActive(false);
  help->GetGameObject()->SetActive(true);
  RunSeconds(0.2f);
  EXPECT_FALSE(help->GetGameObject()->ActiveSelf());
  InfoExtensions::TakeDamage(2, 10, DamageSlot::Body, {});
  EXPECT_EQ(InfoExtensions::GetHealth(), 180);
}

TEST_F(NearDeathTest, FallingThroughTheThresholdDropsBoostersInFrontOfThePlayer) {
  Help(0, 0.3f, 2);
  Ref<NearDeathController> help = Start();
  Ref<BoosterDropManager> drops = BoosterDropManager::Instance();
  ASSERT_TRUE(drops && drops->HPPrefab);
  Ref<LocalPlayer> player = PlayerManager::GetLocalPlayer();
  ASSERT_TRUE(player);
  help->GetPercentDamageGet(0.5f);
  help->GetPercentDamageGet(0.3f);
  ASSERT_EQ(help->TimeSpawmBooster, 1);
  ASSERT_EQ(help->listBoosters.size(), 2u);
  Vector3 me = player->GetTransform()->Position();
  float heading = player->GetTransform()->EulerAngles().y;
  for (const Ref<GameObject>& b : help->listBoosters) {
    Vector3 offset = b->GetTransform()->Position() - me;
    float flat = std::hypot(offset.x, offset.z);
    EXPECT_GE(flat, 15 - 1e-3f);
    EXPECT_LE(flat, 35 + 1e-3f);
    EXPECT_GE(offset.y, 3 - 1e-3f);
    EXPECT_LE(offset.y, 7 + 1e-3f);
    float off = std::remainder(std::atan2(offset.x, offset.z) * Mathf::Rad2Deg - heading, 360.0f);
    EXPECT_LE(std::abs(off), 10 + 1e-2f);
    EXPECT_EQ(b->GetComponent<ObjectPool_Pickup>()->CustomValue, 20);
  }
  // Below the threshold already: no new episode; back above and through again while the
  // boosters lie there: skipped, though the ratio is remembered.
  help->GetPercentDamageGet(0.2f);
  help->GetPercentDamageGet(0.5f);
  help->GetPercentDamageGet(0.25f);
  EXPECT_EQ(help->TimeSpawmBooster, 1);
  EXPECT_EQ(help->lastCurrentPercentHp, 0.25f);
  // Two episodes more once the boosters are taken each time, then no more.
  for (int episode = 0; episode < 4; ++episode) {
    for (const Ref<GameObject>& b : help->listBoosters) b->SetActive(false);
    help->GetPercentDamageGet(0.5f);
    help->GetPercentDamageGet(0.3f);
  }
  EXPECT_EQ(help->TimeSpawmBooster, 3);
}

}  // namespace
}  // namespace battle_test
