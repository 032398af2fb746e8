// The battle controls panel against the player's rig on the fixed frame clock: presses reach the
// rig only when it can act, the zoom read-out, the saved layout read back from the preference
// file, cooldowns drained by frame time, the kits, finder, support call and timed pick-ups, and
// the read-outs of what the rig reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIControlLinks.h"
#include "battle/hud/UIControlScreen.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/text/Culture.h"
#include "engine/ui/Ui.h"
#include "framework/Delegate.h"
#include "services/app/KorvaneAnalytics.h"

namespace battle_test {

using VelmorFW::EventDriven::Bind;
using SkillType = Korvane::ConfigData::Enums::SkillType;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;

// What the panel published.
struct ControlRecorder {
  // Values are appended in the order they are published, so a test can compare the whole history
  // and notice an event too many as well as a missing one.
  std::vector<bool> aims, swaps;
  std::vector<float> aimSettings;
  std::vector<int32_t> regenerations;
  // Each medal is kept with the frame-clock time of its arrival, because the tests check when it
  // came and not only that it came.
  std::vector<std::pair<SkillType, float>> medals;
  std::vector<float> supportItems;
  int radars = 0, bandagesUsed = 0;
  void OnAim(bool on) { aims.push_back(on); }
  void OnSwap(bool on) { swaps.push_back(on); }
  void OnAimSetting(float v) { aimSettings.push_back(v); }
  void OnRegen(int32_t amount) { regenerations.push_back(amount); }
  void OnMedal(SkillType kind, int32_t, int32_t) { medals.emplace_back(kind, Time::TimeSinceStart()); }
  void OnSupport(Ref<BM::PackageDropConfig>) { supportItems.push_back(Time::TimeSinceStart()); }
  void OnRadar() { ++radars; }
  void OnBandage() { ++bandagesUsed; }
  int32_t CurrentRound() { return 1; }
};

// Every test works on a panel built by MakePanel or MakeLinked; ui is null until one of them has
// run, and rig is set only by MakeLinked.
class ControlsTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    // The tests count on these figures: a 10 s health kit with no cast, an 8 s bandage with a 3 s
    // cast, and a 5 s finder. Changing one moves the waits in the cooldown tests.
    config->Boosters =
        NewList<Ref<BM::Booster>>({Booster(BoosterType::HealthKit, 10, 0), Booster(BoosterType::Bandage, 8, 3),
                                   Booster(BoosterType::Finder, 5, 0)});
    // The test keeps its own handle to the backend so that Logged can read the events back; the
    // component gets it before the first frame runs.
    backend = std::make_shared<RecordingAnalyticsBackend>(0);
    analytics = GameObject::Create("KorvaneAnalytics")->AddComponent<KorvaneAnalytics>();
    analytics->backend = backend;
    // The back end answers its dependency check on a worker.
    engine.RunFrames(3);
    recorder = std::make_shared<ControlRecorder>();
  }
  // The current culture and the scripted input outlive a fixture, so both are put back here;
  // otherwise a German culture or a held axis would leak into the next test.
  void TearDown() override {
    CultureInfo::SetCurrent(CultureInfo::Invariant());
    InputScript::Reset();
    RigFixture::TearDown();
  }

  // All boosters share a regeneration of 30; only the type and the two times differ between kits.
  static Ref<BM::Booster> Booster(BoosterType type, int32_t cooldown, int32_t castTime) {
    auto b = New<BM::Booster>();
    b->BoosterType = type;
    b->BoosterAttribute = New<BM::BoosterAttribute>();
    b->BoosterAttribute->Cooldown = cooldown;
    b->BoosterAttribute->CastTime = castTime;
    b->BoosterAttribute->HealthRegen = 30;
    return b;
  }

  // The panel alone, as the battle scene builds it.
  Ref<UIControl> MakePanel() {
    // The event system is created along with the screen because the tests press real buttons
    // through the driver. The recorder subscribes after the first frame, so nothing published
    // while the panel is built and started is counted.
    Ref<GameObject> screen = GameObject::Create("BattleScreen");
    GameObject::Create("EventSystem", screen->GetTransform())->AddComponent<EventSystem>();
    ui = UIControlScreen::Build(screen->GetTransform());
    engine.Step();
    Listen();
    return ui;
  }
  // The rig and the panel, linked as the player manager links them at the spawn.
  void MakeLinked() {
    rig = MakeRig();
    MakePanel();
    UIControlLinks::Connect(rig);
    engine.Step();
  }
  // Needs both ui and recorder. The question for the current round is not answered here; the test
  // of the undying round registers its own answer.
  void Listen() {
    ui->SocketO_Aim.AddListener(Bind<&ControlRecorder::OnAim>(recorder));
    ui->SocketO_Swap.AddListener(Bind<&ControlRecorder::OnSwap>(recorder));
    ui->SocketO_AimSetting.AddListener(Bind<&ControlRecorder::OnAimSetting>(recorder));
    ui->SocketO_GameKitStart.AddListener(Bind<&ControlRecorder::OnRegen>(recorder));
    ui->SocketO_MedalAdd.AddListener(Bind<&ControlRecorder::OnMedal>(recorder));
    ui->SocketO_AddSupportItem.AddListener(Bind<&ControlRecorder::OnSupport>(recorder));
    ui->SocketO_Radar.AddListener(Bind<&ControlRecorder::OnRadar>(recorder));
    ui->SocketO_UseBandageKit.AddListener(Bind<&ControlRecorder::OnBandage>(recorder));
  }
  // Names only, in the order logged; an empty result means that no press got as far as analytics.
  std::vector<std::string> Logged() const {
    std::vector<std::string> names;
    for (const auto& e : backend->Events()) names.push_back(e.name);
    return names;
  }
  // A text that was never set reads as an empty string, so a comparison fails with a readable
  // message.
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  static Vector2 At(const Ref<RectTransform>& r) { return r->AnchoredPosition(); }

  UiDriver driver;
  Ref<LocalPlayer> rig;
  Ref<UIControl> ui;
  std::shared_ptr<RecordingAnalyticsBackend> backend;
  Ref<KorvaneAnalytics> analytics;
  std::shared_ptr<ControlRecorder> recorder;
};

TEST_F(ControlsTest, AimReachesTheRigOnlyWhileItCanActAndFlipsTheScreen) {
  MakeLinked();
  ASSERT_TRUE(ui->crosshair->GetGameObject()->ActiveSelf());

  ASSERT_TRUE(driver.Click(ui->aimButton->GetGameObject()));
  EXPECT_TRUE(ui->isAiming);
  EXPECT_TRUE(rig->PlayerInventory->aimClick) << "the inventory aims with the screen";
  EXPECT_TRUE(rig->PlayerController->aiming);
  EXPECT_TRUE(ui->SocketO_GetAim.Call());
  EXPECT_FALSE(ui->crosshair->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ui->aimSetting->GetGameObject()->ActiveSelf()) << "a weapon without zoom never shows the slider";

  ASSERT_TRUE(driver.Click(ui->aimButton->GetGameObject()));
  EXPECT_FALSE(rig->PlayerInventory->aimClick);
  EXPECT_TRUE(ui->crosshair->GetGameObject()->ActiveSelf());

  // The weapon camera is off while the player is down: the rig cannot act.
  rig->PlayerInventory->weaponcamera->GetGameObject()->SetActive(false);
  // The result of the click is ignored on purpose: what counts is that neither the panel nor the
  // recorder changes.
  driver.Click(ui->aimButton->GetGameObject());
  EXPECT_FALSE(ui->isAiming);
  EXPECT_EQ(recorder->aims, (std::vector<bool>{true, false})) << "no aim event while the rig cannot act";

  // A round of -1 ends the friend swap and lowers the scope.
  rig->PlayerInventory->weaponcamera->GetGameObject()->SetActive(true);
  // Raises the scope through the socket instead of the button, so that the round change below has
  // something to lower.
  ui->SocketO_SetAimClicked.Call(true);
  ui->SocketO_NewRound.Call(-1);
  EXPECT_EQ(recorder->swaps, std::vector<bool>{false});
  EXPECT_FALSE(ui->isAiming);
}

TEST_F(ControlsTest, ZoomOfTheWeaponItsSliderAndATimedZoomPickup) {
  // The zoom adds up as base plus reached upgrades: 2 + 1 + 1 = 4. The third level's 5 is there to
  // be left out; counted by mistake, it would give 9.
  weapon->GunAttribute->ZoomX = 2;
  weapon->LevelUpgradeInfos = NewList<Ref<BM::WeaponUpgradeLevelInfo>>();
  for (int32_t zoom : {1, 1, 5}) {
    auto level = New<BM::WeaponUpgradeLevelInfo>();
    level->GunAttribute = New<BM::GunAttribute>();
    level->GunAttribute->ZoomX = zoom;
    weapon->LevelUpgradeInfos->push_back(level);
  }
  (*player->WeaponDatas)[0]->Level = 2;  // the first two upgrade levels count
  MakeLinked();
  EXPECT_EQ(ui->zoomMax, 4);
  EXPECT_EQ(TextOf(ui->aimText), "4X");

  driver.Click(ui->aimButton->GetGameObject());
  EXPECT_TRUE(ui->aimSetting->GetGameObject()->ActiveSelf());
  // The three points lie on one line, 4 + 3 × value / 25: half way along the slider, 12.5 adds 1.5
  // and shows 5.5X.
  const std::vector<std::pair<float, std::string>> cases = {{25, "7X"}, {12.5f, "5.5X"}, {0, "4X"}};
  for (const auto& [value, shown] : cases) {
    ASSERT_TRUE(driver.Set(ui->aimSetting, value));
    EXPECT_EQ(TextOf(ui->aimText), shown) << value;
  }
  // The panel publishes the raw slider value, not the zoom it shows.
  EXPECT_EQ(recorder->aimSettings, (std::vector<float>{25, 12.5f, 0}));

  // A pick-up never shows more than 16.
  ui->zoomMax = 12;
  // 12 + 8 would be 20, so the read-out stops at 16. The second argument is the time in seconds,
  // after which the 12 comes back.
  ui->SocketO_PickupZoomXWithTime.Call(8, 2);
  EXPECT_EQ(TextOf(ui->aimText), "16X");
  const float picked = Time::TimeSinceStart();
  RunSeconds(2.1f);
  EXPECT_EQ(TextOf(ui->aimText), "12X");
  ASSERT_EQ(recorder->medals.size(), 1u);
  EXPECT_EQ(recorder->medals[0].first, SkillType::Eye);
  // The medal is given when the pick-up runs out, not when it is taken; two frames of slack cover
  // the stepping of the clock.
  EXPECT_NEAR(recorder->medals[0].second - picked, 2, 2 * kFrame);
}

TEST_F(ControlsTest, StoredPairsAreReadWithTheCultureTheirTextNeeds) {
  struct Case {
    const char* text;
    const char* culture;
    Vector2 expected;
  };
  // The text decides how it is read. A dot is the decimal point even under the German culture,
  // where it would normally group digits, while a comma under the invariant culture is a group
  // sign, so 12,5 becomes 125. A missing or unreadable half gives the pair 1 and 1 for the whole
  // text, never half a result.
  const std::vector<Case> cases = {
      {"12.5 -3", "", {12.5f, -3}},      {"12,5 -3", "de-DE", {12.5f, -3}},
      {"12.5 -3", "de-DE", {12.5f, -3}}, {"-175 35.5", "", {-175, 35.5f}},
      {"12,5 -3", "", {125, -3}},        {"12.5", "", {1, 1}},
      {"12.5 abc", "", {1, 1}},          {"", "", {1, 1}},
      {"1e2 +4", "", {100, 4}},
  };
  for (const Case& c : cases) {
    // An empty name in the table stands for the invariant culture and is never passed to FromName.
    CultureInfo::SetCurrent(*c.culture ? CultureInfo::FromName(c.culture) : CultureInfo::Invariant());
    EXPECT_EQ(UIControl::ParseStoredPair(c.text), c.expected) << c.text << " in '" << c.culture << "'";
  }
}

TEST_F(ControlsTest, TheSavedLayoutComesBackFromThePreferenceFile) {
  PlayerPrefs::SetString("fireControlPosition", "300.5 -120");
  PlayerPrefs::SetString("fireControlScale", "1.5 1.5");
  PlayerPrefs::SetFloat("fireControlAlpha", 0.4f);
  PlayerPrefs::SetString("crouchPosition", "1 1");  // never applied
  PlayerPrefs::SetString("crouchScale", "1 1");     // applied
  PlayerPrefs::SetString("fire3ontrolPosition", "10 20");
  PlayerPrefs::SetString("joystick1Position", "not a pair");
  // The x of -175 is the one that gets moved: the panel is expected to place this button at -20
  // and keep the 35.5, while the -300 saved further down is left alone.
  PlayerPrefs::SetString("reloadWeaponPosition", "-175 35.5");
  PlayerPrefs::Save();
  ASSERT_TRUE(std::filesystem::exists(Persistent() / "prefs.txt"));
  // A fresh start reads the file again.
  Application::SetPersistentDataPath(Persistent().string());

  // The panel is built only after the preferences are written and read back, since it takes its
  // layout from them as it starts.
  MakePanel();
  EXPECT_EQ(At(ui->fireControls), Vector2(300.5f, -120));
  EXPECT_EQ(ui->fireControls->LocalScale(), Vector3(1.5f, 1.5f, 0));
  EXPECT_FLOAT_EQ(ui->fireControls->GetComponent<CanvasGroup>()->Alpha(), 0.4f);
  // The pair 1 and 1 is also what ParseStoredPair returns for text it cannot read, so as a
  // position it has to mean that nothing was stored.
  EXPECT_EQ(At(ui->crouch), Vector2(880, -450)) << "a position of exactly 1 and 1 keeps the template's";
  // The pair fills x and y and leaves z at 0; that 0 is the sign that the stored scale was
  // applied.
  EXPECT_EQ(ui->crouch->LocalScale(), Vector3(1, 1, 0));
  EXPECT_EQ(At(ui->fire3Controls), Vector2(10, 20)) << "the editor's own spelling of the key";
  EXPECT_EQ(At(ui->joystickFire), Vector2(0, 0)) << "an unreadable value keeps the template's";
  EXPECT_EQ(At(ui->fire2Controls), Vector2(-760, -300)) << "no keys: the template's place";
  // Left-handed (the default, now stored) without a rocket launcher: the reload button moves in.
  EXPECT_EQ(At(ui->reloadWeapon), Vector2(-20, 35.5f));
  // Asking with a default of 0 makes a 1 prove that the key was really written.
  EXPECT_TRUE(PlayerPrefs::GetInt("leftControl", 0) == 1);
  EXPECT_TRUE(ui->ControllGroups[0]->ActiveSelf());
  EXPECT_FALSE(ui->ControllGroups[1]->ActiveSelf());

  // The layout editor saves again: a reload button placed elsewhere stays, the right hand shows.
  PlayerPrefs::SetString("reloadWeaponPosition", "-300 40");
  // The setting changes before the event is raised, because the panel reads its layout again only
  // when it hears the event.
  Config::SetLeftControl(false);
  Config::OnCustomControlChange.Invoke();
  EXPECT_EQ(At(ui->reloadWeapon), Vector2(-300, 40));
  EXPECT_FALSE(ui->ControllGroups[0]->ActiveSelf());
  EXPECT_TRUE(ui->ControllGroups[1]->ActiveSelf());
}

TEST_F(ControlsTest, MovableSticksReplaceTheFixedFireButtons) {
  MakePanel();
  ASSERT_TRUE(ui->fireControls->GetGameObject()->ActiveSelf());
  Config::OnJoystickChange.Invoke(true);
  EXPECT_TRUE(ui->isFlexible);
  // The parent of the stick is switched, not the stick itself, so the check goes one level up.
  EXPECT_TRUE(ui->joystickFire->Parent()->GetGameObject()->ActiveSelf());
  for (const auto& fixed : {ui->fireControls, ui->fire2Controls, ui->fire3Controls})
    EXPECT_FALSE(fixed->GetGameObject()->ActiveSelf());
  Config::OnJoystickChange.Invoke(false);
  EXPECT_FALSE(ui->joystickFire2->Parent()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(ui->fire2Controls->GetGameObject()->ActiveSelf());
}

TEST_F(ControlsTest, TheHealthKitCooldownDrainsByFrameTimeAndHoldsThePressesBack) {
  MakeLinked();
  // The pick-up enters at the inventory and must reach the panel's text through the link; calling
  // the panel directly would not test that path.
  rig->PlayerInventory->SocketO_PickupHealthKits.Call(2, false);
  EXPECT_EQ(TextOf(ui->healthKitText), "2");

  // At full health a press does nothing, and nothing is logged.
  driver.Click(ui->healthKitButton->GetGameObject());
  EXPECT_EQ(rig->PlayerInventory->HealthKitAmount(), 2);
  EXPECT_TRUE(Logged().empty());

  // The health also travels through the link, from the rig to the panel, which needs to know that
  // there is something to heal before it accepts a press.
  rig->PlayerHealth->UpdateHealth(5, 60);
  ASSERT_EQ(ui->currentHealth, 60);
  ASSERT_TRUE(driver.Click(ui->healthKitButton->GetGameObject()));
  EXPECT_EQ(rig->PlayerInventory->HealthKitAmount(), 1);
  EXPECT_EQ(TextOf(ui->healthKitText), "1");
  EXPECT_EQ(Logged(), std::vector<std::string>{"use_health_kit"});
  EXPECT_TRUE(ui->SocketO_HealthKitCoolDown.Call());

  std::vector<float> fills;
  // The fill falls by a tenth each second, so 0.7 is left after 3 s. The tolerance of 0.01 equals
  // a tenth of a second of drain.
  for (int second = 1; second <= 9; ++second) {
    RunSeconds(1);
    fills.push_back(ui->healthImage->FillAmount());
    EXPECT_NEAR(fills.back(), 1 - second / 10.0f, 0.01f) << "a linear drain, second " << second;
  }
  // The overlay catches the touch, and the button refuses while it is not empty.
  driver.Click(ui->healthKitButton->GetGameObject());
  EXPECT_EQ(rig->PlayerInventory->HealthKitAmount(), 1);
  // 9 s plus 1.05 s passes the 10 s cooldown by a few frames.
  RunSeconds(1.05f);
  EXPECT_FALSE(ui->SocketO_HealthKitCoolDown.Call());
  EXPECT_FALSE(ui->healthImage->GetGameObject()->ActiveSelf());
  // Health is lowered again first, because a press at full health would do nothing and would look
  // like a cooldown still running.
  rig->PlayerHealth->UpdateHealth(5, 50);
  driver.Click(ui->healthKitButton->GetGameObject());
  EXPECT_EQ(rig->PlayerInventory->HealthKitAmount(), 0) << "usable again after 10 s";
}

TEST_F(ControlsTest, MovingDuringTheBandageCastCancelsItAndAFinishedCastUsesOne) {
  MakeLinked();
  rig->PlayerInventory->SocketO_PickupBandages.Call(2, false);
  InfoExtensions::SetDefaultStats(100, true);
  ui->SocketO_DefaultHealth.Call(100);
  // Health is held in two places, the shared player stats and the rig. Both are brought to 60 of
  // 100 so that they agree.
  InfoExtensions::LocalTakeDamage(5, 40, Korvane::ConfigData::Enums::DamageSlot::Body);
  rig->PlayerHealth->UpdateHealth(5, 60);
  // A precondition: with full health here, the bandage presses below would not be testing the
  // cast.
  ASSERT_NE(InfoExtensions::GetHealth(), ui->maxHealth);

  ASSERT_TRUE(driver.Click(ui->bandageButton->GetGameObject()));
  EXPECT_TRUE(ui->ItemLoading->ActiveSelf());
  // The countdown starts as the plain cast time, and once it runs it shows one decimal.
  EXPECT_EQ(TextOf(ui->txt_Countdown), "3");
  RunSeconds(1);
  EXPECT_EQ(TextOf(ui->txt_Countdown), "2.0");
  // The axis is held for one frame only. Left at 1, it would cancel the second cast too.
  InputScript::SetAxis("Horizontal", 1);
  engine.Step();
  InputScript::SetAxis("Horizontal", 0);
  EXPECT_FALSE(ui->ItemLoading->ActiveSelf());
  EXPECT_FALSE(ui->bandageImage->GetGameObject()->ActiveSelf()) << "the overlay empties with the cast";
  EXPECT_EQ(recorder->bandagesUsed, 0);
  // A bandage is taken from the inventory when its cast finishes, so a cancelled cast costs
  // nothing.
  EXPECT_EQ(rig->PlayerInventory->BandageKitAmount(), 2);

  ASSERT_TRUE(driver.Click(ui->bandageButton->GetGameObject())) << "usable at once";
  RunSeconds(3.05f);
  EXPECT_EQ(recorder->bandagesUsed, 1);
  EXPECT_EQ(rig->PlayerInventory->BandageKitAmount(), 1);
  EXPECT_FALSE(ui->ItemLoading->ActiveSelf());
  EXPECT_TRUE(ui->bandageImage->GetGameObject()->ActiveSelf()) << "the cooldown runs on after the cast";
  // The 8 s cooldown counts from the press and includes the 3 s cast: 3.05 + 5 = 8.05. Counted
  // from the end of the cast, it would still have about 3 s to run.
  RunSeconds(5);
  EXPECT_FALSE(ui->bandageImage->GetGameObject()->ActiveSelf());
  // Both presses are logged, the cancelled one included, although only one bandage was used.
  EXPECT_EQ(Logged(), (std::vector<std::string>{"use_bandage", "use_bandage"}));
}

TEST_F(ControlsTest, TheFinderIsSpentOnTheScreenAndFiresOnlyWhenTheAccountAllows) {
  MakePanel();
  // Two counts are in play: the number on the screen, which any press lowers, and the account's
  // FinderCount, which decides whether the radar fires.
  player->FinderCount = 0;
  ui->SocketO_PickupFinders.Call(2, false);
  EXPECT_EQ(TextOf(ui->finderText), "2");
  // The account has no finder of its own yet (its pick-up report has not landed).
  driver.Click(ui->radarButton->GetGameObject());
  EXPECT_EQ(TextOf(ui->finderText), "1");
  EXPECT_EQ(recorder->radars, 0);

  player->FinderCount = 3;
  // Pressed again without waiting out the 5 s cooldown, so the press that fired nothing must not
  // have started one.
  driver.Click(ui->radarButton->GetGameObject());
  EXPECT_EQ(TextOf(ui->finderText), "0");
  EXPECT_EQ(recorder->radars, 1);
  // One event for two presses: the press without a radar is not logged.
  EXPECT_EQ(Logged(), std::vector<std::string>{"use_pointer"});
  EXPECT_TRUE(ui->radarImage->GetGameObject()->ActiveSelf());
  // A pointer pick-up fires the radar at once, without a count or a cooldown.
  ui->SocketO_PickupFinder.Call();
  EXPECT_EQ(recorder->radars, 2);
  EXPECT_EQ(TextOf(ui->finderText), "0");
}

TEST_F(ControlsTest, TheSupportCallDeliversOneItemAboutThreePointSixSecondsAfterThePress) {
  MakePanel();
  auto item = New<BM::PackageDropConfig>();
  ui->SocketO_ShowSupportItem.Call(item);
  ASSERT_TRUE(ui->callSupportButton->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(driver.Click(ui->callSupportButton->GetGameObject()));
  // The delay is measured from the press to the item's arrival, both on the frame clock.
  const float pressed = Time::TimeSinceStart();
  EXPECT_FALSE(driver.Click(ui->callSupportButton->GetGameObject())) << "the second press finds the button hidden";
  // Running well past 3.6 s would also reveal a second delivery.
  RunSeconds(5);
  ASSERT_EQ(recorder->supportItems.size(), 1u);
  EXPECT_NEAR(recorder->supportItems[0] - pressed, 3.6f, 2 * kFrame);
}

TEST_F(ControlsTest, TheFriendSwapFiresAfterThreeSecondsAndTheButtonComesBackAfterItsCooldown) {
  // The two cooldowns differ on purpose, to tell apart which is used where: the caption shows this
  // 7, while the button waits for the duo's 6.
  config->BattleConfig->SwapCoolingDown = 7;
  config->BattleConfig->DuoConfig = New<BM::DuoConfig>();
  config->BattleConfig->DuoConfig->SwapCoolingDown = 6;
  MakePanel();
  EXPECT_EQ(TextOf(ui->swapText), "7s");
  auto button = ui->SwitchButton->GetGameObject()->GetComponentInChildren<Button>();
  auto overlay = RectTransform::Create("SwapCooldown", ui->SwitchButton)->AddComponent<Image>();
  ui->SocketO_GoFriend.Call(button, overlay);
  EXPECT_FALSE(button->interactable);
  RunSeconds(2.9f);
  EXPECT_TRUE(recorder->swaps.empty());
  RunSeconds(0.2f);
  EXPECT_EQ(recorder->swaps, std::vector<bool>{true});
  // 2.9 + 0.2 + 2.8 = 5.9 s since the press, just short of the duo cooldown of 6 s; the next 0.2 s
  // crosses it. The cooldown therefore counts from the press and not from the swap at 3 s.
  RunSeconds(2.8f);
  EXPECT_FALSE(button->interactable);
  RunSeconds(0.2f);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(Logged(), std::vector<std::string>{"use_teleport"});
}

TEST_F(ControlsTest, TimedHealthBonusesReplaceEachOtherAndZeroSecondsKeepsOne) {
  MakeLinked();
  ui->SocketO_DefaultHealth.Call(200);
  EXPECT_EQ(InfoExtensions::maxHealth, 200);
  ui->SocketO_UpdateHealth.Call(150);

  ui->SocketO_PickupHealthWithTime.Call(50, 5);
  EXPECT_EQ(ui->maxHealth, 250);
  EXPECT_EQ(InfoExtensions::maxHealth, 250);
  EXPECT_EQ(rig->PlayerInventory->SocketI_GetMaxHealth.Call(), 250) << "the inventory heals up to the panel's maximum";
  EXPECT_EQ(TextOf(ui->healthText), "150/250");
  RunSeconds(2);
  // The second bonus replaces the first, giving 200 + 20 and not 250 + 20.
  ui->SocketO_PickupHealthWithTime.Call(20, 5);
  EXPECT_EQ(ui->maxHealth, 220);
  // Now 5.5 s after the first pick-up, past its 5 s; had its timer survived, the maximum would
  // already have dropped to 200.
  RunSeconds(3.5f);
  EXPECT_EQ(ui->maxHealth, 220) << "the first timer was stopped";
  RunSeconds(1.6f);
  EXPECT_EQ(ui->maxHealth, 200);
  EXPECT_EQ(InfoExtensions::maxHealth, 200);
  EXPECT_EQ(TextOf(ui->healthText), "150/200");
  // Only the timer that ran to its end gives a medal; the replaced one gives none.
  ASSERT_EQ(recorder->medals.size(), 1u);
  EXPECT_EQ(recorder->medals[0].first, SkillType::Heart);

  ui->SocketO_PickupHealthWithTime.Call(30, 0);
  RunSeconds(60);
  EXPECT_EQ(ui->maxHealth, 230) << "a bonus without time stays for the battle";
}

TEST_F(ControlsTest, HealthReadOutFlashesOnHealsAndAsksForRegenerationInUndyingRounds) {
  Ref<BotManager> bots = MakeManager();
  client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  client->myFightConfig = Level();
  // With -1, round 1 qualifies for regeneration, as the checks below show; a set number has to
  // match the current round.
  Level()->UndyingRound = -1;
  MakePanel();
  engine.Step();
  // The panel asks for the round through this socket, and the recorder always answers 1.
  ui->SocketO_GetCurrentRound.Register(Bind<&ControlRecorder::CurrentRound>(recorder));

  // A drop from full health must not flash; only a rise such as 60 to 80 does.
  ui->SocketO_UpdateHealth.Call(60);
  EXPECT_EQ(TextOf(ui->healthText), "60/100");
  EXPECT_FLOAT_EQ(ui->HPSliderController->Value(), 0.6f);
  EXPECT_FALSE(ui->effectObj->ActiveSelf());
  ui->SocketO_UpdateHealth.Call(80);
  EXPECT_TRUE(ui->effectObj->ActiveSelf());
  RunSeconds(1.05f);
  EXPECT_FALSE(ui->effectObj->ActiveSelf()) << "the flash stays 1 s";

  // The kill regeneration clears the flag to skip one flash; the next heal flashes again.
  bots->ShowEffectHeal = false;
  ui->SocketO_UpdateHealth.Call(90);
  EXPECT_FALSE(ui->effectObj->ActiveSelf());
  ui->SocketO_UpdateHealth.Call(95);
  EXPECT_TRUE(ui->effectObj->ActiveSelf());

  ui->SocketO_DefaultHealth.Call(200);
  // 41 and 40 sit on either side of the limit, a fifth of the maximum of 200. Reaching 40 exactly
  // already asks for regeneration, here of 60.
  ui->SocketO_UpdateHealth.Call(41);
  EXPECT_TRUE(recorder->regenerations.empty());
  ui->SocketO_UpdateHealth.Call(40);
  EXPECT_EQ(recorder->regenerations, std::vector<int32_t>{60});
  Level()->UndyingRound = 3;
  ui->SocketO_UpdateHealth.Call(30);
  EXPECT_EQ(recorder->regenerations.size(), 1u) << "round 1 is not the undying round";
  ui->SocketO_DBNO.Call(true);
  // The colour is taken at a fixed 0.1 of the gradient; the actual health, 30 of 200, would give
  // 0.15.
  EXPECT_EQ(ui->HPSliderController->m_FillImage->color, ui->HPSliderController->hpGradient.Evaluate(0.1f));
}

TEST_F(ControlsTest, AmmunitionPiercingAndArmourReadOuts) {
  // The list starts empty so that weapon 1 is not yet a primary; it is added later to show the
  // other piercing read-out.
  config->WeaponTypeConfig->Primaries = NewList<int32_t>();
  auto sniper = FixtureMachineGun();
  sniper->Id = 2;
  sniper->PiercingArmorPower = 0;
  config->Weapons->push_back(sniper);
  auto head = New<BM::Armor>(), body = New<BM::Armor>();
  head->Id = 31;
  body->Id = 41;
  for (auto& a : {head, body}) {
    a->Level = 3;
    a->ArmorUpgradeInfos = NewList<Ref<BM::ArmorUpgradeInfo>>();
    // The two entries differ so that the fill shows which one is used. At level 3 it is the
    // second: 150 of 200 gives 0.75, while 100 would overfill the bar.
    for (int32_t full : {100, 200}) {
      auto info = New<BM::ArmorUpgradeInfo>();
      info->ArmorAttribute = New<BM::ArmorAttribute>();
      info->ArmorAttribute->Reliability = full;
      a->ArmorUpgradeInfos->push_back(info);
    }
  }
  config->Armors = NewList<Ref<BM::Armor>>({head, body});
  config->ArmorTypeConfig = New<BM::ArmorTypeConfig>();
  config->ArmorTypeConfig->Heads = NewList<int32_t>({31});
  config->ArmorTypeConfig->Bodys = NewList<int32_t>({41});
  MakeLinked();

  // Published by the inventory, so this one passes through the link; the calls after it go
  // straight to the panel.
  rig->PlayerInventory->SocketO_UpdateAmmo.Publish(1, 17, 120, false);
  EXPECT_EQ(TextOf(ui->ammoText), "17/120");
  ui->SocketO_UpdateAmmo.Call(2, 3, 4, true);
  EXPECT_EQ(TextOf(ui->ammoText), "17/120") << "another weapon's ammunition is not shown";
  ui->SocketO_UpdateAmmo.Call(1, 16, 120, true);
  // The medal comes from the last update alone: the first had its flag off, and the one before it
  // belonged to another weapon.
  ASSERT_EQ(recorder->medals.size(), 1u);
  EXPECT_EQ(recorder->medals[0].first, SkillType::Bird);

  EXPECT_FALSE(ui->PiercingArmor->GetGameObject()->ActiveSelf());
  rig->PlayerInventory->SocketO_PickupArmorPiercing.Call(30);
  EXPECT_TRUE(ui->PiercingArmor->GetGameObject()->ActiveSelf());
  EXPECT_EQ(TextOf(ui->PiercingArmor->valueText), "0%") << "not a sniper primary: the weapon's own power";
  config->WeaponTypeConfig->Primaries->push_back(1);
  ui->SocketO_UpdateArmorPiercing.Call(30);
  EXPECT_EQ(TextOf(ui->PiercingArmor->valueText), "30%");
  EXPECT_FALSE(ui->PiercingWall->GetGameObject()->ActiveSelf());

  client = GameObject::Create("GameClient")->AddComponent<Netwrok::GameClient>();
  // Only the body piece, 41, is in the list, so the head's bar must stay hidden.
  ui->OnReliabilityChanged(NewList<Ref<BM::ArmorData>>({New<BM::ArmorData>(41, 1, 150)}));
  EXPECT_TRUE(ui->BASliderController->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ui->HASliderController->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(ui->BASliderController->fillImage->FillAmount(), 0.75f);
  // The level marks count from 0, so level 3 lights index 2.
  EXPECT_TRUE(ui->BASliderController->levels[2]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ui->BASliderController->levels[3]->GetGameObject()->ActiveSelf());
  ui->OnReliabilityChanged(NewList<Ref<BM::ArmorData>>());
  EXPECT_FALSE(ui->BASliderController->GetGameObject()->ActiveSelf());
}

}  // namespace battle_test
