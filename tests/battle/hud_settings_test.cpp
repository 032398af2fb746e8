// The battle's settings panel in a main-mode battle offline: opening it pauses the battle and
// silences it, closing it resumes with the stored volumes; quitting before the quit time asks
// first and leaves without a result, quitting later ends the battle by the player's death, which
// the death screen then reads as the end of the game. Time away from the app is one span per
// absence and never makes the time played negative. The panel's own sliders and switches store
// their settings and show them scaled, and fill themselves from the stored ones.
#include <gtest/gtest.h>

#include <memory>

#include "ModeFixture.h"
#include "battle/hud/UISetting.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UIDeath.h"
#include "config/helper/Config.h"
#include "engine/audio/Audio.h"
#include "engine/io/Storage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/SoundManager.h"
#include "ui/texts/TutorialTexts.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

// The tests start a whole offline battle, take the settings panel from its UI and drive it as a
// player would: activating the panel's object opens it, deactivating it closes it, and the click
// and change handlers are called directly. Popup questions go to ConfirmLog, which counts them and
// keeps the action, so a test can run that action later as the player's "ok". Outcomes are read
// from state outside the panel, such as the time scale, mixer parameters, active scene, sent
// results and stored preferences. Start has to run before a test uses the panel, because it fills
// `setting` and connects the log.
struct ConfirmLog {
  int asked = 0;
  Str text;
  Netwrok::GameClient::Action ok;
  void On(Str question, Netwrok::GameClient::Action action) {
    ++asked;
    text = std::move(question);
    ok = std::move(action);
  }
};

// Each test calls Start itself instead of having it in SetUp, so that the config can still be
// edited before the battle reads it, and one test can start several battles in a row.
class SettingsTest : public ModeFixture {
 protected:
  // The sound manager is reached through a static pointer, so it is cleared before the base
  // fixture tears the world down; otherwise the next test could find this test's manager.
  void TearDown() override {
    SoundManager::Instance = nullptr;
    ModeFixture::TearDown();
  }
  void Start() {
    StartModeBattle();
    setting = ui->uiSetting;
    // Leaving the battle loads this scene, so an empty one is enough. The check allows Start to
    // run again when the name is already registered.
    if (!SceneManager::IsRegistered("scene_Feature")) SceneManager::Register("scene_Feature", [](Scene&) {});
    ASSERT_TRUE(setting);
    // The listener is bound to the log that `confirm` holds at this moment, so a test that wants a
    // fresh log must replace `confirm` before calling Start.
    Netwrok::GameClient::Instance()->ShowPopupConfirmWithAction.AddListener(Bind<&ConfirmLog::On>(confirm));
  }
  // The object stays inactive until the sources and the mixer are assigned, so code that runs on
  // activation finds them in place.
  Ref<SoundManager> MakeSound() {
    Ref<GameObject> g = GameObject::Create("SoundManager");
    g->SetActive(false);
    Ref<SoundManager> m = g->AddComponent<SoundManager>();
    m->soundBtnSource = g->AddComponent<AudioSource>();
    m->soundSource = g->AddComponent<AudioSource>();
    m->musicSource = g->AddComponent<AudioSource>();
    mixer = AudioMixer::Create("Master");
    for (const char* p : {"MusicVolume", "SoundVolume", "EnviromentVolume", "BattleMusicVolume"})
      mixer->DeclareParameter(p, 5);
    m->mixerMaster = mixer;
    g->SetActive(true);
    return m;
  }
  // The odd starting value keeps a failed lookup from passing as a real level. The expectation is
  // non-fatal because a fatal one cannot be used in a function that returns a value.
  float Param(const char* name) {
    float v = 1234;
    EXPECT_TRUE(mixer->GetFloat(name, v));
    return v;
  }
  void Open(bool open) { setting->GetGameObject()->SetActive(open); }

  Ref<UISetting> setting;
  std::shared_ptr<ConfirmLog> confirm = std::make_shared<ConfirmLog>();
  std::shared_ptr<AudioMixer> mixer;
};

TEST_F(SettingsTest, OpeningPausesAndSilencesTheBattleAndClosingRestoresTheStoredVolumes) {
  Start();
  // 0.5 differs from the 0.8 used for unstored volumes, so the checks after closing can tell a
  // stored volume from a default one.
  PlayerPrefs::SetFloat("music", 0.5f);  // sound and ambience stay unstored: 0.8 each
  Ref<SoundManager> sound = MakeSound();
  RunSeconds(1);

  Open(true);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(sound->soundSource->Mute());
  for (const char* p : {"SoundVolume", "MusicVolume", "EnviromentVolume"})
    EXPECT_EQ(Param(p), SoundManager::Level(0)) << p;
  const float frozenAt = Time::TimeSinceStart();
  const int timer = ui->uiTime->timer;
  // Frames keep running for five seconds here while scaled time stands still, so the two values
  // captured above must come out unchanged.
  RunSeconds(5);
  EXPECT_EQ(Time::TimeSinceStart(), frozenAt);
  EXPECT_EQ(ui->uiTime->timer, timer) << "the battle clock does not count while paused";

  Open(false);
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(sound->soundSource->Mute());
  EXPECT_NEAR(Param("MusicVolume"), SoundManager::Level(0.5f), 1e-4f);
  EXPECT_NEAR(Param("SoundVolume"), SoundManager::Level(0.8f), 1e-4f);
  EXPECT_NEAR(Param("EnviromentVolume"), SoundManager::Level(0.8f), 1e-4f);
  // A time scale of 1 alone would not prove that the clock moves again, so one more second is run
  // and compared with the frozen time.
  RunSeconds(1);
  EXPECT_GT(Time::TimeSinceStart(), frozenAt);
}

TEST_F(SettingsTest, QuittingBeforeTheQuitTimeAsksAndLeavesWithoutAResult) {
  struct Row {
    const char* name;
    int mapQuitTime;
    float at;
    bool asks;
  } rows[] = {
      {"no quit time on the map: 30 s, asked at 10 s", 0, 10, true},
      {"the map's 60 s, asked at 40 s", 60, 40, true},
      {"no quit time on the map: ended at 30 s", 0, 30.5f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (*config->BattleConfig->PVEConfig->ShoreHoldConfigs)[0]->FightConfig->QuitTime = row.mapQuitTime;
    // A new log for each row starts the count at zero, so a question asked in an earlier row
    // cannot satisfy this one.
    confirm = std::make_shared<ConfirmLog>();
    Start();
    EXPECT_EQ(setting->QuitTime(), row.mapQuitTime == 0 ? 30 : row.mapQuitTime);
    // `at` counts from the level load, and starting the battle may already have used some of it,
    // so only the rest is run: with 1.5 s gone, the 40 s row runs 38.5 s more.
    RunSeconds(row.at - Time::TimeSinceLevelLoad());
    Open(true);
    setting->HandleQuitGameClick();
    EXPECT_EQ(confirm->asked, row.asks ? 1 : 0);
    EXPECT_EQ(setting->endGame, !row.asks);
    if (row.asks) {
      // Asking alone must not end the battle; it is left only when the kept action runs.
      EXPECT_FALSE(ui->OnConditionEndGame());
      ASSERT_TRUE(confirm->ok);
      confirm->ok();
      RunSeconds(0.5f);
      EXPECT_EQ(SceneManager::GetActiveScene().Name(), "scene_Feature");
      EXPECT_TRUE(!Config::PlayerStats || !Config::PlayerStats->haveSend) << "an early quit sends nothing";
    } else {
      EXPECT_EQ(Time::TimeScale(), 1) << "the panel closes so the death can run";
      EXPECT_TRUE(ui->OnConditionEndGame());
      ASSERT_TRUE(RunUntil([&] { return !recorder->endGames.empty(); }, 5));
      Ref<PlayerStats> stats = Config::PlayerStats;
      ASSERT_TRUE(stats);
      // The outcome of this wait is not asserted; the count below is what matters, and it must be
      // exactly one, so a missing result and a doubled one both fail.
      RunUntil([&] { return stats->sendSuccess; }, 3);
      EXPECT_EQ(stats->sendCount, 1);
      EXPECT_FALSE(ui->uiDeath->isShowing) << "no death screen after ending the battle";
    }
  }
}

TEST_F(SettingsTest, QuittingTheTutorialAsksToSkipItAndRecordsTheSkip) {
  Start();
  // The mode is switched after the start, so the battle is set up as a normal one and the quit
  // click is what meets the tutorial mode.
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::Tutorial;
  RunSeconds(40);  // past the quit time: outside the tutorial this would end the battle
  Open(true);
  setting->HandleQuitGameClick();
  ASSERT_EQ(confirm->asked, 1);
  EXPECT_EQ(confirm->text.ValueOr(""), Tutorial::Skip().ValueOr(""));
  EXPECT_FALSE(setting->endGame);
  ASSERT_TRUE(confirm->ok);
  confirm->ok();
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().Name() == "scene_Feature"; }, 3));
  EXPECT_EQ(C_LocalDatabaseManager::NeedAccount()->AccountInfo->TutStep, 100);
  EXPECT_TRUE(!Config::PlayerStats || !Config::PlayerStats->haveSend) << "a skipped tutorial sends no result";
}

TEST_F(SettingsTest, TimeAwayIsOneSpanPerAbsenceAndNeverMakesTheTimePlayedNegative) {
  Start();
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (!stats) stats = PlayerStats::Begin();
  stats->timeInactive = 0;
  // Away: both the pause and the lost focus report it.
  ui->uiTime->OnApplicationPause(true);
  // Leaving is reported twice and so is coming back, in the opposite order. Adding a span for each
  // pair would give about 6 s for this 3 s absence, while the check allows only the real time
  // since `left`.
  ui->uiTime->OnApplicationFocus(false);
  const float left = Time::RealtimeSinceStartup();
  RunSeconds(3);
  ui->uiTime->OnApplicationFocus(true);
  ui->uiTime->OnApplicationPause(false);
  EXPECT_NEAR(stats->timeInactive, Time::RealtimeSinceStartup() - left, 1e-3f);
  // An absence far longer than the battle would make played time minus time away negative; the
  // answer has to stop at 0.
  stats->timeInactive = 1e6f;
  EXPECT_EQ(stats->GetTimePlayed(), 0);
}

TEST_F(SettingsTest, ThePanelsOwnControlsStoreTheirSettingsAndShowThemScaled) {
  Start();
  // One opening and closing lets the panel's activation code run before the test puts its own
  // labels and objects in. The handlers below are then called on a closed panel.
  Open(true);
  Open(false);
  auto label = [](const char* name) { return GameObject::Create(name)->AddComponent<Text>(); };
  setting->sensitivityTxt = label("sensitivity");
  setting->sensitivityScopeTxt = label("scope");
  setting->frictionTxt = label("friction");
  setting->accelerationMaxTxt = label("acceleration");
  setting->fpsTxt = label("fps");
  // Each case pairs a handler with the getter and label it must affect. The stored number is the
  // raw slider value and only the text is scaled: 25 is stored and shown as "5", 0.25 is stored
  // and shown as "2.5", and 45 frames stay "45".
  struct Case {
    void (UISetting::*handle)(float);
    float value;
    float (*stored)();
    Ref<Text> UISetting::*shown;
    const char* text;
  } cases[] = {
      {&UISetting::HandleSensitivityChange, 25, [] { return Config::GetSensitive(); }, &UISetting::sensitivityTxt, "5"},
      {&UISetting::HandleSensitivityScopeChange, 5, [] { return Config::GetSensitiveScope(); },
       &UISetting::sensitivityScopeTxt, "2"},
      {&UISetting::HandleFrictionChange, 15, [] { return Config::GetFriction(0); }, &UISetting::frictionTxt, "3"},
      {&UISetting::HandleAccelerationMaxChange, 0.25f, [] { return Config::GetAccelerationMax(0); },
       &UISetting::accelerationMaxTxt, "2.5"},
      {&UISetting::HandleFPSChange, 45, [] { return Config::GETFPS(0); }, &UISetting::fpsTxt, "45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ((*setting).*c.handle)(c.value);
    EXPECT_FLOAT_EQ(c.stored(), c.value);
    EXPECT_EQ(((*setting).*c.shown)->GetText(), c.text);
  }
  setting->advanceSettingOnObject = GameObject::Create("advancedOn");
  setting->advanceSettingOffObject = GameObject::Create("advancedOff");
  setting->HandleAdvanceSettingChange(true);
  EXPECT_TRUE(Config::GetToggleAdvanceSetting(false));
  EXPECT_TRUE(setting->advanceSettingOnObject->ActiveSelf());
  EXPECT_FALSE(setting->advanceSettingOffObject->ActiveSelf());
  // The frame-rate display follows the setting's event.
  setting->fpsObject = GameObject::Create("fpsShown");
  // The panel is closed at this point, so this also shows that it keeps listening to the event
  // while inactive.
  Config::OnEnableFPSChange.Invoke(false);
  EXPECT_FALSE(setting->fpsObject->ActiveSelf());

  // A fresh panel's controls show what is stored, without storing it again.
  setting->sensitivity = GameObject::Create("aim")->AddComponent<Slider>();
  // A slider keeps its value within its range, so the maximum has to be raised before the stored
  // 25 can be loaded into it.
  setting->sensitivity->SetMaxValue(100);
  setting->gyroscopeObject = GameObject::Create("gyroscope");
  // The label still reads "5" from the case above; clearing it proves that loading writes the text
  // again.
  setting->sensitivityTxt->SetText(Str(""));
  setting->LoadControlSetting();
  EXPECT_FLOAT_EQ(setting->sensitivity->Value(), 25);
  EXPECT_EQ(setting->sensitivityTxt->GetText(), "5");
  EXPECT_EQ(setting->accelerationMaxTxt->GetText(), "2.5");
  EXPECT_FALSE(setting->gyroscopeObject->ActiveSelf()) << "no gyroscope on this device";
  // Preferences outlive the panel, so they are wiped to keep these values out of later tests.
  PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace battle_test
