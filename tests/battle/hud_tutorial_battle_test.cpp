// The battle tutorial in a battle of the tutorial mode on the fixture map: it exists only in
// that mode, logs its steps to a loopback server, stages the aim-and-fire, rocket and napalm
// lessons on the real controls, prompts for the repair kit, watches the boats, stages the boss's
// arrival and offers the skip; a scripted pupil plays the whole tutorial battle to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/TutorialPupil.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITutorial.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/ScriptedGunner.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIQuest.h"
#include "battle/scene/HeadlessBattle.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "engine/io/Input.h"
#include "engine/net/Gzip.h"
#include "engine/render/Camera.h"
#include "framework/TimeManager.h"
#include "services/ApiRows.h"
#include "tests/services/LoopbackServer.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/shell/GuideMask.h"

namespace battle_test {
namespace {

using ModeType = Korvane::ConfigData::Enums::ModeType;
namespace RQ = Korvane::API::SharedData::Models::RequestData;

class TutorialBattleTest : public ModeFixture {
 protected:
  void SetUp() override {
    ModeFixture::SetUp();
    CarryMachineGun();
    lessons = New<BM::TutorialConfig>();
    lessons->FightLevelConfig = Level();
    lessons->TimeUnlockInfatrySupporter = 30;
    lessons->TimeUnlockNalpalm = 60;
    config->BattleConfig->TutorialConfig = lessons;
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
  int TasksDone() const {
    int done = 0;
    for (int i = 0; i < 5; ++i) done += TaskDone(i) ? 1 : 0;
    return done;
  }
  // Aims and holds "Fire" through the aim-and-fire lesson, then lets go.
  void PassAimLesson() {
    ASSERT_TRUE(RunUntil([&] { return HintShown(1); }, 3));
    EngineObject::FindObjectOfType<UIControl>(true)->SetAimClicked(true);
    InputScript::SetButton("Fire", true);
    ASSERT_TRUE(RunUntil([&] { return tutorial->IsTutOff(); }, 3));
    InputScript::SetButton("Fire", false);
  }

  Ref<BM::TutorialConfig> lessons;
  Ref<UITutorial> tutorial;
};

// What the tutorial sent the rocket launcher.
struct TriggerLog {
  std::vector<bool> pulls;
  void OnFire2(bool pull) { pulls.push_back(pull); }
};

// The napalm strike's jets are not part of the battle: this stand-in answers the napalm button as
// a set strike does, by announcing its use.
struct NapalmStandIn {
  Ref<UIShoreHold> supporters;
  void Fire() { supporters->SocketO_UseNalpalm.Publish(); }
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

TEST_F(TutorialBattleTest, TheRocketThenTheNapalmLessonRunOnTheBattleClock) {
  lessons->TimeUnlockInfatrySupporter = 4;
  lessons->TimeUnlockNalpalm = 8;
  StartTutorialBattle();
  PassAimLesson();
  Ref<UIShoreHold> supporters = EngineObject::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(supporters);
  // The rocket control stays hidden until its lesson, 4 s into the battle.
  ASSERT_TRUE(tutorial->fireRocketObj);
  EXPECT_FALSE(tutorial->fireRocketObj->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return HintShown(8); }, 5));
  EXPECT_TRUE(tutorial->fireRocketObj->ActiveSelf());
  EXPECT_EQ(tutorial->anim->GetTransform()->Parent(), tutorial->SetCompleteParent[2]);
  EXPECT_FALSE(TaskDone(2));
  InputScript::SetButton("Fire2", true);
  engine.RunFrames(2);
  InputScript::SetButton("Fire2", false);
  EXPECT_TRUE(TaskDone(2));
  EXPECT_FLOAT_EQ(tutorial->LineFill[1]->FillAmount(), 1);
  EXPECT_TRUE(tutorial->IsTutOff());
  EXPECT_FALSE(tutorial->anim->ActiveSelf());

  // At 8 s the napalm button is unlocked and the game pauses on the napalm hint until it is used.
  ASSERT_TRUE(supporters->napalmStrike.overlay);
  EXPECT_TRUE(supporters->napalmStrike.overlay->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return HintShown(6); }, 5));
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_FALSE(supporters->napalmStrike.overlay->GetGameObject()->ActiveSelf()) << "the lesson unlocks the button";
  EXPECT_EQ(tutorial->anim->GetTransform()->Parent(), tutorial->SetCompleteParent[3]);
  engine.RunFrames(120);
  EXPECT_TRUE(HintShown(6));
  EXPECT_FALSE(TaskDone(3));
  supporters->SocketO_UseNalpalm.Publish();
  engine.RunFrames(2);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_TRUE(TaskDone(3));
  EXPECT_TRUE(tutorial->IsTutOff());
  // The rocket hint comes back 7 s later for the last task, which "Fire2" ticks.
  RunSeconds(6.9f);
  EXPECT_FALSE(HintShown(8));
  ASSERT_TRUE(RunUntil([&] { return HintShown(8); }, 0.3f));
  EXPECT_FALSE(UITutorial::isFinishTut);
  InputScript::SetButton("Fire2", true);
  engine.RunFrames(2);
  InputScript::SetButton("Fire2", false);
  EXPECT_TRUE(UITutorial::isFinishTut);
  EXPECT_EQ(TasksDone(), 5);
  EXPECT_FLOAT_EQ(tutorial->LineFill[3]->FillAmount(), 1);
  EXPECT_TRUE(tutorial->IsTutOff());
  UITutorial::isFinishTut = false;
}

TEST_F(TutorialBattleTest, TheBossRevealLocksTheViewOnTheBossAndFiresOneRocket) {
  lessons->TimeUnlockInfatrySupporter = 1000;
  lessons->TimeUnlockNalpalm = 1000;
  auto bossKind = FixtureOfficer();
  bossKind->Id = 35;
  config->BotStats->push_back(bossKind);
  StartTutorialBattle();
  tutorial->SocketO_DefaultHealth.Call(1000);
  PassAimLesson();
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  ASSERT_TRUE(rig);
  Ref<Transform> eye = rig->PlayerShooter->cameraTransform;
  Ref<Camera> camera = eye->GetGameObject()->GetComponent<Camera>();
  auto log = std::make_shared<TriggerLog>();
  tutorial->SocketO_TutorialFire2.AddListener(VelmorFW::EventDriven::Bind<&TriggerLog::OnFire2>(log));

  // The boss stands beside the first boat, off the line of sight.
  std::vector<Ref<BotNetwork>> boats = LiveBots();
  ASSERT_FALSE(boats.empty());
  Vector3 at = boats.front()->GetTransform()->Position() + eye->Right() * 15;
  Ref<BotNetwork> boss = SpawnOne(Manager(), 35, at);
  ASSERT_TRUE(boss);
  auto angleToBoss = [&] {
    return Vector3::Angle(eye->Forward(),
                          (boss->legal ? boss->legal : boss->GetTransform())->Position() - eye->Position());
  };
  engine.RunFrames(1);
  ASSERT_TRUE(EngineObject::FindObjectOfType<UIQuest>(true));
  EXPECT_FALSE(EngineObject::FindObjectOfType<UIQuest>(true)->GetGameObject()->ActiveSelf());
  RunSeconds(7.9f);
  EXPECT_FALSE(HintShown(7));
  ASSERT_TRUE(RunUntil([&] { return HintShown(7); }, 0.3f));
  const float angleBefore = angleToBoss();
  // Locked: the screen is hidden, the camera zooms in after its 2 s wait and the view turns.
  RunSeconds(3.2f);
  EXPECT_FALSE(tutorial->touchObj->ActiveSelf());
  EXPECT_NEAR(camera->FieldOfView(), 10, 0.01f);
  EXPECT_LT(angleToBoss(), angleBefore * 0.5f);
  // 6 s after the hint the screen comes back, the rocket hint 2 s later and one rocket 5 s after.
  RunSeconds(3);
  ASSERT_TRUE(RunUntil([&] { return HintShown(8); }, 2.2f));
  EXPECT_TRUE(tutorial->fireRocketObj->ActiveSelf());
  EXPECT_TRUE(log->pulls.empty());
  RunSeconds(5.2f);
  ASSERT_FALSE(log->pulls.empty());
  EXPECT_TRUE(log->pulls.front());
  EXPECT_EQ(std::count(log->pulls.begin(), log->pulls.end(), true), 1);
  // The boss's death ends the shot: the hints go and the touch pad comes back.
  boss->BotTakeDamage(true, 1, 1000000, false);
  engine.RunFrames(2);
  EXPECT_TRUE(tutorial->IsTutOff());
  EXPECT_TRUE(tutorial->touchObj->ActiveSelf());
}

TEST_F(TutorialBattleTest, TheUnsentCommandsShowTheirHints) {
  StartTutorialBattle();
  PassAimLesson();
  tutorial->Play(tutorial->aimRectTransform);
  tutorial->SocketO_ShowTutIndex.Call(12, 6);
  EXPECT_TRUE(HintShown(12));
  EXPECT_FALSE(tutorial->effectTransform->GetGameObject()->ActiveSelf()) << "shoot target 6 hides the ring";
  RunSeconds(1.9f);
  EXPECT_TRUE(HintShown(12));
  RunSeconds(0.2f);
  EXPECT_TRUE(HintShown(3));

  tutorial->SocketO_ShowUIGameOver.Call(true);
  EXPECT_TRUE(tutorial->IsShowGameOver);
  EXPECT_FALSE(tutorial->skipButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(tutorial->UInumberTUT->ActiveSelf());
  RunSeconds(2.05f);
  EXPECT_TRUE(HintShown(14));
  RunSeconds(2);
  EXPECT_TRUE(HintShown(15));
}

TEST_F(TutorialBattleTest, TheTutorialsAimAndUnlockHooksReachTheControlsAndTheSupporterButtons) {
  StartTutorialBattle();
  Ref<UIControl> controls = EngineObject::FindObjectOfType<UIControl>(true);
  Ref<UIShoreHold> supporters = EngineObject::FindObjectOfType<UIShoreHold>(true);
  ASSERT_TRUE(controls && supporters);
  ASSERT_TRUE(supporters->armySupport.overlay && supporters->airDrop.overlay);
  ASSERT_TRUE(supporters->armySupport.overlay->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(supporters->airDrop.overlay->GetGameObject()->ActiveSelf());
  ASSERT_FALSE(controls->isAiming);

  tutorial->SocketO_EnableAim.Publish();
  EXPECT_TRUE(controls->isAiming);
  tutorial->SocketO_UnlockInfantrySupport.Publish();
  EXPECT_FALSE(supporters->armySupport.overlay->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(supporters->armySupport.overlay->raycastTarget);
  // The helicopter unlock has always opened the air drop's button.
  tutorial->SocketO_UnlockHelicopterSupport.Publish();
  EXPECT_FALSE(supporters->airDrop.overlay->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(supporters->helicopterSupport.overlay->GetGameObject()->ActiveSelf());
}

// The whole tutorial battle: a scripted gunner shoots and a pupil answers every hint through the
// battle screen's buttons; the battle ends won with every task ticked and the result sent with
// the account's tutorial step raised. Offline too, the tutorial's cash is its fixed reward, paid
// whole: the end screen and the result carry the whole of it, as the device and a server pay it.
TEST_F(TutorialBattleTest, APupilPlaysTheTutorialBattleToItsEnd) {
  lessons->TimeUnlockInfatrySupporter = 3;
  lessons->TimeUnlockNalpalm = 7;
  lessons->BattleRewards =
      NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(Korvane::ConfigData::Enums::RewardType::Currency, 2, 500, 0)});
  HoldAccount(1, 0, 100);
  C_LocalDatabaseManager::GetAccountResponseData = C_DataManager::GetAccountResponseData->Data;
  StartModeBattle();
  tutorial = EngineObject::FindObjectOfType<UITutorial>(true);
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(ui->UITutorial, tutorial);
  Ref<UIShoreHold> supporters = EngineObject::FindObjectOfType<UIShoreHold>(true);
  auto napalm = std::make_shared<NapalmStandIn>();
  napalm->supporters = supporters;
  supporters->napalmStrike.button->onClick.AddListener(
      UiCall<>::Bind<&NapalmStandIn::Fire>(Ref<NapalmStandIn>(napalm)));
  engine.Step();
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  ASSERT_TRUE(rig);
  rig->GetGameObject()->AddComponent<ScriptedGunner>()->Configure(kSeed, 0, false);
  Ref<TutorialPupil> pupil = rig->GetGameObject()->AddComponent<TutorialPupil>();
  const int32_t step = player->TutStep;
  // Bounded by frames: the tutorial's pauses stop the battle clock.
  for (int frame = 0; frame < 60 * 600 && !(ui->endGameShown && Config::PlayerStats->sendSuccess); ++frame) {
    ASSERT_LT(pupil->PausedFrames(), 600) << "paused on hint " << pupil->Hint();
    if (ui->PopupOkOpen()) ui->PressPopupOk();
    engine.Step();
  }
  ASSERT_TRUE(ui->endGameShown);
  EXPECT_TRUE(player->PvEWin);
  EXPECT_TRUE(tutorial->IsShowGameOver);
  EXPECT_TRUE(UITutorial::isFinishTut);
  EXPECT_EQ(TasksDone(), 5);
  EXPECT_EQ(player->TutStep, step + 1);
  EXPECT_EQ(Time::TimeScale(), 1);
  ASSERT_TRUE(ConfigDataHelper::NoInternet());
  ASSERT_TRUE(Config::PlayerStats->reqData);
  EXPECT_EQ(Config::PlayerStats->reqData->Cash, 500);
  ASSERT_TRUE(ui->uiEndGame);
  engine.Step();  // the end screen writes its totals as it starts
  EXPECT_EQ(ui->uiEndGame->rewards[0]->GetText().ValueOr(""), "500");
  EXPECT_EQ(C_LocalDatabaseManager::GetAccountResponseData->AccountInfo->Cash, 100 + 500);
  UITutorial::isFinishTut = false;
}

// The headless battle plays an account in the tutorial through its lessons; a lesson that nothing
// in the battle can answer (here the napalm strike, which the map does not have) stops the run
// with the hint named instead of holding it for ever.
TEST_F(TutorialBattleTest, TheHeadlessTutorialStopsOnAPauseNothingAnswers) {
  lessons->TimeUnlockInfatrySupporter = 5;
  lessons->TimeUnlockNalpalm = 12;
  HoldAccount(1, 0, 100);
  C_LocalDatabaseManager::GetAccountResponseData = C_DataManager::GetAccountResponseData->Data;
  BattleScene::Register();
  MapScenes::Register("scene_ShoreHold1", FixtureSidecar());
  for (const Ref<BM::MapConfig>& r : FixtureMapRecords()) config->BattleConfig->MapConfigs->push_back(r);
  HeadlessBattle::Options options;
  options.mode = "tutorial";
  options.pausedLimitSeconds = 5;
  std::ostringstream out;
  HeadlessBattle::Outcome outcome = HeadlessBattle::Play(options, out);
  EXPECT_EQ(outcome.error, "the tutorial stood paused on hint 6 for 5 s of frames: nothing in the battle answers it")
      << out.str();
  EXPECT_EQ(outcome.tutorialTasks, 3) << "aim, fire and rocket";
  EXPECT_NE(out.str().find("tutorial: tasks done 3/5"), std::string::npos) << out.str();
  Time::SetTimeScale(1);

  // Only an account in the tutorial plays it.
  player->ModeType = ModeType::ShoreHold;
  EXPECT_EQ(HeadlessBattle::Play(options, out).error, "the account is not in the tutorial");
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
