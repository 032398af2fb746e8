// The pieces around the menu scene: the start-up scene chain into it, the feature popup's five
// notices and its close, the version panel and the offline banner.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "tests/ui/MenuFixture.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/Feature.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// The scenes in the order they loaded.
struct SceneLog {
  // A name is appended on each call, so a scene that loaded twice would stand here twice and break
  // an exact comparison of the list.
  std::vector<std::string> loaded;
  void Loaded(Scene& scene, LoadSceneMode) { loaded.push_back(scene.Name()); }
};

TEST(StartUpScenes, TheFirstSceneLeadsThroughTheIntroToTheMenus) {
  MenuDriver d(Packaged());
  MenuScene::Register();
  SceneLog log;
  VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)> loaded = Bind<&SceneLog::Loaded>(&log);
  int listener = SceneManager::SceneLoaded().Add(loaded);
  SceneManager::LoadScene(MenuScene::kStart);
  // Stops at the first frame that has a menu root. A chain that never gets there ends after 20
  // frames and fails in the expectations below instead of looping for ever.
  for (int frame = 0; frame < 20 && !MenuScene::Root(); ++frame) d.engine().Step();
  // The delegate points at the local log, so the listener has to go before the log does; a scene
  // loaded later would otherwise write to a dead object.
  SceneManager::SceneLoaded().Remove(listener);
  EXPECT_EQ(log.loaded, (std::vector<std::string>{MenuScene::kStart, MenuScene::kIntro, MenuScene::kName}));
  EXPECT_TRUE(MenuScene::Root());
}

// A battle may leave time slowed, another frame rate and the rocket camera off: the menu scene's
// first frame puts the menus' own settings back.
TEST(StartUpScenes, TheMenuSceneStartsAtNormalSpeedThirtyFramesAndTheRocketFollowed) {
  MenuDriver d(Packaged());
  MenuScene::Register();
  // These three values differ from what is expected at the end, so the checks can pass only if
  // something on the way to the menus wrote them anew.
  Config::ToggleFollowRocket = false;
  Time::SetTimeScale(0.25f);
  Application::SetTargetFrameRate(60);
  SceneManager::LoadScene(MenuScene::kStart);
  for (int frame = 0; frame < 20 && !MenuScene::Root(); ++frame) d.engine().Step();
  // The loop ends as soon as the root exists. This further step gives the new scene a whole frame
  // to apply its settings before they are read.
  d.engine().Step();
  ASSERT_TRUE(MenuScene::Root());
  EXPECT_TRUE(Config::ToggleFollowRocket);
  // The fallback passed here is false, so true has to come from the stored setting and not only
  // from the static field checked above.
  EXPECT_TRUE(Config::GetBool("toggle_followrocket", false));
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Two actions that can be told apart: the numbers in ran show which of them were called, how often
// and in what order.
struct Closer {
  std::vector<int> ran;
  void First() { ran.push_back(1); }
  void Second() { ran.push_back(2); }
};

class FeaturePopup : public ::testing::Test {
 protected:
  void SetUp() override { d_.Boot(); }
  Ref<E_LFeature> Open() {
    Ref<E_VMF_UI_Layer> layer = d_.Stack().SocketO->ShowLayer->Call(Str("E_LFeature"));
    return layer.As<E_LFeature>();
  }
  MenuDriver d_{Packaged()};
};

TEST_F(FeaturePopup, EachStatusFillsItsNotice) {
  struct Case {
    int status;
    Str title;
    Str content;
    // The first is the picture component's enabled flag, the second its object's active flag.
    // Status 3 turns off only the first and status 4 only the second, so they are checked apart.
    bool portraitImage, portraitActive;
    // The notice's new size; the template's when none.
    std::optional<Vector2> contentSize;
  };
  // Set before any popup opens, so that the notice for status 0 speaks of the same score as name0
  // below.
  Config::PlayerData->ShoreHoldScore = 0;
  const Str name0 = ConfigDataHelper::GetShoreHoldNameByScore(0);
  std::string unlocked = PopupContent::worldmap_noti_unlock_newmap().ValueOr("");
  // Puts the name in place of the three characters "{0}". The text must contain them: otherwise
  // find gives npos and replace throws.
  unlocked.replace(unlocked.find("{0}"), 3, name0.ValueOr(""));
  // Status 9 stands for a number without a notice: both texts stay empty, the portrait stays on
  // and the content keeps the template's size.
  const std::vector<Case> cases = {
      {0, Str(""), Str(unlocked), true, true, std::nullopt},
      {1, Str(""), PopupContent::worldmap_noti_unlock_Special(), true, true, std::nullopt},
      {2, Str(""), PopupContent::ui_map_comingsoon(), true, true, std::nullopt},
      {3, PopupContent::code_PopupContent_InternetConnection(), PopupContent::code_PopupContent_NetworkError_new(),
       false, true, Vector2(785.3657f, 496.0854f)},
      {4, UITextContent::GetI2(Str("ui_boss_title")), PopupContent::worldmap_noti_unlock_Special(), true, false,
       Vector2(785.366f, 302.8417f)},
      {9, Str(""), Str(""), true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Ref<E_LFeature> layer = Open();
    ASSERT_TRUE(layer && layer->C_LFeature);
    Ref<C_LFeature> popup = layer->C_LFeature;
    // Read before the status is sent, because the message itself may resize the text. Rows without
    // a size of their own are compared with this value.
    const Vector2 templateSize = popup->contentTxt->GetTransform().As<RectTransform>()->SizeDelta();
    popup->SocketO->MessageStatus->Call(c.status);
    EXPECT_EQ(popup->titleTxt->GetText(), c.title);
    EXPECT_EQ(popup->contentTxt->GetText(), c.content);
    EXPECT_EQ(popup->yuriImg->Enabled(), c.portraitImage);
    EXPECT_EQ(popup->yuriImg->GetGameObject()->ActiveSelf(), c.portraitActive);
    EXPECT_EQ(popup->contentTxt->GetTransform().As<RectTransform>()->SizeDelta(), c.contentSize.value_or(templateSize));
    // The layer is hidden and the last layer's name emptied before the next row, which then opens
    // the popup again for its own status.
    d_.Command("HideAllLayer");
    d_.Stack().SetLastLayer(Str(""));
  }
}

TEST_F(FeaturePopup, ClosingRunsTheLastGivenActionAndAsksToBeHidden) {
  // Any value but -1 would do: it makes the reset to -1 on closing visible.
  Config::PlayerData->ShowFeatureId = 3;
  Ref<E_LFeature> layer = Open();
  ASSERT_TRUE(layer);
  Closer closer;
  layer->C_LFeature->SocketO->HideAction->Call(Bind<&Closer::First>(&closer));
  // The second call replaces the first action instead of joining it, so the press is expected to
  // leave {2} in ran and not {1, 2}.
  layer->C_LFeature->SocketO->HideAction->Call(Bind<&Closer::Second>(&closer));
  // The spy has to listen before the button is pressed, or the single HideThis message would go
  // uncounted.
  Spy hidden(Message(SetOf(layer->C_LFeature->SocketO), "HideThis"));
  d_.Advance(0.1f);
  ASSERT_TRUE(d_.Press("CloseButton")) << static_cast<int>(d_.LastRefusal());
  EXPECT_EQ(closer.ran, std::vector<int>{2});
  EXPECT_EQ(Config::PlayerData->ShowFeatureId, -1);
  EXPECT_EQ(hidden.Count(), 1);
}

// The layer sets its canvas when it links, wherever it is opened (the battle opens it by name).
TEST_F(FeaturePopup, ThePiggyBankNoticeHidesIt) {
  for (bool piggy : {false, true}) {
    SCOPED_TRACE(piggy);
    // The flag must be set before the instance is made, since the canvas is decided while the
    // layer links; a later change would not show in this check.
    Config::PlayerData->PiggyBankShopNtf = piggy;
    Ref<GameObject> instance = Templates::Instantiate(LayerTemplates::PathOf("E_LFeature"));
    Ref<E_LFeature> layer = instance->GetComponent<E_LFeature>();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->Canvas->Enabled(), !piggy);
    // The sorting order is checked only for the visible popup; with the notice flag set, just the
    // disabled canvas matters.
    if (!piggy) {
      EXPECT_EQ(layer->Canvas->SortingOrder(), 50);
    }
    GameObject::Destroy(instance);
  }
}

TEST(VersionPanel, ShowsOnlyForANewerVersionCode) {
  MenuDriver d(Packaged());
  Ref<Korvane::ConfigData::Models::VersionData> version = ConfigDataHelper::GetVersionData();
  ASSERT_TRUE(version);
  // The two sides of the limit: a code equal to the application's own shows nothing, one higher
  // shows the panel.
  for (int32_t code : {Config::VCode, Config::VCode + 1}) {
    SCOPED_TRACE(code);
    // Written into the object the config helper returned. The component is handed no version by
    // the test, so this is how it comes to see the code.
    version->AndroidCode = code;
    Ref<GameObject> root = RectTransform::Create("Version");
    Ref<GameObject> panel = RectTransform::Create("UpdatePanel", root->GetTransform());
    // Starts hidden, so a panel found active afterwards was opened by the component.
    panel->SetActive(false);
    Ref<C_VersionHelper> helper = root->AddComponent<C_VersionHelper>();
    helper->updatePnl = panel;
    helper->versionTxt = LayerTemplates::AddText(root, "Version", Str(""));
    // Called by hand once both fields are filled, because it works on the panel and the text;
    // OnComponentDestroy below is its counterpart before the object goes.
    helper->OnComponentCreate();
    bool newer = code > Config::VCode;
    EXPECT_EQ(panel->ActiveSelf(), newer);
    std::string expected = UITextContent::VersionUpdate().ValueOr("");
    expected.replace(expected.find("{0}"), 3, version->Android.ValueOr(""));
    EXPECT_EQ(helper->versionTxt->GetText(), newer ? Str(expected) : Str(""));
    helper->OnComponentDestroy();
    GameObject::Destroy(root);
  }
}

TEST(OfflineBanner, WidensForTextsOverFortyUnits) {
  MenuDriver d(Packaged());
  for (int length : {40, 41}) {
    SCOPED_TRACE(length);
    Ref<GameObject> root = RectTransform::Create("Offline");
    // Kept inactive while the fields are filled, so that the banner comes to life with its text,
    // icon and starting size in place.
    root->SetActive(false);
    Ref<UI_OfflineMode> banner = root->AddComponent<UI_OfflineMode>();
    banner->offlineMode = root->GetTransform().As<RectTransform>();
    banner->offlineMode->SetSizeDelta({200, 60});
    banner->offlineTxt = LayerTemplates::AddText(root, "Text", Str(std::string(length, 'x')));
    banner->iconOffline = RectTransform::Create("Icon", root->GetTransform())->GetTransform().As<RectTransform>();
    root->SetActive(true);
    d.engine().Step();
    // 41 characters widen the banner to 370 by 95, while 40 still leave the 200 by 60 set above.
    EXPECT_EQ(banner->offlineMode->SizeDelta(), length > 40 ? Vector2(370, 95) : Vector2(200, 60));
    GameObject::Destroy(root);
  }
}

}  // namespace
}  // namespace ui_test
