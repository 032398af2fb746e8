// The loading overlay in a main-mode battle: it shows the current map's loading picture; one still
// shown 15 s after it first appeared loads the menu scene, one hidden before then loads nothing;
// the hub shows it on the end screen's request, the battle client's rejoin condition holds while
// it shows, and the player's death hides it.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UIManager.h"
#include "battle/result/UIEndGame.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "services/download/AssetsManager.h"

namespace battle_test {
namespace {

class LoadingOverlayTest : public ModeFixture {
 protected:
  void StartWithOverlay() {
    if (!SceneManager::IsRegistered("scene_Feature")) SceneManager::Register("scene_Feature", [](Scene&) {});
    StartModeBattle();
    // The battle screen comes up a second after the spawn and takes the overlay down as it does.
    RunSeconds(1.2f);
    overlay = EngineObject::FindObjectOfType<UILoading>(true);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
  }
  std::string ActiveScene() { return SceneManager::GetActiveScene().Name(); }
  Ref<UILoading> overlay;
};

TEST_F(LoadingOverlayTest, AnOverlayStillUpAfterFifteenSecondsGoesBackToTheMenu) {
  StartWithOverlay();
  overlay->Enable();
  RunSeconds(UILoading::kFallbackSeconds - 0.1f);
  EXPECT_EQ(ActiveScene(), "scene_ShoreHold1");
  RunSeconds(0.3f);
  EXPECT_EQ(ActiveScene(), "scene_Feature");
}

TEST_F(LoadingOverlayTest, HidingTheOverlayStopsTheWait) {
  StartWithOverlay();
  overlay->Enable();
  RunSeconds(5);
  overlay->Disable();
  RunSeconds(UILoading::kFallbackSeconds);
  EXPECT_EQ(ActiveScene(), "scene_ShoreHold1");
}

TEST_F(LoadingOverlayTest, ItShowsThePictureOfTheCurrentMap) {
  // The asset manager lives across scenes, as the game's does.
  Ref<GameObject> holder = GameObject::Create("Assets");
  Ref<AssetsManager> assets = holder->AddComponent<AssetsManager>();
  EngineObject::DontDestroyOnLoad(holder);
  const int32_t map = player->CurrentShoreHoldScore;
  for (int32_t i = 0; i <= map + 1; ++i)
    assets->LoadingSources.push_back(
        std::make_shared<Sprite>("loading" + std::to_string(i), nullptr, Rect(0, 0, 16, 9)));
  StartWithOverlay();
  overlay->Enable();
  ASSERT_TRUE(overlay->centerImage->sprite);
  EXPECT_EQ(overlay->centerImage->sprite->name, "loading" + std::to_string(map));
  EngineObject::Destroy(holder);
}

TEST_F(LoadingOverlayTest, AMapWithoutAPictureKeepsTheOverlaysOwn) {
  Ref<GameObject> holder = GameObject::Create("Assets");
  holder->AddComponent<AssetsManager>();
  EngineObject::DontDestroyOnLoad(holder);
  StartWithOverlay();
  overlay->Enable();
  EXPECT_FALSE(overlay->centerImage->sprite);
  EngineObject::Destroy(holder);
}

TEST_F(LoadingOverlayTest, TheHubShowsItOnTheEndScreensRequestAndTheDeathHidesIt) {
  StartWithOverlay();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  ASSERT_TRUE(client && ui->uiEndGame);
  EXPECT_FALSE(client->ConditionRejoinRoom.IsCan());
  ui->uiEndGame->SocketO_EnableLoadingMap.Publish();
  EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(client->ConditionRejoinRoom.IsCan()) << "a rejoin goes on while the map loads";
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  InfoExtensions::TakeDamage(LiveBots()[0]->Id(), 10000, InfoExtensions::DamageSlot::Body, {});
  ASSERT_TRUE(RunUntil([&] { return ui->LocalPlayerIsDead(); }, 2));
  EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(client->ConditionRejoinRoom.IsCan());
  RunSeconds(UILoading::kFallbackSeconds);
  EXPECT_EQ(ActiveScene(), "scene_ShoreHold1") << "the hidden overlay's wait stopped";
}

}  // namespace
}  // namespace battle_test
