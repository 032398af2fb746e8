// Help for the gunner on the real frame loop: auto aim takes the enemy nearest the line of sight
// and steers the view toward it, and fire assist fires on the enemy point under the crosshair that
// a ray reaches, never on one behind cover. The yaw's recoil kick flips its sign at random.
#include <gtest/gtest.h>

#include <vector>

#include "RigFixture.h"
#include "battle/flow/BattleRandom.h"
#include "battle/player/PlayerAim.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/RigLinks.h"
#include "config/helper/Config.h"

namespace battle_test {
namespace {

class PlayerAimTest : public RigFixture {
 protected:
  void TearDown() override {
    Config::ToggleAutoAim = false;
    Config::ToggleFireAssist = false;
    Config::ToggleAimAssist = false;
    RigFixture::TearDown();
  }
};

TEST_F(PlayerAimTest, AutoAimSteersTowardTheEnemyNearestTheLineOfSight) {
  Config::ToggleAutoAim = true;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // Aim points 1.3 up, so 0.7 below the eye: the nearer bot lies 1 m to the side, the farther 0.3 m.
  Ref<BotNetwork> near = SpawnOne(manager, 11, {1.0f, 0, 15});
  Ref<BotNetwork> far = SpawnOne(manager, 11, {-0.3f, 0, 40});
  InputScript::SetButton("Fire", true);
  engine.Step();
  EXPECT_EQ(rig->AutoAim->followTarget.Get(), far.Get()) << "nearest the line of sight, not nearest the gun";
  // The larger offset (down, 0.7) converges at the full factor, the other proportionally slower.
  EXPECT_NEAR(rig->CameraRotate->speed, 0.03f, 1e-6f);
  EXPECT_NEAR(rig->PlayerRotate->speed, 0.03f * 0.3f / 0.7f, 1e-5f);
  RunSeconds(0.5f);
  EXPECT_LT(rig->PlayerRotate->rotation, 0) << "the yaw turns toward the bot on the left";
  EXPECT_LT(rig->CameraRotate->rotation, 0) << "the pitch turns down";
  EXPECT_TRUE(near);
}

TEST_F(PlayerAimTest, AutoAimLeavesAViewThatIsOnTarget) {
  Config::ToggleAutoAim = true;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  // The aim point at local (0.05, 0.08) of the eye, inside the 0.1 box.
  SpawnOne(manager, 11, {0.05f, 0.78f, 20});
  InputScript::SetButton("Fire", true);
  RunSeconds(0.5f);
  ASSERT_TRUE(rig->AutoAim->followTarget);
  EXPECT_EQ(rig->PlayerRotate->rotation, 0);
  EXPECT_EQ(rig->CameraRotate->rotation, 0);
}

// Aim assist connected to the rig as auto aim is: it takes the aim point in its box, turns the
// view toward it until the point lies in the inner (slow) box, and hands the point out by its
// chance; letting go of the trigger ends the slow state.
TEST_F(PlayerAimTest, AimAssistFollowsThePointInItsBoxAndHandsItOutByItsChance) {
  Config::ToggleAimAssist = true;
  // Aim assist takes the kinds with ids up to 10 (and a few vehicle types) by their aim points.
  Ref<BM::EnemyStats> soldier = FixtureRifleman();
  soldier->Id = 5;
  config->BotStats->push_back(soldier);
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<PlayerAimAssist> assist = rig->GetGameObject()->AddComponent<PlayerAimAssist>();
  assist->looker = rig->AutoAim->looker;
  RigLinks::Value(assist->SocketO_RotationXValue, rig->PlayerRotate->SocketO_RotationXValue, true);
  RigLinks::Value(assist->SocketO_RotationYValue, rig->CameraRotate->SocketO_RotationYValue, true);
  RigLinks::Condition(assist->SocketI_IsOutOfAmmo, rig->PlayerInventory->SocketO_IsOutOfAmmo);
  // The aim point lies 1.5 m to the right and 0.7 m below the eye, 20 m ahead: in the 2 m box.
  Ref<BotNetwork> bot = SpawnOne(manager, 5, {1.5f, 0, 20});
  bot->legals = {bot->legal};
  InputScript::SetButton("Fire", true);
  // The first search comes once timeFindNextTarget has passed on the battle clock.
  RunSeconds(1.5f);
  ASSERT_EQ(assist->followTarget.Get(), bot.Get());
  ASSERT_TRUE(assist->legal);
  EXPECT_GT(rig->PlayerRotate->rotation, 0) << "the yaw turns toward the bot on the right";
  EXPECT_LT(rig->CameraRotate->rotation, 0) << "the pitch turns down to the point";
  EXPECT_TRUE(assist->SocketO_GetSlowState.Call()) << "the turned view holds the point in the inner box";
  assist->rate = 99;
  EXPECT_EQ(assist->SocketO_GetLegal.Call().Get(), assist->legal.Get()) << "any draw of 0..99 is at most 99";
  assist->rate = -1;
  EXPECT_FALSE(assist->SocketO_GetLegal.Call());
  InputScript::SetButton("Fire", false);
  engine.Step();
  EXPECT_FALSE(assist->SocketO_GetSlowState.Call()) << "no slow state once the player stops firing";
}

TEST_F(PlayerAimTest, FireAssistFiresOnTheVisibleEnemyPointNotTheOneBehindCover) {
  Config::ToggleFireAssist = true;
  Stats(11).health = 100000;
  Ref<LocalPlayer> rig = MakeRig();
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> covered = SpawnOne(manager, 11, {0, 0, 20});
  Ref<BotNetwork> open = SpawnOne(manager, 11, {0.5f, 0, 20});
  for (const Ref<BotNetwork>& b : {covered, open}) b->fireAssistCheckPos = {b->legal};
  Ref<GameObject> post = GameObject::Create("Post");
  post->GetTransform()->SetPosition({0, 1.5f, 10});
  post->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});
  // The crosshair on the covered bot's aim point.
  rig->CameraRotate->SetRotationYOffset(-std::atan2(0.7f, 20.0f) * Mathf::Rad2Deg);
  RunSeconds(3.4f);
  EXPECT_FALSE(rig->FireAssist->IsFireAssist()) << "the first check comes 3.5 s in";
  const int coveredBefore = covered->Health, openBefore = open->Health;
  RunSeconds(1);
  EXPECT_EQ(rig->FireAssist->LegalResult.Get(), open->legal.Get());
  EXPECT_TRUE(rig->FireAssist->IsFireAssist());
  EXPECT_TRUE(rig->PlayerInventory->currentWeapon->fireAssist) << "the inventory fires on its own";
  EXPECT_LT(open->Health, openBefore) << "the assisted shots go to the visible point";
  EXPECT_EQ(covered->Health, coveredBefore);
}

TEST_F(PlayerAimTest, TheYawDrawsItsKickSignEveryFrameWhetherOrNotTheGunKicks) {
  Ref<PlayerRotate> yaw = GameObject::Create("Yaw")->AddComponent<PlayerRotate>();
  engine.Step();
  BattleStream& random = BattleRandom::Source();
  // A still gun draws too, so the battle's later draws do not hang on when it fired.
  random.Script({0.2, 0.9, 0.4});
  engine.RunFrames(3);
  EXPECT_FALSE(random.Scripted()) << "one draw a frame without a kick";
  // A kicking gun turns its kick round on each draw below one half.
  yaw->offset = 0.5f;
  yaw->maxKickback = 100;
  random.Script({0.2, 0.9, 0.4, 0.7});
  std::vector<float> kicks;
  for (int frame = 0; frame < 4; ++frame) {
    engine.Step();
    kicks.push_back(yaw->offset);
  }
  EXPECT_EQ(kicks, (std::vector<float>{-0.5f, -0.5f, 0.5f, 0.5f}));
  EXPECT_FALSE(random.Scripted());
}

}  // namespace
}  // namespace battle_test
