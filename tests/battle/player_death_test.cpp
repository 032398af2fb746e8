// The player's death on the fixture map: enemy fire through the battle state reaches the rig's
// health, the death camera either offers a respawn (a main-mode battle that goes on) or ends the
// battle, and a respawn puts the camera back under the player.
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "battle/player/LocalPlayer.h"

namespace battle_test {
namespace {

// Stands in for the battle clock and the settings screen, which answer the death camera's
// end-of-battle questions: not won, not left, not out of time.
struct BattleGoesOn {
  bool No() { return false; }
};

struct GameOverLog {
  int requests = 0;
  void Take(bool) { ++requests; }
};

using PlayerDeathTest = RigFixture;

TEST_F(PlayerDeathTest, EnemyFireKillsThePlayerAndTheDeathCameraDecides) {
  SceneManager::Register("menu", [](Scene&) {});
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "the battle clock answers: the battle goes on" : "nobody answers: the battle ends");
    StartBattle();
    Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
    ASSERT_TRUE(rig);
    BattleGoesOn clock;
    GameOverLog gameOver;
    using VelmorFW::EventDriven::Bind;
    if (answered) {
      rig->CameraDeath->SocketO_ConditionPlayerWin.AddListener(Bind<&BattleGoesOn::No>(&clock));
      rig->CameraDeath->SocketO_ConditionEndGame.AddListener(Bind<&BattleGoesOn::No>(&clock));
      rig->CameraDeath->SocketO_ConditionTimeEnd.AddListener(Bind<&BattleGoesOn::No>(&clock));
      rig->CameraDeath->SocketO_ConditionMatchEnd.AddListener(Bind<&BattleGoesOn::No>(&clock));
    }
    rig->CameraDeath->SocketO_ShowUIGameOver.AddListener(Bind<&GameOverLog::Take>(&gameOver));
    InfoExtensions::SetDefaultStats(30, true);
    ASSERT_EQ(rig->PlayerHealth->currentHealth, 30) << "the battle state reaches the rig's health";
    ASSERT_TRUE(RunUntil([&] { return rig->PlayerHealth->isDead; }, 90)) << "the riflemen's fire kills the player";
    EXPECT_GT(InfoExtensions::GetShooterId(), 1) << "killed by a bot";
    EXPECT_FALSE(rig->PlayerInventory->weaponcamera->GetGameObject()->ActiveSelf()) << "the weapon view goes dark";
    EXPECT_FALSE(rig->CameraRotate->Enabled());
    EXPECT_TRUE(rig->CameraDeath->Viewing()) << "the outside view runs";
    EXPECT_EQ(gameOver.requests, answered ? 0 : 1);
    RunSeconds(1);
    Ref<Transform> eye = rig->CameraDeath->GetTransform();
    EXPECT_NEAR(Vector3::Distance(eye->Position(), rig->GetTransform()->Position() + rig->CameraDeath->cameraOffset), 0,
                0.01f)
        << "the camera watches the player from the offset";
    if (answered) {
      // The death screen's respawn revives the player through the battle state.
      InfoExtensions::Respawn(1);
      EXPECT_FALSE(rig->PlayerHealth->isDead);
      EXPECT_FALSE(rig->CameraDeath->Viewing());
      EXPECT_EQ(eye->Parent()->GetGameObject()->Name(), "CameraShake");
      EXPECT_NEAR(Vector3::Distance(eye->LocalPosition(), {0, 2, 0}), 0, 1e-4f);
      EXPECT_TRUE(rig->CameraRotate->Enabled());
      EXPECT_TRUE(rig->PlayerInventory->weaponcamera->GetGameObject()->ActiveSelf());
      EXPECT_EQ(gameOver.requests, 0);
    }
    rig->CameraDeath->SocketO_ShowUIGameOver.RemoveListener(Bind<&GameOverLog::Take>(&gameOver));
    SceneManager::LoadScene("menu");
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test
