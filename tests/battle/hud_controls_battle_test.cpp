// The controls panel in a main-mode battle scene: the scene builds it, the spawn links it to the
// player's rig and the main mode, and it shows the turret's health and answers for the round.
#include <gtest/gtest.h>

#include <string>

#include "ModeFixture.h"
#include "battle/hud/UIControl.h"
#include "battle/player/CameraManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "engine/ui/Ui.h"

namespace battle_test {

class ControlsBattleTest : public ModeFixture {};

TEST_F(ControlsBattleTest, TheSpawnLinksThePanelToTheRigAndTheMainMode) {
  StartModeBattle();
  engine.RunFrames(5);
  Ref<UIControl> ui = Component::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(ui);
  ASSERT_TRUE(CameraManager::Instance());
  Ref<LocalPlayer> rig = PlayerManager::GetLocalPlayer();
  ASSERT_TRUE(rig);

  // The turret's health is the player's: the panel's maximum, the rig's and the read-out agree.
  EXPECT_GT(ui->maxDefaultHealth, 100);
  EXPECT_EQ(ui->maxHealth, InfoExtensions::maxHealth);
  EXPECT_EQ(rig->PlayerInventory->SocketI_GetMaxHealth.Call(), ui->maxHealth);
  EXPECT_EQ(ui->SocketO_GetCurrentRound.Call(), mode->currentRound);

  // A hit on the player reaches the read-out through the battle client and the rig.
  InfoExtensions::LocalTakeDamage(5, 100, Korvane::ConfigData::Enums::DamageSlot::Body);
  engine.Step();
  EXPECT_EQ(ui->currentHealth, ui->maxHealth - 100);
  EXPECT_EQ(ui->healthText->GetText().ValueOr(""),
            std::to_string(ui->maxHealth - 100) + "/" + std::to_string(ui->maxHealth));

  // The main mode's fixture gives the player no gun: the rig's aim condition holds the press back.
  UiDriver driver;
  ASSERT_TRUE(driver.Click(ui->aimButton->GetGameObject())) << UiGate::Describe(driver.LastRefusal());
  EXPECT_FALSE(ui->isAiming);

  KillAtPace(0.5f, 20);
  EXPECT_EQ(ui->SocketO_GetCurrentRound.Call(), mode->currentRound);
  EXPECT_GT(mode->currentRound, 0);
}

}  // namespace battle_test
