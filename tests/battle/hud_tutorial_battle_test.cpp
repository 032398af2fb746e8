// The battle tutorial in a battle of the tutorial mode on the fixture map: it exists only in
// that mode, logs its steps to a loopback server, stages the aim-and-fire lesson on the real
// controls, prompts for the repair kit, watches the boats and offers the skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/hud/GuideMask.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/UIShoreHold.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "engine/io/Input.h"
#include "engine/net/Gzip.h"
#include "framework/TimeManager.h"
#include "services/ApiRows.h"
#include "tests/services/LoopbackServer.h"
#include "ui/screens/PopupConfirm.h"

namespace battle_test {
namespace {

using ModeType = Korvane::ConfigData::Enums::ModeType;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

class TutorialBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    CarryMachineGun();
    auto tutorial = New<BM::TutorialConfig>();
    tutorial->FightLevelConfig = Level();
    tutorial->TimeUnlockInfatrySupporter = 30;
    tutorial->TimeUnlockNalpalm = 60;
    config->BattleConfig->TutorialConfig = tutorial;
    player->ModeType = ModeType::Tutorial;
  }
  void TearDown() override {
    InputScript::Reset();
    ModeFixture::TearDown();
  }

  // Starts the battle and waits for the tutorial's first lesson to begin.
  void StartTutorialBattle() {
    StartModeBattle();
    tutorial = EngineObject::FindObjectOfType<UITutorial>(true);
    ASSERT_TRUE(tutorial);
    ASSERT_TRUE(RunUntil([&] { return tutorial->firstBotSpawn; }, 30));
  }
  bool HintShown(int index) const { return tutorial->tutObjs[static_cast<size_t>(index)]->ActiveSelf(); }
  bool TaskDone(int index) const { return tutorial->DoneTUT[static_cast<size_t>(index)]->ActiveSelf(); }

  Ref<UITutorial> tutorial;
};

TEST_F(TutorialBattleTest, TheAimLessonPausesUntilThePlayerAimsThenWaitsForFire) {
  StartTutorialBattle();
  // The lesson waits 1.5 s, then pauses on the aim hint with the mask up.
  ASSERT_TRUE(RunUntil([&] { return HintShown(1); }, 3));
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(tutorial->GuideMask->IsShown());
  EXPECT_FALSE(tutorial->touchObj && tutorial->touchObj->ActiveSelf());
  // Paused, the lesson waits for the aim however long it takes.
  engine.RunFrames(120);
  EXPECT_TRUE(HintShown(1));
  EXPECT_EQ(Time::TimeScale(), 0);

  Ref<UIControl> controls = EngineObject::FindObjectOfType<UIControl>(true);
  ASSERT_TRUE(controls);
  controls->SetAimClicked(true);
  engine.RunFrames(2);
  EXPECT_TRUE(tutorial->currentAim);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_TRUE(TaskDone(0));
  EXPECT_TRUE(HintShown(2));
  EXPECT_FALSE(HintShown(1));

  // Holding "Fire" ends the lesson; the shots reach the fire check through the player's gun.
  InputScript::SetButton("Fire", true);
  ASSERT_TRUE(RunUntil([&] { return tutorial->IsTutOff(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return tutorial->countfireclick > 0; }, 5));
  EXPECT_EQ(tutorial->countfireclick, 1) << "the first counted shot ends the count";
  EXPECT_TRUE(TaskDone(1));
  EXPECT_FALSE(tutorial->anim->ActiveSelf());
}

TEST_F(TutorialBattleTest, LowHealthPromptsForTheRepairKitOnceAtATime) {
  StartTutorialBattle();
  tutorial->SocketO_DefaultHealth.Call(1000);
  // 30 % is inside the bound; 30.1 % is not.
  tutorial->SocketO_UpdateHealth.Call(301);
  engine.RunFrames(2);
  EXPECT_FALSE(tutorial->isHandleUseRepairKit);
  tutorial->SocketO_UpdateHealth.Call(300);
  engine.RunFrames(2);
  ASSERT_TRUE(tutorial->isHandleUseRepairKit);
  EXPECT_TRUE(HintShown(4));
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(tutorial->GuideMask->Hole(), tutorial->repairKitRectTransform);
  EXPECT_EQ(tutorial->currentHealth, 300);

  // A report while the prompt runs starts none: using the kit once ends it.
  tutorial->SocketO_UpdateHealth.Call(100);
  engine.RunFrames(2);
  Ref<UIShoreHold> supporters = EngineObject::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(supporters);
  supporters->SocketO_UseRepairKit.Publish();
  engine.RunFrames(2);
  EXPECT_FALSE(tutorial->isHandleUseRepairKit);
  EXPECT_TRUE(tutorial->IsTutOff());
  EXPECT_EQ(Time::TimeScale(), 1);

  // A low report after the prompt has ended starts another.
  tutorial->SocketO_UpdateHealth.Call(200);
  engine.RunFrames(2);
  EXPECT_TRUE(tutorial->isHandleUseRepairKit);
}

TEST_F(TutorialBattleTest, AWonBattleTicksTheLastTasksAndStartsNoNewPrompt) {
  StartTutorialBattle();
  tutorial->SocketO_DefaultHealth.Call(1000);
  tutorial->SocketO_MissionResult.Call(1);
  EXPECT_TRUE(tutorial->IsShowGameOver);
  EXPECT_TRUE(TaskDone(3));
  EXPECT_TRUE(TaskDone(4));
  EXPECT_FLOAT_EQ(tutorial->LineFill[3]->FillAmount(), 1);
  tutorial->SocketO_UpdateHealth.Call(100);
  engine.RunFrames(2);
  EXPECT_FALSE(tutorial->isHandleUseRepairKit);
  // The checklist goes two seconds later, with every hint.
  RunSeconds(1.9f);
  EXPECT_TRUE(tutorial->UInumberTUT->ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(tutorial->UInumberTUT->ActiveSelf());
  EXPECT_TRUE(tutorial->IsTutOff());
}

TEST_F(TutorialBattleTest, ABoatsDeathShowsItsHintForFiveSeconds) {
  StartTutorialBattle();
  std::vector<Ref<BotNetwork>> boats = LiveBots();
  ASSERT_FALSE(boats.empty());
  ASSERT_EQ(tutorial->ListBoard.size(), boats.size());
  // Let the aim lesson pass so that the boat's hint stands alone.
  ASSERT_TRUE(RunUntil([&] { return HintShown(1); }, 3));
  EngineObject::FindObjectOfType<UIControl>(true)->SetAimClicked(true);
  InputScript::SetButton("Fire", true);
  ASSERT_TRUE(RunUntil([&] { return tutorial->IsTutOff(); }, 3));
  InputScript::SetButton("Fire", false);

  boats.front()->BotTakeDamage(true, 1, 100000, false);
  engine.RunFrames(2);
  EXPECT_TRUE(HintShown(3));
  EXPECT_TRUE(tutorial->ListBoard.empty());
  RunSeconds(4.8f);
  EXPECT_TRUE(HintShown(3));
  RunSeconds(0.4f);
  EXPECT_FALSE(HintShown(3));
}

TEST_F(TutorialBattleTest, TheSkipAsksFirstThenLeavesForTheMenuWithStep100) {
  // The app's time manager runs the way to the menu; the device holds the account.
  HoldAccount(1, 0, 100);
  C_LocalDatabaseManager::GetAccountResponseData = C_DataManager::GetAccountResponseData->Data;
  if (!SceneManager::IsRegistered("scene_Feature")) SceneManager::Register("scene_Feature", [](Scene&) {});
  StartTutorialBattle();
  Ref<GameObject> times = GameObject::Create("TimeManager");
  times->AddComponent<TimeManager>();
  GameObject::DontDestroyOnLoad(times);
  tutorial->skipButton->onClick.Invoke();
  Ref<GameObject> dialog = tutorial->PopupConfirm();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->GetTransform()->Parent(), tutorial->GetTransform());
  EXPECT_EQ(Time::TimeScale(), 0);
  Ref<C_LPopupConfirm> popup = dialog->GetComponent<C_LPopupConfirm>();
  ASSERT_TRUE(popup);
  // Hidden unanswered: the battle goes on and the next skip makes a new dialog.
  popup->SocketO->HideThis->Publish();
  engine.RunFrames(2);
  EXPECT_FALSE(tutorial->PopupConfirm());
  EXPECT_EQ(Time::TimeScale(), 1);

  tutorial->SkipAction();
  EXPECT_EQ(Time::TimeScale(), 1);
  engine.RunFrames(4);
  // Offline the device answers the skip; the account leaves the tutorial mode.
  EXPECT_EQ(player->ModeType, ModeType::ShoreHold);
  EXPECT_EQ(player->CurrentWeaponIndex, 0);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "scene_Feature");
  // The device's answer queued the call for the server, with 100 + the step.
  int32_t step = -1;
  for (const auto& call : C_LocalDatabaseManager::CallQueue())
    if (call && call->apiName == Str(api_detail::kSkipTutorial.ReplayPath()))
      if (auto request = call->reqData.As<Ref<RQ::SkipTutorialRequestData>>()) step = request->Step;
  EXPECT_EQ(step, 100);
}

// The step log against a loopback server: the panel in the tutorial mode logs step 0 with the
// account and the device; in any other mode it removes itself and logs nothing.
class TutorialLogTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    saved_ = Config::PlayerData;
    Config::PlayerData = New<ExtendedPlayerData>();
    Config::DeviceID = "device-7";
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetAccessToken("");
    server_.On("/api/token/get", [](auto&, auto& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server_.On("/" + std::string(api_detail::kPlayTutorial.call.path), [](auto&, auto& res) {
      nlohmann::json envelope = {{"ReturnCode", 200}, {"Message", nullptr}};
      res.status = 200;
      res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
    });
    C_ApiManager::SetAddresses(server_.Url("/"), "");
  }
  void TearDown() override {
    Config::PlayerData = saved_;
    C_ApiManager::ResetForTests();
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    BattleFixture::TearDown();
  }
  int Logs() {
    int n = 0;
    for (const services_test::SeenRequest& r : server_.Requests())
      if (r.path == "/" + std::string(api_detail::kPlayTutorial.call.path)) ++n;
    return n;
  }

  services_test::LoopbackServer server_;
  Ref<ExtendedPlayerData> saved_;
};

TEST_F(TutorialLogTest, OnlyTheTutorialModeHasATutorialAndLogsStepZero) {
  struct Case {
    ModeType mode;
    NetworkReachability network;
    bool exists;
    int logs;
  };
  const Case cases[] = {
      {ModeType::ShoreHold, NetworkReachability::ViaLocalNetwork, false, 0},
      {ModeType::Tutorial, NetworkReachability::NotReachable, true, 0},
      {ModeType::Tutorial, NetworkReachability::ViaLocalNetwork, true, 1},
  };
  int before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Config::PlayerData->ModeType = c.mode;
    Network::SetInternetReachability(c.network);
    Ref<GameObject> screen = RectTransform::Create("BattleScreen", nullptr);
    UITutorial::CreatePanel(screen->GetTransform());
    engine.RunFrames(3);
    EXPECT_EQ(static_cast<bool>(EngineObject::FindObjectOfType<UITutorial>(true)), c.exists);
    EXPECT_EQ(Logs() - before, c.logs);
    before = Logs();
    GameObject::Destroy(screen);
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace battle_test
