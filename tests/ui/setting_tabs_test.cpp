// The settings screen's tabs on the menu's engine loop: each Control, Sound and Graphics row opens
// with its stored setting (storing the default when none is stored), a change stores it, the rows
// that depend on a switch follow it, the mute toggles and volume sliders move each other, the
// Default button restores the shown page's defaults, the Info tab shows the player, the versions
// and the device; the language list, the server list, the social links and the feedback mail.
// Driven through the UI driver, as a player's presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/io/DeviceFacts.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/io/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "services/ApiEnvelopes.h"
#include "services/ServiceTypes.h"
#include "services/SocialSignIn.h"
#include "services/app/UrlOpener.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/settings/Setting.h"
#include "ui/shell/Switch.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Stands in for the rest of the menu: its methods are bound as listeners or answers, and each
// writes what it received as text, so a test can compare both the number of calls and their order
// with a plain list of strings. Setting changes go to `what` and popups to `boxes`, so one never
// disturbs a check on the other.
struct TabHeard {
  std::vector<std::string> what;
  // `std::to_string` writes a float with six decimals, so a heard value of 0.2 is recorded as
  // "sensitivity 0.200000".
  void Sensitivity(float v) { what.push_back("sensitivity " + std::to_string(v)); }
  void Layout() { what.push_back("layout changed"); }
  void Graphic() { what.push_back("graphic changed"); }
  using Account = services_detail::RS::GetAccountResponseData;
  Ref<Account> account;
  // The account is read when the question is asked, so a test must fill `account` before it opens
  // the screen with `Open(true)`.
  services_detail::RecordAnswer<Account> Answer() {
    return New<Korvane::API::SharedData::Models::Core::HttpResponse<Ref<Account>>>(
        Korvane::API::SharedData::Enums::ReturnCode::OK, Str(""), account);
  }
  // `Confirm` keeps the question and its OK action without running it. That lets a test look at
  // the state while the question is still open and then answer yes by calling `ok()`.
  PopupConfirmEnum asked = PopupConfirmEnum::None;
  Action ok;
  std::vector<std::string> boxes;
  void Box(Str text) { boxes.push_back(text.ValueOr("")); }
  // The kind is recorded as its enum number. The account links test builds its expected texts with
  // the same cast, so the two must stay in step.
  void Link(PopupConfirmEnum kind) { boxes.push_back("confirm " + std::to_string(static_cast<int>(kind))); }
  void Confirm(PopupConfirmEnum kind, Action okAction) {
    asked = kind;
    ok = std::move(okAction);
  }
  void Language(Str from, Str to) { what.push_back("language " + from.ValueOr("") + " -> " + to.ValueOr("")); }
};

class SettingTabs : public ::testing::Test {
 protected:
  // The order matters: the driver boots first, then the stored settings are wiped, and only then
  // are audio and control settings initialised, so they start from an empty store. Wiping before
  // the boot would leave whatever the boot stores, and the tests on defaults would read that
  // instead.
  void SetUp() override {
    d.Boot();
    // A fresh install's start-up settings (the driver's menu starts as if already played).
    PlayerPrefs::DeleteAll();
    Config::CurrentQualityLevel = 1;
    Config::InitAudio();
    Config::InitController();
    // Kept so that `TearDown` can put back the real memory size, which the Info tab test replaces
    // with 3072.
    memoryMb = SystemInfo::SystemMemorySize();
    E_LSetting::RegisterTemplate();
    Config::OnSensitiveChange.AddListener(Bind<&TabHeard::Sensitivity>(heard));
    Config::OnCustomControlChange.AddListener(Bind<&TabHeard::Layout>(heard));
    Config::OnGraphicChange.AddListener(Bind<&TabHeard::Graphic>(heard));
    // Unlike the three events above, this is a single callback that is assigned, not a list that
    // is added to, so `TearDown` empties it instead of removing a listener.
    Config::OnLanguageChange = Bind<&TabHeard::Language>(heard);
  }
  // The events, device facts, language and network state are static and outlive the fixture, so
  // what a test changes there must be put back here or the next test would start with it.
  // `RemoveListener` gets a freshly made `Bind` with the same method and target, which is how the
  // listener added in `SetUp` is found again.
  void TearDown() override {
    Config::OnSensitiveChange.RemoveListener(Bind<&TabHeard::Sensitivity>(heard));
    Config::OnCustomControlChange.RemoveListener(Bind<&TabHeard::Layout>(heard));
    Config::OnGraphicChange.RemoveListener(Bind<&TabHeard::Graphic>(heard));
    Config::OnLanguageChange = {};
    DeviceFacts::SetSupportsGyroscope(false);
    DeviceFacts::SetMemory(-1, -1);
    SystemInfo::SetSystemMemorySize(memoryMb);
    Localization::SetCurrentLanguage(Localization::Languages().front());
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    Config::LocalCollectionVersion = Str("");
  }
  // The screen after its first frame; with `answerAccount` the menu answers its account question.
  Ref<C_LSetting> Open(bool answerAccount = false) {
    layer = EngineObject::Instantiate(Resources::Load(LayerTemplates::PathOf("E_LSetting")));
    layer->GetComponent<Canvas>()->SetSortingOrder(1000);
    Ref<C_LSetting> screen = layer->GetComponent<C_LSetting>();
    // Registered between the creation and the first frame, so the answer is already in place when
    // that frame runs.
    if (answerAccount) screen->SocketI->GetAccount->Register(Bind<&TabHeard::Answer>(heard));
    d.Advance(0.05f);
    return screen;
  }
  // The assertion inside this helper ends only the helper when it fails; the calling test
  // continues and reports its own failures after it.
  void OpenTab(const Ref<C_LSetting>& screen, C_LSetting::Tab tab) {
    ASSERT_TRUE(ui.Click(screen->ButtonList[tab]->GetGameObject()));
  }
  bool Press(const Ref<Switch>& control) { return ui.Click(control->GetGameObject()); }
  // Asks for the state in the hierarchy, so a row also counts as hidden when a parent is off, for
  // example when its tab page is not the open one.
  static bool Shown(const Ref<GameObject>& row) { return row->ActiveInHierarchy(); }
  static Str ValueLabel(const Ref<Slider>& slider) {
    return slider->GetTransform()->Find("Value")->GetGameObject()->GetComponent<Text>()->GetText();
  }

  // Members are destroyed in reverse order, so the driver, declared first, goes last, after the
  // references to the layer and the recorder have been released.
  MenuDriver d{Packaged()};
  UiDriver ui;
  Ref<GameObject> layer;
  int32_t memoryMb = 0;
  std::shared_ptr<TabHeard> heard = std::make_shared<TabHeard>();
};

TEST_F(SettingTabs, ControlSlidersOpenWithTheirStoredDefaultsAndStoreWhatTheyAreMovedTo) {
  DeviceFacts::SetSupportsGyroscope(true);
  Ref<C_LSetting> screen = Open();
  EXPECT_TRUE(heard->what.empty()) << "loading raises no setting change";
  // The slider is named by a pointer to member, so one loop can run the same checks over different
  // fields of the screen. `stored` is the default expected at opening. `moved` and `expected`
  // differ only where the setting limits the value: sensitivity moved to 0.1 is stored as 0.2.
  struct Row {
    Ref<Slider> C_LSetting::*slider;
    const char* key;
    float stored;  // stored at opening, and shown
    float moved, expected;
  } rows[] = {
      {&C_LSetting::sensitivity, "float_aim", ConfigDataHelper::GetSensitive(), 0.1f, 0.2f},
      {&C_LSetting::sensitivityScope, "float_aimScope", ConfigDataHelper::GetSensitiveScope(), 3.5f, 3.5f},
      {&C_LSetting::sensitivityGyroscope, "float_aimGyroscope", 0.135f, 0.5f, 0.5f},
      {&C_LSetting::friction, "float_friction", 15, 22, 22},
      {&C_LSetting::accelerationMin, "float_acceleration_min", 0.04f, 0.3f, 0.3f},
      {&C_LSetting::accelerationMax, "float_acceleration_max", 0.4f, 1.5f, 1.5f},
  };
  // The advanced and gyroscope rows open hidden and follow their switches.
  EXPECT_FALSE(Shown(screen->frictionObject));
  EXPECT_FALSE(Shown(screen->accelerationMaxObject));
  EXPECT_TRUE(Shown(screen->gyroscopeObject)) << "the device has a gyroscope";
  EXPECT_FALSE(Shown(screen->sensitiveGyroscopeObject));
  // Both switches go on before the loop so that the friction, acceleration and gyroscope sliders
  // are on shown rows when they are moved.
  ASSERT_TRUE(Press(screen->advanceSetting));
  ASSERT_TRUE(Press(screen->gyroscopeSetting));
  EXPECT_TRUE(Shown(screen->frictionObject));
  EXPECT_TRUE(Shown(screen->accelerationMaxObject));
  EXPECT_TRUE(Shown(screen->sensitiveGyroscopeObject));
  EXPECT_EQ(PlayerPrefs::GetInt("bool_advancesetting", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("bool_gyroscopesetting", -1), 1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const Ref<Slider>& slider = (*screen).*row.slider;
    // A missing key reads as -1, which is none of the expected values, so this check also proves
    // that opening the screen stored the default.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(row.key, -1), row.stored);
    EXPECT_FLOAT_EQ(slider->Value(), row.stored);
    ASSERT_TRUE(ui.Set(slider, row.moved));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(row.key, -1), row.expected);
  }
  // The whole list is compared, so this also shows that the two switches and the other five
  // sliders raised none of the recorded events. Only the first slider's move was heard, with the
  // limited value 0.2 and not the 0.1 it was set to.
  EXPECT_EQ(heard->what, std::vector<std::string>{"sensitivity 0.200000"}) << "the floor is what the aim hears";
  EXPECT_EQ(ValueLabel(screen->sensitivityScope), Str("3.5")) << "a slider not starting at 0 shows its value";
  ASSERT_TRUE(Press(screen->advanceSetting));
  EXPECT_FALSE(Shown(screen->frictionObject));
}

TEST_F(SettingTabs, ControlSwitchesShowTheCurrentFlagsAndStoreAPress) {
  Ref<C_LSetting> screen = Open();
  struct Row {
    Ref<Switch> C_LSetting::*control;
    const char* key;
    bool opensOn;
  } rows[] = {
      {&C_LSetting::autoAim, "toggle_autoaima", true},
      {&C_LSetting::moveableJoystick, "bool_fixedjoystick", false},
      {&C_LSetting::bulletTrailSetting, "bool_bullettrailsetting", true},
      {&C_LSetting::advanceSetting, "bool_advancesetting", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const Ref<Switch>& control = (*screen).*row.control;
    EXPECT_EQ(control->IsOn(), row.opensOn);
    // A press flips the state, so the stored flag is the opposite of the opening one: auto-aim
    // opens on and stores 0, the joystick opens off and stores 1.
    ASSERT_TRUE(Press(control));
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), row.opensOn ? 0 : 1);
  }
  // The fire assist switch itself was never touched. The 1 comes from the joystick press in the
  // loop, which stored 1 under its own key as well.
  EXPECT_EQ(PlayerPrefs::GetInt("toggle_fireassist", -1), 1) << "fire assist follows the fixed joystick";
  EXPECT_FALSE(Shown(screen->gyroscopeObject)) << "no gyroscope on this device";
  EXPECT_FALSE(Shown(screen->sensitiveGyroscopeObject));

  // Aim assist turns auto-aim off through auto-aim's own handler; a switch set to its own state
  // raises nothing.
  ASSERT_TRUE(Press(screen->autoAim));
  ASSERT_TRUE(screen->autoAim->IsOn());
  screen->HandleAimAssistChanged(true);
  EXPECT_FALSE(screen->autoAim->IsOn());
  EXPECT_EQ(PlayerPrefs::GetInt("toggle_aimassist", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("toggle_autoaima", -1), 0);
  // 7 is a marker that the switch's handler would not write, as it stores 0 or 1. It is still
  // there after the switch is set to the state it already has, which proves the handler did not
  // run.
  PlayerPrefs::SetInt("toggle_autoaima", 7);
  screen->autoAim->SetIsOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("toggle_autoaima", -1), 7);
}

TEST_F(SettingTabs, VolumeSlidersAndMuteTogglesMoveEachOther) {
  // The stored volume and the mute are set before the screen opens, because the checks below are
  // on what the page shows at opening.
  Config::SetMusic(0.6f);
  Config::SetSoundFXMute(true);
  Ref<C_LSetting> screen = Open();
  OpenTab(screen, C_LSetting::Sound);
  EXPECT_FLOAT_EQ(screen->music->Value(), 0.6f);
  EXPECT_TRUE(screen->soundFXTgl->IsOn());
  EXPECT_FLOAT_EQ(screen->soundFX->Value(), 0) << "a muted channel shows 0";
  EXPECT_FLOAT_EQ(screen->enviromentMusic->Value(), 0.8f);

  // Music to 0 mutes it, back up unmutes it.
  ASSERT_TRUE(ui.Set(screen->music, 0));
  EXPECT_TRUE(screen->musicTgl->IsOn());
  // Under the "Enable" keys 1 means muted and 0 means audible, the same sense as the toggles on
  // the page.
  EXPECT_EQ(PlayerPrefs::GetInt("musicEnable", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music", -1), 0);
  ASSERT_TRUE(ui.Set(screen->music, 0.456f));
  EXPECT_FALSE(screen->musicTgl->IsOn());
  EXPECT_EQ(PlayerPrefs::GetInt("musicEnable", -1), 0);
  // The percentage is cut off, not rounded: 0.456 is 45.6 percent and is shown as 45.
  EXPECT_EQ(ValueLabel(screen->music), Str("45")) << "a slider from 0 shows its percentage";

  // Unmuting the effects gives 0.8 whatever they were before muting; muting the environment
  // stores volume 0.
  ASSERT_TRUE(ui.Set(screen->soundFXTgl, false));
  EXPECT_FLOAT_EQ(screen->soundFX->Value(), 0.8f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound", -1), 0.8f);
  EXPECT_EQ(PlayerPrefs::GetInt("soundEnable", -1), 0);
  ASSERT_TRUE(ui.Set(screen->enviromentTgl, true));
  EXPECT_FLOAT_EQ(screen->enviromentMusic->Value(), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("enviroment", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("enviromentEnable", -1), 1);

  // Battle music: the slider at 0 mutes it; unmuting leaves the slider at 0.
  ASSERT_TRUE(ui.Set(screen->battleMusic, 0));
  // Battle music is coupled in one direction only here. The slider at 0 turns the mute on, but
  // turning the mute off stores 0 under its key and does not bring back 0.8 as it does for the
  // effects.
  EXPECT_TRUE(screen->battleMusicTgl->IsOn());
  EXPECT_EQ(PlayerPrefs::GetInt("battlemusicEnable", -1), 1);
  ASSERT_TRUE(ui.Set(screen->battleMusicTgl, false));
  EXPECT_FLOAT_EQ(screen->battleMusic->Value(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("battlemusicEnable", -1), 0);
  ASSERT_TRUE(Press(screen->battleMusicSetting));
  EXPECT_EQ(PlayerPrefs::GetInt("bool_battlemusicsetting", -1), 0);
}

TEST_F(SettingTabs, WithoutAnEnabledBattleMusicItsSliderAndSwitchAreHidden) {
  ConfigDataHelper::GetBattleMusic()->Enable = false;
  Ref<C_LSetting> screen = Open();
  OpenTab(screen, C_LSetting::Sound);
  EXPECT_FALSE(Shown(screen->battleMusic->GetGameObject()));
  EXPECT_FALSE(Shown(screen->battleMusicSetting->GetGameObject()));
  // The music slider is on the same page, so seeing it shown proves the page is open and that the
  // two battle music rows are hidden for their own reason.
  EXPECT_TRUE(Shown(screen->music->GetGameObject()));
}

TEST_F(SettingTabs, GraphicsRowsStoreAndApplyAtOnce) {
  Ref<C_LSetting> screen = Open();
  OpenTab(screen, C_LSetting::Graphics);
  EXPECT_TRUE(screen->qualityDrpNornal->IsOn()) << "level 1 when none is stored";
  // The levels are named and the one in use is marked.
  std::vector<std::string> levels;
  for (const Ref<Toggle>& level : {screen->qualityDrpLow, screen->qualityDrpNornal, screen->qualityDrpHigh}) {
    levels.push_back(level->GetGameObject()->GetComponentInChildren<Text>()->VisibleText());
    // The mark is the toggle's graphic. It must be active on the level in use and on no other, so
    // the comparison covers both the marked and the unmarked levels.
    EXPECT_EQ(level->graphic->IsActiveAndEnabled(), level == screen->qualityDrpNornal);
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"Low", "Normal", "High"}));
  d.Advance(0.05f);  // the page's switches show their state from their first frame
  EXPECT_EQ(LayoutCheck::Run(*layer, "E_LSetting"), std::vector<std::string>{});
  EXPECT_FALSE(screen->antiAliasing->IsOn());
  EXPECT_FLOAT_EQ(screen->fpsSlider->Value(), 60);
  ASSERT_TRUE(ui.Set(screen->qualityDrpHigh, true));
  EXPECT_FALSE(screen->qualityDrpNornal->IsOn()) << "one level at a time";
  EXPECT_EQ(PlayerPrefs::GetInt("graphic", -1), 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // Setting High also turns Normal off, so two toggles change. One recorded event shows that only
  // the toggle that went on applies its level.
  EXPECT_EQ(heard->what, std::vector<std::string>{"graphic changed"}) << "the level turned off raises nothing";
  ASSERT_TRUE(Press(screen->antiAliasing));
  // The stored number is the one handed to the quality settings, 2 for on, and not a 0 or 1 flag
  // as with the other switches.
  EXPECT_EQ(PlayerPrefs::GetInt("antialiasing", -1), 2);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
  ASSERT_TRUE(ui.Set(screen->fpsSlider, 30));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float_fps", -1), 30);
  ASSERT_TRUE(Press(screen->fpsSetting));
  EXPECT_EQ(PlayerPrefs::GetInt("bool_fpssetting", -1), 1);
}

TEST_F(SettingTabs, DefaultRestoresTheShownPageOnly) {
  DeviceFacts::SetSupportsGyroscope(true);
  Ref<C_LSetting> screen = Open();
  // The Control settings are moved away from their defaults first, so that finding the defaults
  // later proves that the button restored them.
  ASSERT_TRUE(Press(screen->advanceSetting));
  ASSERT_TRUE(Press(screen->gyroscopeSetting));
  ASSERT_TRUE(Press(screen->moveableJoystick));
  ASSERT_TRUE(Press(screen->bulletTrailSetting));
  ASSERT_TRUE(ui.Set(screen->sensitivity, 12));
  ASSERT_TRUE(ui.Set(screen->friction, 3));
  ASSERT_TRUE(ui.Set(screen->sensitivityGyroscope, 0.9f));
  // Written straight to the store, since this flag is not changed through a row in this test;
  // Default on the Control page must still bring it back to 0.
  PlayerPrefs::SetInt("autoAttackButtonOn", 1);
  OpenTab(screen, C_LSetting::Sound);
  ASSERT_TRUE(ui.Set(screen->music, 0.3f));
  ASSERT_TRUE(ui.Set(screen->soundFXTgl, true));

  // On the Graphics page Default leaves both pages as they are.
  OpenTab(screen, C_LSetting::Graphics);
  // The presses and slider moves above have already recorded events, so the list is emptied to
  // leave only what the Default button raises.
  heard->what.clear();
  ASSERT_TRUE(ui.Click(screen->defaultButton->GetGameObject()));
  EXPECT_TRUE(heard->what.empty());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music", -1), 0.3f);

  OpenTab(screen, C_LSetting::Sound);
  ASSERT_TRUE(ui.Click(screen->defaultButton->GetGameObject()));
  for (const char* key : {"sound", "music", "battlemusic", "enviroment"}) {
    SCOPED_TRACE(key);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, -1), 0.8f);
  }
  for (const char* key : {"soundEnable", "musicEnable", "battlemusicEnable", "enviromentEnable"})
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
  EXPECT_FALSE(screen->soundFXTgl->IsOn());
  EXPECT_FLOAT_EQ(screen->soundFX->Value(), 0.8f);
  EXPECT_EQ(PlayerPrefs::GetFloat("float_aim", -1), 12) << "the Control page keeps its settings";

  OpenTab(screen, C_LSetting::Control);
  heard->what.clear();
  // Read before the press, because Default also sets the language to "en" and the change event
  // names the old code as well as the new one.
  const std::string language = Config::CurrentLanguageCode.ValueOr("");
  ASSERT_TRUE(ui.Click(screen->defaultButton->GetGameObject()));
  struct Stored {
    const char* key;
    float value;
  } floats[] = {{"float_aim", ConfigDataHelper::GetSensitive()},
                {"float_aimScope", ConfigDataHelper::GetSensitiveScope()},
                {"float_aimGyroscope", 0.135f},
                {"float_friction", 15},
                {"float_acceleration_min", 0.04f},
                {"float_acceleration_max", 0.4f}};
  for (const Stored& s : floats) EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(s.key, -1), s.value) << s.key;
  struct Flag {
    const char* key;
    int value;
  } flags[] = {{"toggle_autoaima", 1},       {"toggle_aimassist", 0},        {"bool_fixedjoystick", 0},
               {"toggle_fireassist", 0},     {"bool_bullettrailsetting", 1}, {"bool_advancesetting", 0},
               {"bool_gyroscopesetting", 0}, {"autoAttackButtonOn", 0}};
  // Reading with -1 as the fallback makes a key that is absent fail too, so Default must leave a
  // value stored under each of these keys, not merely delete them.
  for (const Flag& f : flags) EXPECT_EQ(PlayerPrefs::GetInt(f.key, -1), f.value) << f.key;
  EXPECT_FLOAT_EQ(screen->sensitivity->Value(), ConfigDataHelper::GetSensitive());
  EXPECT_FLOAT_EQ(screen->friction->Value(), 15);
  EXPECT_TRUE(screen->bulletTrailSetting->IsOn());
  EXPECT_FALSE(Shown(screen->frictionObject)) << "the advanced rows follow the switch";
  EXPECT_FALSE(Shown(screen->sensitiveGyroscopeObject));
  EXPECT_EQ(PlayerPrefs::GetString("language").ValueOr(""), "en");
  EXPECT_EQ(Config::CurrentLanguageCode.ValueOr(""), "en");
  // Searched for anywhere in the list, since Default raises other events too and their order is
  // not fixed here. Only the last event is checked by position.
  EXPECT_NE(std::find(heard->what.begin(), heard->what.end(), "language " + language + " -> en"), heard->what.end());
  // Calling `back()` on an empty vector is undefined, so the test stops here if nothing was heard.
  ASSERT_FALSE(heard->what.empty());
  EXPECT_EQ(heard->what.back(), "layout changed") << "the fire switch is offered again";
}

TEST_F(SettingTabs, TheInfoTabShowsThePlayerTheVersionsAndTheDevice) {
  Config::PlayerData->AccountName = Str("Harbor");
  Config::PlayerData->AccountLevel = 17;
  Config::LocalCollectionVersion = Str("c42");
  DeviceFacts::SetDeviceModel("Tablet 9");
  DeviceFacts::SetOperatingSystem("System 12");
  DeviceFacts::SetGraphicsDeviceName("Vector");
  // The total is one unit short of 6 MB, so the expected "5 MB" shows that the division drops the
  // remainder. The allocated amount is an exact 2 MB.
  DeviceFacts::SetMemory(5 * C_LSetting::MemoryDivider + C_LSetting::MemoryDivider - 1, 2 * C_LSetting::MemoryDivider);
  SystemInfo::SetSystemMemorySize(3072);
  Ref<C_LSetting> screen = Open();
  OpenTab(screen, C_LSetting::Info);
  // Inside this test the name hides the fixture's `Shown` function, which is why the loop asks
  // `ui.Visible` instead.
  struct Shown {
    Ref<Text> C_LSetting::*text;
    std::string expected;
  } texts[] = {
      {&C_LSetting::displayNameTxt, "Harbor"},
      {&C_LSetting::levelTxt, "17"},
      {&C_LSetting::gameVersionTxt, Config::Version.ValueOr("")},
      {&C_LSetting::bundleVersionTxt, std::to_string(Config::VCode)},
      {&C_LSetting::dataVersionTxt, ConfigDataHelper::GetVersionData()->Version.ValueOr("")},
      {&C_LSetting::metaVersionTxt, "c42"},
      {&C_LSetting::modelTxt, "Tablet 9"},
      {&C_LSetting::osTxt, "System 12"},
      {&C_LSetting::apiTxt, "Vector"},
      {&C_LSetting::ramTxt, "3072 MB"},
      {&C_LSetting::memTotalTxt, "5 MB"},
      {&C_LSetting::memAllocTxt, "2 MB"},
  };
  for (const Shown& s : texts) {
    const Ref<Text>& text = (*screen).*s.text;
    EXPECT_EQ(text->GetText().ValueOr(""), s.expected) << text->GetGameObject()->Name();
    EXPECT_TRUE(ui.Visible(text->GetGameObject()));
  }

  // With the account answered, its name and level are shown instead of the player data's.
  heard->account = New<TabHeard::Account>();
  heard->account->AccountInfo = New<Korvane::ConfigData::Models::AccountInfo>();
  heard->account->AccountInfo->NickName = Str("Tidewatch");
  heard->account->AccountInfo->Level = 33;
  // `Open` overwrites `layer`, so the first screen is destroyed beforehand; otherwise two settings
  // screens would exist at once.
  EngineObject::Destroy(layer);
  screen = Open(true);
  EXPECT_EQ(screen->displayNameTxt->GetText(), Str("Tidewatch"));
  EXPECT_EQ(screen->levelTxt->GetText(), Str("33"));
}

TEST_F(SettingTabs, TheLanguageListMarksTheLanguageInUseAndSaveAppliesAnotherAfterTheQuestion) {
  Localization::SetCurrentLanguage(Str("German"));
  Ref<C_LSetting> screen = Open();
  screen->SocketO->ShowPopupConfirmWithAction->AddListener(Bind<&TabHeard::Confirm>(heard));
  // These are the entries' object names, compared letter by letter, so the spelling has to match
  // the template. The position is the index in `ToggleLanguageList`: German is entry 2 and
  // Japanese is entry 6. The loops index this array up to `kLanguages`, so a new language needs
  // its name here too.
  const char* const names[] = {"English",  "France",   "Germany", "Korean",   "India",     "Indonesian", "Japan",
                               "Portugar", "Russian",  "Spain",   "ThaiLand", "Turkish",   "VietNamese", "China",
                               "Arabic",   "Malaysia", "Persia",  "Uzbek",    "Ukrainian", "Kazakh"};
  for (size_t i = 0; i < C_LSetting::kLanguages; ++i) {
    const Ref<ToggleLanguage>& entry = screen->ToggleLanguageList[i];
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetGameObject()->Name(), names[i]);
    EXPECT_EQ(entry->GetTransform()->Parent(), screen->ToggleLanguageParent->GetTransform());
    // All entries share the parent's toggle group, and it is this that turns one language off when
    // another is chosen.
    EXPECT_EQ(entry->toggle->Group(), screen->ToggleLanguageParent.Get());
    EXPECT_EQ(entry->toggle->IsOn(), i == 2) << names[i] << ": the language in use is marked";
  }
  EXPECT_EQ(screen->ToggleLanguageList[0]->ToggleName->GetText(), Str("ENGLISH"));
  EXPECT_TRUE(screen->CurrentLanguage.IsNullOrEmpty()) << "marking at opening chooses nothing";
  EXPECT_FALSE(screen->saveButton->GetGameObject()->ActiveSelf());

  OpenTab(screen, C_LSetting::Language);
  ASSERT_TRUE(ui.Set(screen->ToggleLanguageList[6]->toggle, true));
  EXPECT_EQ(screen->CurrentLanguage, Str("Japanese"));
  EXPECT_FALSE(screen->ToggleLanguageList[2]->toggle->IsOn()) << "one language at a time";
  // Each language's name is read on its entry, the chosen one is marked, and Save stands on the
  // panel: the page is legible.
  for (size_t i = 0; i < C_LSetting::kLanguages; ++i)
    EXPECT_EQ(screen->ToggleLanguageList[i]->toggle->graphic->IsActiveAndEnabled(), i == 6) << names[i];
  EXPECT_EQ(LayoutCheck::Run(*layer, "E_LSetting"), std::vector<std::string>{});
  // Corner 0 is the lower left and corner 2 the upper right, so comparing these two of each
  // rectangle is enough to tell that Save lies inside the frame.
  const auto frame = RectTransform::Of(layer->GetTransform()->Find("Frame").Get())->WorldCorners();
  const auto save = RectTransform::Of(screen->saveButton->GetTransform().Get())->WorldCorners();
  EXPECT_TRUE(save[0].x >= frame[0].x && save[2].x <= frame[2].x && save[0].y >= frame[0].y && save[2].y <= frame[2].y)
      << "Save stands on the panel";
  ASSERT_TRUE(ui.Click(screen->saveButton->GetGameObject()));
  EXPECT_EQ(heard->asked, PopupConfirmEnum::ChangeLanguage);
  EXPECT_EQ(Localization::CurrentLanguage(), Str("German")) << "nothing changes before the answer";
  heard->ok();
  EXPECT_EQ(Localization::CurrentLanguage(), Str("Japanese"));

  // The language in use chosen again offers no Save; Save on another page asks nothing.
  ASSERT_TRUE(ui.Set(screen->ToggleLanguageList[0]->toggle, true));
  EXPECT_TRUE(screen->saveButton->GetGameObject()->ActiveSelf());
  // Entry 6 is Japanese, which became the language in use when the question was answered, so
  // choosing it takes the Save button away again.
  ASSERT_TRUE(ui.Set(screen->ToggleLanguageList[6]->toggle, true));
  EXPECT_FALSE(screen->saveButton->GetGameObject()->ActiveSelf());
  // The Save button looks pressed only while a pointer is down on it and it can be pressed.
  ASSERT_TRUE(ui.Set(screen->ToggleLanguageList[1]->toggle, true));
  const Ref<GameObject> pressed = screen->saveButton->GetTransform()->Find("Pressed")->GetGameObject();
  EXPECT_FALSE(pressed->ActiveSelf());
  const auto corners = RectTransform::Of(screen->saveButton->GetTransform().Get())->WorldCorners();
  const Vector3 mid = (corners[0] + corners[2]) * 0.5f;
  ui.PointerDown({mid.x, mid.y});
  EXPECT_TRUE(pressed->ActiveSelf());
  ui.PointerUp({mid.x, mid.y});
  EXPECT_FALSE(pressed->ActiveSelf());
  screen->saveButton->interactable = false;
  ui.PointerDown({mid.x, mid.y});
  EXPECT_FALSE(pressed->ActiveSelf());
  ui.PointerUp({mid.x, mid.y});
  screen->saveButton->interactable = true;

  heard->asked = PopupConfirmEnum::None;
  OpenTab(screen, C_LSetting::Sound);
  // Called directly instead of through a click. Entry 1 is still chosen and not applied, so it is
  // the open page, not the lack of a choice, that keeps the question from being asked.
  screen->SaveClicked();
  EXPECT_EQ(heard->asked, PopupConfirmEnum::None);
}

TEST_F(SettingTabs, TheAccountLinksOfferWhatTheAccountLacksAndRefuseWithoutNetwork) {
  using Enum = PopupConfirmEnum;
  auto confirm = [](Enum kind) { return "confirm " + std::to_string(static_cast<int>(kind)); };
  const std::string offline = PopupContent::code_PopupContent_NetworkError_new().ValueOr("");
  const std::string linked = PopupContent::noti_linked_account_Google().ValueOr("");
  // One account state with what the page should offer for it. Where the Facebook button is not
  // interactable its press adds nothing, so `afterPresses` then has two entries instead of three.
  // The account switch asks its question in each case, even offline.
  struct Case {
    const char* what;
    bool answered;
    const char *facebookId, *googleId;
    bool online;
    bool facebookOffered;
    Str googleLabel;
    std::vector<std::string> afterPresses;  // Facebook, then Google, then the account switch
  } cases[] = {
      {"no account answered",
       false,
       "",
       "",
       true,
       false,
       UITextContent::ui_link_google_done(),
       {linked, confirm(Enum::SwithAccount)}},
      {"nothing linked, online",
       true,
       "",
       "",
       true,
       true,
       UITextContent::ui_link_google(),
       {confirm(Enum::LogginFacebook), confirm(Enum::LogginGoogle), confirm(Enum::SwithAccount)}},
      {"nothing linked, offline",
       true,
       "",
       "",
       false,
       true,
       UITextContent::ui_link_google(),
       {offline, offline, confirm(Enum::SwithAccount)}},
      {"both linked",
       true,
       "fb1",
       "gg1",
       true,
       false,
       UITextContent::ui_link_google_done(),
       {linked, confirm(Enum::SwithAccount)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard->account = New<TabHeard::Account>();
    heard->account->AccountInfo = New<Korvane::ConfigData::Models::AccountInfo>();
    heard->account->AccountInfo->FacebookID = Str(c.facebookId);
    heard->account->AccountInfo->GoogleID = Str(c.googleId);
    Network::SetInternetReachability(c.online ? NetworkReachability::ViaLocalNetwork
                                              : NetworkReachability::NotReachable);
    if (layer) EngineObject::Destroy(layer);
    Ref<C_LSetting> screen = Open(c.answered);
    screen->SocketO->ShowPopupOk->AddListener(Bind<&TabHeard::Box>(heard));
    screen->SocketO->ShowPopupConfirm->AddListener(Bind<&TabHeard::Link>(heard));
    OpenTab(screen, C_LSetting::Account);
    EXPECT_EQ(screen->linkFacebook->interactable, c.facebookOffered);
    EXPECT_EQ(screen->linkGoogleLabel->GetText(), c.googleLabel);
    EXPECT_FALSE(screen->removeAccountPanel->ActiveSelf());
    EXPECT_FALSE(screen->linkGameCenter->GetGameObject()->ActiveSelf());
    heard->boxes.clear();
    // The results of these clicks are not asserted, because a press on a Facebook button that
    // cannot be used is part of what is tested; the recorded boxes decide.
    ui.Click(screen->linkFacebook->GetGameObject());
    ui.Click(screen->linkGoogle->GetGameObject());
    ui.Click(screen->switchAccount->GetGameObject());
    EXPECT_EQ(heard->boxes, c.afterPresses);
  }

  // Linking Google reloads the links: the button now has the one handler that tells it is linked.
  Ref<C_LSetting> screen = layer->GetComponent<C_LSetting>();
  // The screen is the one left from the last case, where both accounts were linked. The Google ID
  // is emptied in the account already handed over, and the event makes the screen read it again.
  heard->account->AccountInfo->GoogleID = Str("");
  Config::OnLinkSocialChange.Invoke(2);
  EXPECT_EQ(screen->linkGoogleLabel->GetText(), UITextContent::ui_link_google());
  heard->boxes.clear();
  ui.Click(screen->linkGoogle->GetGameObject());
  // Exactly one entry shows that the reload replaced the button's earlier handler; had the new one
  // been added beside it, the press would also have recorded the already linked message.
  EXPECT_EQ(heard->boxes, std::vector<std::string>{confirm(Enum::LogginGoogle)});
}

TEST_F(SettingTabs, FeedbackHandsTheDeviceTheSupportMailLinkOnlyWithNetwork) {
  const auto google = PlatformServices::Google(), gameCenter = PlatformServices::GameCenter();
  const auto browser = PlatformServices::Browser();
  auto device = std::make_shared<RecordingUrlOpener>();
  // `Install` sets all three services at once, so the two sign-in services are passed through
  // unchanged and only the browser is swapped for a recorder. The original one is put back at the
  // end.
  PlatformServices::Install(google, gameCenter, device);
  PopupContent::SetSupportMail(Str("help@harbor.example"));
  Ref<C_LSetting> screen = Open();
  screen->SocketO->ShowPopupOk->AddListener(Bind<&TabHeard::Box>(heard));
  OpenTab(screen, C_LSetting::Account);
  ASSERT_TRUE(ui.Click(screen->feedBackBtn->GetGameObject()));
  EXPECT_TRUE(device->Opens().empty()) << "offline";
  EXPECT_EQ(heard->boxes, std::vector<std::string>{PopupContent::code_PopupContent_NetworkError_new().ValueOr("")});
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  ASSERT_TRUE(ui.Click(screen->feedBackBtn->GetGameObject()));
  ASSERT_EQ(device->Opens().size(), 1u);
  // The subject and body are percent-encoded, with each space written as %20, since a mail link
  // cannot hold plain spaces.
  EXPECT_EQ(device->Opens()[0].url, "mailto:help@harbor.example?subject=Reef%20Tempest&body=Hi%20there!");
  PlatformServices::Install(google, gameCenter, browser);
  PopupContent::SetSupportMail(Str(""));
}

TEST_F(SettingTabs, TheServerListOffersTheConfiguredServersAndAnotherChoiceRestartsTheMenu) {
  const auto& servers = *ConfigDataHelper::GetAPIConnectionConfig()->ListServer;
  // The test uses servers 0 and 1, so it stops here if the configuration has fewer than two.
  ASSERT_GE(servers.size(), 2u);
  Config::ServerSelected = servers[1]->Name;
  Ref<C_LSetting> screen = Open();
  ASSERT_EQ(screen->listServerDrp->options.size(), servers.size());
  for (size_t i = 0; i < servers.size(); ++i) EXPECT_EQ(Str(screen->listServerDrp->options[i].text), servers[i]->Name);
  EXPECT_EQ(screen->listServerDrp->Value(), 1) << "the selected server is shown";
  EXPECT_TRUE(Config::IsPlayed) << "showing the list chooses nothing";

  OpenTab(screen, C_LSetting::Account);
  ASSERT_TRUE(ui.Set(screen->listServerDrp, 1));
  EXPECT_FALSE(PlayerPrefs::HasKey("severselected")) << "the server in use chosen again changes nothing";
  ASSERT_TRUE(ui.Set(screen->listServerDrp, 0));
  EXPECT_EQ(PlayerPrefs::GetString("severselected"), servers[0]->Name);
  EXPECT_EQ(screen->selectedServerUrl, servers[0]->Url);
  EXPECT_FALSE(Config::IsPlayed) << "the menu runs its whole start-up again";
  d.Advance(0.1f);
  // The reference reads as false once its object is destroyed, so after this frame neither `layer`
  // nor `screen` may be used.
  EXPECT_FALSE(layer) << "the menu scene was loaded again";
}

TEST_F(SettingTabs, AServerNamedTwiceLeavesTheListEmpty) {
  auto& servers = *ConfigDataHelper::GetAPIConnectionConfig()->ListServer;
  // The configured list is edited in place, and before the screen opens, as the options are
  // checked right after opening. The repeated name empties the whole list: neither the first of
  // the two servers nor any other entry is kept, in the dropdown or in `serverList`.
  servers[1]->Name = servers[0]->Name;
  Ref<C_LSetting> screen = Open();
  EXPECT_TRUE(screen->listServerDrp->options.empty());
  EXPECT_EQ(screen->serverList->Count(), 0);
}

}  // namespace
}  // namespace ui_test
