// The loading overlay in a main-mode battle: one still shown 15 s after it first appeared loads
// the menu scene; one hidden before then loads nothing.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/hud/UILoading.h"
#include "engine/core/Scene.h"

namespace battle_test {
namespace {

class LoadingOverlayTest : public ModeFixture {
 protected:
  void StartWithOverlay() {
    if (!SceneManager::IsRegistered("scene_Feature")) SceneManager::Register("scene_Feature", [](Scene&) {});
    StartModeBattle();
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

}  // namespace
}  // namespace battle_test
