// The player's death on the fixture map: enemy fire through the battle state reaches the rig's
// health, the death camera either offers a respawn (a main-mode battle that goes on) or, after a
// win, ends the battle, and a respawn puts the camera back under the player.
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITime.h"
#include "battle/player/LocalPlayer.h"
#include "battle/result/PlayerStats.h"
#include "config/helper/Config.h"

namespace battle_test {
namespace {

struct GameOverLog {
  int requests = 0;
  void Take(bool) { ++requests; }
};

using PlayerDeathTest = RigFixture;

// The battle clock and the settings panel answer the death camera: a death while the battle goes
// on waits for a respawn; after a win it ends the battle, the camera's end-screen request reaching
// the battle screen and the result sent once.
TEST_F(PlayerDeathTest, EnemyFireKillsThePlayerAndTheDeathCameraDecides) {
  SceneManager::Register("menu", [](Scene&) {});
  enum class Stand { GoesOn, Won };
  for (Stand stand : {Stand::GoesOn, Stand::Won}) {
    SCOPED_TRACE(stand == Stand::GoesOn ? "the battle goes on" : "won");
    StartBattle();
    Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
    Ref<UIManager> ui = UIManager::Instance();
    ASSERT_TRUE(rig && ui && ui->uiTime && ui->uiSetting);
    GameOverLog gameOver;
    using VelmorFW::EventDriven::Bind;
    rig->CameraDeath->SocketO_ShowUIGameOver.AddListener(Bind<&GameOverLog::Take>(&gameOver));
    InfoExtensions::SetDefaultStats(30, true);
    ASSERT_EQ(rig->PlayerHealth->currentHealth, 30) << "the battle state reaches the rig's health";
    if (stand == Stand::Won) ui->uiTime->playerWin = true;  // the clock answers: won
    ASSERT_TRUE(RunUntil([&] { return rig->PlayerHealth->isDead; }, 90));
    EXPECT_GT(InfoExtensions::GetShooterId(), 1) << "killed by a bot";
    EXPECT_FALSE(rig->PlayerInventory->weaponcamera->GetGameObject()->ActiveSelf()) << "the weapon view goes dark";
    EXPECT_FALSE(rig->CameraRotate->Enabled());
    EXPECT_TRUE(rig->CameraDeath->Viewing()) << "the outside view runs";
    EXPECT_EQ(gameOver.requests, stand == Stand::GoesOn ? 0 : 1);
    RunSeconds(1);
    EXPECT_EQ(ui->endGameShown, stand != Stand::GoesOn);
    Ref<Transform> eye = rig->CameraDeath->GetTransform();
    EXPECT_NEAR(Vector3::Distance(eye->Position(), rig->GetTransform()->Position() + rig->CameraDeath->cameraOffset), 0,
                0.01f)
        << "the camera watches the player from the offset";
    if (stand == Stand::GoesOn) {
      EXPECT_TRUE(!Config::PlayerStats || !Config::PlayerStats->haveSend) << "nothing sent yet";
      // The death screen's respawn revives the player through the battle state.
      InfoExtensions::Respawn(1);
      EXPECT_FALSE(rig->PlayerHealth->isDead);
      EXPECT_FALSE(rig->CameraDeath->Viewing());
      EXPECT_EQ(eye->Parent()->GetGameObject()->Name(), "CameraShake");
      EXPECT_NEAR(Vector3::Distance(eye->LocalPosition(), {0, 2, 0}), 0, 1e-4f);
      EXPECT_TRUE(rig->CameraRotate->Enabled());
      EXPECT_TRUE(rig->PlayerInventory->weaponcamera->GetGameObject()->ActiveSelf());
      EXPECT_EQ(gameOver.requests, 0);
    } else {
      Ref<PlayerStats> stats = Config::PlayerStats;
      ASSERT_TRUE(stats);
      RunUntil([&] { return stats->sendSuccess; }, 3);
      EXPECT_EQ(stats->sendCount, 1) << "one send of the result";
    }
    rig->CameraDeath->SocketO_ShowUIGameOver.RemoveListener(Bind<&GameOverLog::Take>(&gameOver));
    SceneManager::LoadScene("menu");
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test
