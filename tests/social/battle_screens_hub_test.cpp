// The battle's screens and the realtime hub: the app's hub client, installed as it is online and
// connected to the loopback test hub, while a battle's scene holds the main mode's game-over
// screen, the end-of-battle screen and the battle screen's hub (no menus). What the hub says while
// a screen is up opens that screen's dialog or layer, and the screen answers the client's question
// for the downloaded files; once the screen is down nothing opens and the question is let go. The
// HUD's dialog of another device's sign-in comes over the end screen when the battle is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "battle/hud/UIControlScreen.h"
#include "battle/hud/UIManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/result/UIEndGame.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "engine/io/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "services/download/C_DownloadAssetBundle.h"
#include "services/download/C_UserInfo.h"
#include "social/hub/SignalRManager.h"
#include "social/screens/chat/SocialScreens.h"
#include "tests/social/HubClientSetup.h"
#include "tests/social/TestHub.h"
#include "tests/ui/MenuFixture.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/texts/PopupContent.h"

namespace social_test {
namespace {

using VelmorFW::EventDriven::Bind;
constexpr const char* kScene = "scene_BattleHub_t";
constexpr const char* kAccount = "acc-me";

enum class Panel { GameOver, EndGame, Hud };
enum class Says { PopupOk, Loading, Download, SignedInElsewhere };

// What the hub sends for each notice, and what it opens on the screen.
struct Case {
  Panel screen;
  Says says;
};
constexpr Case kCases[] = {
    {Panel::GameOver, Says::PopupOk},      {Panel::GameOver, Says::Loading}, {Panel::GameOver, Says::Download},
    {Panel::EndGame, Says::PopupOk},       {Panel::EndGame, Says::Loading},  {Panel::EndGame, Says::Download},
    {Panel::Hud, Says::SignedInElsewhere},
};

const char* Name(Panel s) {
  return s == Panel::GameOver ? "game-over screen" : s == Panel::EndGame ? "end-of-battle screen" : "battle HUD";
}
const char* Name(Says s) {
  return s == Says::PopupOk    ? "OK dialog"
         : s == Says::Loading  ? "loading"
         : s == Says::Download ? "download"
                               : "sign-out";
}

// Counts the client's notices, so the test knows when the hub's call has been handled.
struct Heard {
  int ok = 0, loading = 0, download = 0, elsewhere = 0;
  void Ok(Str) { ++ok; }
  void Loading() { ++loading; }
  void Download(Str, SignalRHub::Action) { ++download; }
  void Elsewhere(Str, SignalRHub::Action, SignalRHub::Action) { ++elsewhere; }
  int Of(Says s) const {
    return s == Says::PopupOk ? ok : s == Says::Loading ? loading : s == Says::Download ? download : elsewhere;
  }
};

class BattleScreensHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game server is out of reach (the end screens' calls go to the device's database); the
    // hub is not.
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    SignalRManager::Setup s;
    s.chatAddress = [this] { return server.Address(); };
    s.accountId = [] { return std::string(kAccount); };
    s.accountName = [] { return std::string("Me"); };
    ShareScreenTestSettings(s, m, posted);
    s.messageLimit = [] { return 5; };
    // Signed in with a social identity, so another device's sign-in signs this one out.
    s.linkedToSocial = [] { return true; };
    s.deviceId = [] { return std::string("this-device"); };
    s.activeScene = [] { return std::string(kScene); };
    hub = std::make_shared<SignalRManager>(s);
    SignalRHub::Install(hub);
    SignInNotices::Install(hub);
    hub->ShowPopupOk.AddListener(Bind<&Heard::Ok>(heard));
    hub->ShowLoading.AddListener(Bind<&Heard::Loading>(heard));
    hub->ShowDownloadAssetBundle.AddListener(Bind<&Heard::Download>(heard));
    hub->ShowPopupOkWithAction.AddListener(Bind<&Heard::Elsewhere>(heard));
    d.Boot();
    hub->Connect();
    ASSERT_TRUE(Until([&] { return hub->SignalRConnected() && server.Invocations(kAccount).size() >= 2; }));
    // The battle's scene replaces the menus: their router lets go of the hub.
    if (!SceneManager::IsRegistered(kScene)) SceneManager::Register(kScene, &BuildScene);
    SceneManager::LoadScene(kScene);
    d.Advance(3.0f / 60);
    gameOver = EngineObject::FindObjectOfType<UIGameOverShoreHold>(true);
    endGame = EngineObject::FindObjectOfType<UIEndGame>(true);
    ASSERT_TRUE(gameOver && endGame && !hub->GetFileInfos.Registered());
  }
  void TearDown() override {
    hud = nullptr;
    gameOver = nullptr;
    endGame = nullptr;
    SignInNotices::Install(nullptr);
    SignalRHub::Install(nullptr);
    hub.reset();
  }

  // The battle screen's user info, its two end screens (down), its controls and no hub yet.
  static void BuildScene(Scene&) {
    Ref<GameObject> screen = GameObject::Create("BattleScreen");
    Ref<GameObject> userInfo = GameObject::Create("E_UserInfo", screen->GetTransform());
    Ref<C_UserInfo> info = userInfo->AddComponent<C_UserInfo>();
    Ref<E_UserInfo> entity = userInfo->AddComponent<E_UserInfo>();
    entity->Components = NewArray<Ref<VMF_UIComponent>>({info});
    Ref<GameObject> over = UIGameOverShoreHold::CreatePanel();
    over->GetTransform()->SetParent(screen->GetTransform(), false);
    over->GetComponent<UIGameOverShoreHold>()->E_UserInfo = entity;
    Ref<GameObject> end = UIEndGame::CreatePanel();
    end->GetTransform()->SetParent(screen->GetTransform(), false);
    end->GetComponent<UIEndGame>()->E_UserInfo = entity;
    // The controls' canvas, which the HUD's dialogs open on, and the screen's touches.
    UIControlScreen::Build(screen->GetTransform());
    GameObject::Create("EventSystem", screen->GetTransform())->AddComponent<EventSystem>();
  }

  // Frames and hub work until `done`; bounded on the wall clock.
  bool Until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::vector<std::function<void()>> batch;
      {
        std::lock_guard lock(m);
        batch.swap(posted);
      }
      for (auto& fn : batch) fn();
      hub->Tick();
      d.Advance(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void Up(Panel s) {
    if (s == Panel::GameOver) gameOver->GetGameObject()->SetActive(true);
    if (s == Panel::EndGame) endGame->GetGameObject()->SetActive(true);
    if (s == Panel::Hud) {
      hud = GameObject::Create("BattleHub")->AddComponent<UIManager>();
      hud->HandleUITime();
      // The battle is over: the end screen is up under the HUD's dialogs.
      endGame->GetGameObject()->SetActive(true);
    }
    d.Advance(1.0f / 60);
  }
  void Down(Panel s) {
    if (s == Panel::GameOver) gameOver->GetGameObject()->SetActive(false);
    if (s == Panel::EndGame) endGame->GetGameObject()->SetActive(false);
    if (s == Panel::Hud) {
      endGame->GetGameObject()->SetActive(false);
      hud->HidePopupOk();
      EngineObject::Destroy(hud->GetGameObject());
      hud = nullptr;
    }
    d.Advance(1.0f / 60);
  }

  // The dialogs and layers of that kind open in the scene.
  static int Open(Says s) {
    int n = 0;
    const auto count = [&n](const auto& all) {
      for (const auto& c : all) n += c && c->GetGameObject()->ActiveInHierarchy() ? 1 : 0;
    };
    if (s == Says::PopupOk || s == Says::SignedInElsewhere) count(EngineObject::FindObjectsOfType<C_LPopupOk>());
    if (s == Says::Loading) count(EngineObject::FindObjectsOfType<C_LLoading>());
    if (s == Says::Download) count(EngineObject::FindObjectsOfType<C_DownloadAssetBundle>());
    return n;
  }
  // Every dialog and layer the hub's notices open, gone (the HUD's own closes its way: the battle
  // resumes).
  void CloseAll() {
    if (hud) hud->HidePopupOk();
    for (const auto& c : EngineObject::FindObjectsOfType<C_LPopupOk>(true)) EngineObject::Destroy(c->GetGameObject());
    for (const auto& c : EngineObject::FindObjectsOfType<C_LLoading>(true)) EngineObject::Destroy(c->GetGameObject());
    for (const auto& c : EngineObject::FindObjectsOfType<C_DownloadAssetBundle>(true))
      EngineObject::Destroy(c->GetGameObject());
    d.Advance(1.0f / 60);
  }

  // The hub says it; how many dialogs or layers of its kind it opened.
  int Opened(Says s) {
    const int before = Open(s);
    const int heardBefore = heard->Of(s);
    switch (s) {
      case Says::PopupOk:  // the host of the player's lobby removed them
        server.Push(kAccount, "ReceivePrivateMessage", "[4]");
        break;
      case Says::Loading:  // no match was found
        server.Push(kAccount, "FindMatch", "[false]");
        break;
      case Says::Download:  // the lobby's map is a package the device lacks
        server.Push(kAccount, "RefreshRoom", R"([["acc-me","acc-b"],false,"ShoreHold","maps_harbor.pack"])");
        break;
      case Says::SignedInElsewhere:  // the account signed in on another device
        server.Push(kAccount, "ReceivePrivateMessage", R"([12,"acc-me","other-device"])");
        break;
    }
    EXPECT_TRUE(Until([&] { return heard->Of(s) > heardBefore; })) << "the client heard the hub";
    d.Advance(2.0f / 60);
    return Open(s) - before;
  }

  TestHub server;
  // Before the menus: the screens and the menu scene a sign-out loads hold the client until their
  // engine goes, and the client's connection posts as it closes.
  std::mutex m;
  std::vector<std::function<void()>> posted;
  MenuDriver d{ui_test::Packaged()};
  std::shared_ptr<SignalRManager> hub;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  Ref<UIGameOverShoreHold> gameOver;
  Ref<UIEndGame> endGame;
  Ref<UIManager> hud;
};

TEST_F(BattleScreensHubTest, WhatTheHubSaysOpensOnTheScreenThatIsUpAndNothingOnceItIsDown) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(Name(c.screen)) + ", " + Name(c.says));
    EXPECT_EQ(Opened(c.says), 0) << "before the screen is up";
    Up(c.screen);
    if (c.says == Says::SignedInElsewhere) {
      // Heard before the screen was up, the sign-in is owed until its OK: it shows as the screen
      // comes up, and told again it is the dialog already open.
      EXPECT_EQ(Open(c.says), 1) << "the sign-in heard before the screen was up";
      EXPECT_EQ(Opened(c.says), 0) << "while the screen is up";
    } else {
      EXPECT_EQ(Opened(c.says), 1) << "while the screen is up";
    }
    if (c.screen != Panel::Hud) {
      // The screen's user info answers for the downloaded files.
      EXPECT_TRUE(hub->GetFileInfos.Registered());
    }
    if (c.screen == Panel::Hud) {
      EXPECT_TRUE(hud->PopupOkOpen());
      EXPECT_EQ(hud->PopupOkText(), Str(PopupContent::login_warning()));
      Ref<Canvas> dialog = hud->E_LPopupOk ? hud->E_LPopupOk->GetGameObject()->GetComponent<Canvas>() : nullptr;
      ASSERT_TRUE(dialog);
      EXPECT_GT(dialog->EffectiveSortingOrder(),
                endGame->GetGameObject()->GetComponent<Canvas>()->EffectiveSortingOrder())
          << "the dialog is over the end screen";
    }
    CloseAll();
    Down(c.screen);
    EXPECT_EQ(Opened(c.says), 0) << "after the screen is down";
    EXPECT_FALSE(hub->GetFileInfos.Registered());
    CloseAll();
  }
}

// Another device's sign-in that comes while the HUD's dialog shows another message is answered by
// that dialog: its OK runs the other message's action and signs this device out.
TEST_F(BattleScreensHubTest, AnotherDevicesSignInSignsOutThroughTheDialogAlreadyOpen) {
  struct Retry {
    int asked = 0;
    void Again() { ++asked; }
  };
  Config::SetAccountID(Str(kAccount));
  Config::SetLinkedGG(1);
  Up(Panel::Hud);
  auto retry = std::make_shared<Retry>();
  hud->ShowPopupOkWithAction(Str("The result was not sent"), Bind<&Retry::Again>(retry));
  EXPECT_EQ(Opened(Says::SignedInElsewhere), 0) << "the dialog already open takes the notice";
  EXPECT_EQ(hud->PopupOkText(), Str(PopupContent::login_warning()));
  hud->PressPopupOk();
  EXPECT_EQ(retry->asked, 1);
  EXPECT_EQ(Config::GetAccountID(), Str("")) << "signed out";
  EXPECT_EQ(Config::GetLinkedGG(), 0);
}

// The object a touch at the middle of `target` reaches first.
Ref<GameObject> TouchedAt(const GameObject& target) {
  PointerEventData at;
  at.position = UiDriver::CentreOf(target);
  std::vector<RaycastResult> hits;
  EventSystem::Current()->RaycastAll(at, hits);
  return hits.empty() ? Ref<GameObject>() : hits.front().gameObject;
}

bool Within(const Ref<GameObject>& g, const Ref<GameObject>& root) {
  for (Ref<Transform> t = g ? g->GetTransform() : Ref<Transform>(); t; t = t->Parent())
    if (t == root->GetTransform()) return true;
  return false;
}

// Another device's sign-in over the end screen, which shows a dialog of its own ("the player is
// offline"): the sign-in dialog stands in front of that one, and nothing behind it takes a touch
// (one on the end screen's main-menu button beside the dialog's box leaves nothing and signs
// nobody out); a touch on its OK signs this device out.
TEST_F(BattleScreensHubTest, TheSignInDialogIsInFrontOfTheEndScreenAndItsDialogsAndTakesEveryTouch) {
  Config::SetAccountID(Str(kAccount));
  Config::SetLinkedGG(1);
  Up(Panel::Hud);
  Ref<GameObject> menu = endGame->mainmenuButton->GetGameObject();
  menu->SetActive(true);
  endGame->AllBtn->SetAlpha(1);
  d.Advance(1.0f / 60);
  ASSERT_TRUE(Within(TouchedAt(*menu), menu)) << "the end screen's button takes a touch while nothing covers it";
  EXPECT_EQ(Opened(Says::PopupOk), 1) << "the end screen's own dialog";
  ASSERT_EQ(Opened(Says::SignedInElsewhere), 1);
  ASSERT_TRUE(hud->E_LPopupOk);
  const Ref<GameObject> signIn = hud->E_LPopupOk->GetGameObject();
  for (const Ref<C_LPopupOk>& other : EngineObject::FindObjectsOfType<C_LPopupOk>()) {
    if (other->GetGameObject() == signIn) continue;
    EXPECT_GT(signIn->GetComponent<Canvas>()->EffectiveSortingOrder(),
              other->GetGameObject()->GetComponent<Canvas>()->EffectiveSortingOrder())
        << "the sign-in dialog stands in front of the end screen's";
  }
  EXPECT_TRUE(Within(TouchedAt(*menu), signIn)) << "a touch beside the dialog's box lands on the dialog";
  const Vector2 beside = UiDriver::CentreOf(*menu);
  UiDriver touch;
  touch.PointerDown(beside);
  touch.PointerUp(beside);
  d.Advance(5.0f / 60);
  EXPECT_TRUE(hud->PopupOkOpen());
  EXPECT_EQ(Config::GetLinkedGG(), 1) << "still signed in";
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), kScene);
  const Ref<GameObject> ok = hud->E_LPopupOk->C_LPopupOk->btn_Ok->GetGameObject();
  ASSERT_TRUE(Within(TouchedAt(*ok), ok));
  touch.PointerDown(UiDriver::CentreOf(*ok));
  touch.PointerUp(UiDriver::CentreOf(*ok));
  EXPECT_EQ(Config::GetLinkedGG(), 0) << "signed out";
}

// Another device's sign-in heard as the end screen gives way to the menus: the HUD's dialog goes
// with the battle's scene unanswered, and the menus, once up, show it over their first screen,
// where its OK signs this device out.
TEST_F(BattleScreensHubTest, ASignInDialogTheLeavingSceneTookIsShownByTheMenus) {
  Config::SetAccountID(Str(kAccount));
  Config::SetLinkedGG(1);
  Up(Panel::Hud);
  ASSERT_EQ(Opened(Says::SignedInElsewhere), 1);
  hud = nullptr;
  // The menus as the program has them, the hub's dialogs reaching their router.
  SocialScreens::Register();
  SceneManager::LoadScene(MenuScene::kName);
  d.Settle();
  // Over the main menu (the new account's menu tutorial opens above both).
  const std::vector<std::string> stack = d.StackNames();
  const auto menu = std::find(stack.begin(), stack.end(), "E_LMainMenu");
  const auto dialog = std::find(stack.begin(), stack.end(), "E_LPopupOk");
  ASSERT_TRUE(menu != stack.end() && dialog != stack.end() && menu < dialog) << d.Dump();
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content"), Str(PopupContent::login_warning()));
  EXPECT_EQ(Config::GetLinkedGG(), 1) << "not signed out before the OK";
  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok")) << d.Dump();
  d.Advance(2.0f / 60);
  EXPECT_EQ(Config::GetLinkedGG(), 0) << "signed out";
  EXPECT_EQ(Config::GetAccountID(), Str(""));
  EXPECT_TRUE(hub->SignedOutElsewhere());
}

}  // namespace
}  // namespace social_test
