// The battle command's battle (the headless battle the run plays and then ends on) with the app's
// realtime hub client connected to the loopback test hub, on the battle tests' fixture map and the
// real engine loop at its fixed frame. The hub's calls reach the client through the main loop's
// queue, as they do in the program.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "battle/hud/UIManager.h"
#include "battle/result/PlayerStats.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/HeadlessBattle.h"
#include "config/helper/Config.h"
#include "engine/core/Scene.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "social/hub/SignalRManager.h"
#include "tests/battle/ModeFixture.h"
#include "tests/social/TestHub.h"
#include "ui/texts/PopupContent.h"

namespace social_test {
namespace battle_command {
namespace {

constexpr const char* kAccount = "acc-me";
constexpr const char* kMap = "scene_ShoreHold1";

// Another device's sign-in told by the hub once the battle's result is taken, in the frame after
// which the battle's loop ends: the client has the call in the main loop's queue (this waits
// until it has) and no frame of the loop has handled it yet.
class SignInAtTheLastFrame : public Component {
 public:
  static inline TestHub* hub = nullptr;
  static inline std::shared_ptr<SignalRManager> client;
  static inline bool told = false;

 protected:
  void LateUpdate() override {
    const Ref<UIManager> ui = UIManager::Instance();
    const Ref<PlayerStats> stats = Config::PlayerStats;
    if (told || !ui || !ui->endGameShown || !stats || !stats->sendSuccess) return;
    told = true;
    hub->Push(kAccount, "ReceivePrivateMessage", R"([12,"acc-me","other-device"])");
    hub->WaitFor([] { return client->HeardUnhandled(); });
  }
};

struct AddOnLoad {
  void Loaded(Scene& scene, LoadSceneMode) {
    if (scene.Name() == kMap) GameObject::Create("SignInAtTheLastFrame")->AddComponent<SignInAtTheLastFrame>();
  }
};

class BattleCommandHubTest : public battle_test::ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    UsePackagedCatalogue();
    BattleScene::Register();
    MapScenes::Register(kMap, battle_test::FixtureSidecar());
    config->BattleConfig->MapConfigs = NewList<Ref<battle_test::BM::MapConfig>>();
    for (const Ref<battle_test::BM::MapConfig>& r : battle_test::FixtureMapRecords())
      config->BattleConfig->MapConfigs->push_back(r);
    CarryMachineGun();
    HoldAccount(1, 0, 1000);
    // The menus' scene that a sign-out loads: here an empty one.
    SceneManager::Register("scene_Feature", [](Scene&) {});
    // As the program has it online: calls run in the main loop's frames. Signed in with a social
    // identity, so another device's sign-in signs this one out.
    SignalRManager::Setup s = SignalRManager::Setup::Defaults();
    s.chatAddress = [this] { return server.Address(); };
    s.accountId = [] { return std::string(kAccount); };
    s.accountName = [] { return std::string("Me"); };
    s.region = [] { return std::string("VN"); };
    s.linkedToSocial = [] { return true; };
    s.deviceId = [] { return std::string("this-device"); };
    s.now = [start = std::chrono::steady_clock::now()] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    client = std::make_shared<SignalRManager>(s);
    SignalRHub::Install(client);
    SignInNotices::Install(client);
    client->Connect();
    ASSERT_TRUE(server.WaitFor([&] { return client->SignalRConnected(); }));
    SignInAtTheLastFrame::hub = &server;
    SignInAtTheLastFrame::client = client;
    SignInAtTheLastFrame::told = false;
    listener = SceneManager::SceneLoaded().Add(VelmorFW::EventDriven::Delegate<void(Scene&, LoadSceneMode)>(
        VelmorFW::EventDriven::Bind<&AddOnLoad::Loaded>(&hook)));
  }
  void TearDown() override {
    SceneManager::SceneLoaded().Remove(listener);
    SignInAtTheLastFrame::hub = nullptr;
    SignInAtTheLastFrame::client = nullptr;
    SignInNotices::Install(nullptr);
    SignalRHub::Install(nullptr);
    client.reset();
    ModeFixture::TearDown();
  }

  TestHub server;
  std::shared_ptr<SignalRManager> client;
  AddOnLoad hook;
  int listener = 0;
};

// The sign-in told as the battle's loop ends is handled before the run ends: its dialog shows over
// the end screen and is answered, and its OK signs this device out, while the battle keeps the
// result the server took.
TEST_F(BattleCommandHubTest, ASignInToldAfterTheBattlesLastFrameIsShownAndAnswered) {
  Config::SetAccountID(Str(kAccount));
  Config::SetLinkedGG(1);
  HeadlessBattle::Options options;
  options.map = kMap;
  options.seed = 7;
  std::ostringstream out;
  const HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  ASSERT_TRUE(SignInAtTheLastFrame::told) << out.str();
  EXPECT_TRUE(outcome.won && outcome.sent) << out.str();
  EXPECT_NE(out.str().find("dialog: " + PopupContent::login_warning().ValueOr("")), std::string::npos) << out.str();
  EXPECT_TRUE(outcome.signedOut) << out.str();
  EXPECT_TRUE(outcome.left) << out.str();
  EXPECT_TRUE(client->SignedOutElsewhere());
  EXPECT_EQ(Config::GetLinkedGG(), 0);
  EXPECT_FALSE(client->HeardUnhandled());
}

// The sign-in heard and handled before the battle's screen is up (the start-up has let go of its
// screens, and nothing listens for the client's dialogs): it stays owed, shows over the battle as
// its screen comes up and is answered there, and its OK stops the battle by a sign-out.
TEST_F(BattleCommandHubTest, ASignInHandledBeforeTheBattleScreenIsUpShowsOverTheBattle) {
  Config::SetAccountID(Str(kAccount));
  Config::SetLinkedGG(1);
  SignInAtTheLastFrame::told = true;  // no second notice at the end
  // The start-up's scene and its main-loop queue, its screens gone.
  GameObject::Create("TimeManager")->AddComponent<TimeManager>();
  server.Push(kAccount, "ReceivePrivateMessage", R"([12,"acc-me","other-device"])");
  ASSERT_TRUE(server.WaitFor([&] { return client->HeardUnhandled(); }));
  for (int frame = 0; frame < 10 && client->HeardUnhandled(); ++frame) engine.Step();
  ASSERT_FALSE(client->HeardUnhandled());
  ASSERT_FALSE(client->SignedOutElsewhere());
  HeadlessBattle::Options options;
  options.map = kMap;
  options.seed = 7;
  std::ostringstream out;
  const HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  EXPECT_NE(out.str().find("dialog: " + PopupContent::login_warning().ValueOr("")), std::string::npos) << out.str();
  EXPECT_TRUE(outcome.signedOut) << out.str();
  EXPECT_EQ(outcome.error,
            "the battle was stopped before its end by a sign-out: another device signed in to the account")
      << out.str();
  EXPECT_TRUE(client->SignedOutElsewhere());
}

}  // namespace
}  // namespace battle_command
}  // namespace social_test
