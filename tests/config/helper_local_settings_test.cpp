// The local settings: stored preferences under their exact keys across an engine restart, the
// read-with-default rule, start-up loading, events, the audio channel volumes, identities and the
// graphics quality choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Storage.h"
#include "engine/io/SystemInfo.h"
#include "engine/loop/Engine.h"
#include "engine/render/QualitySettings.h"
#include "framework/Delegate.h"
#include "framework/SoundVolumes.h"
#include "framework/ZTracking.h"

namespace fs = std::filesystem;
using Korvane::ConfigData::GameConfig;
using namespace Korvane::ConfigData::Models;
using VelmorFW::EventDriven::Bind;

namespace {

// Collects what the settings announce, in order.
class Recorder {
 public:
  // One text per notice, kept in arrival order, so a single vector comparison checks the payloads,
  // the order and that nothing extra was announced.
  std::vector<std::string> seen;
  void Float(float v) { seen.push_back("float " + std::to_string(v)); }
  // Looks at the store while the notice is running. That is how a test can tell whether the
  // joystick key was written before or after this callback, so it needs a store that does not hold
  // the key yet.
  void FireAssist(bool v) {
    // Fire assist is stored before the joystick's own key is written.
    seen.push_back(std::string("fire ") + (v ? "on" : "off") +
                   (PlayerPrefs::HasKey("bool_fixedjoystick") ? " after joystick" : " before joystick"));
  }
  void Joystick(bool v) { seen.push_back(std::string("joystick ") + (v ? "on" : "off")); }
  void Social(int32_t v) { seen.push_back("social " + std::to_string(v)); }
  // The notice carries no argument, so the engine's level is read at the moment of the call. An
  // entry with the new level shows that the engine was switched before listeners were told.
  void Graphic() { seen.push_back("graphic " + std::to_string(QualitySettings::GetQualityLevel())); }
  // Either text may be null; the placeholder keeps a null apart from an empty text in the recorded
  // line.
  void Language(Str previous, Str next) {
    seen.push_back("language " + previous.ValueOr("<null>") + " -> " + next.ValueOr("<null>"));
  }
};

// Stands in for the audio component, which is not built yet.
class ScriptedSound : public SoundVolumes {
 public:
  // Volumes are recorded through std::to_string, which prints six decimals: 0.5f becomes "sound
  // 0.500000".
  std::vector<std::string> calls;
  void SetVolumeSound(float v) override { calls.push_back("sound " + std::to_string(v)); }
  void SetVolumeMusic(float v) override { calls.push_back("music " + std::to_string(v)); }
  void SetVolumeBattleMusic(float v) override { calls.push_back("battle " + std::to_string(v)); }
  void SetVolumeEnviromentMusic(float v) override { calls.push_back("ambient " + std::to_string(v)); }
};

// Gives each test its own data folder and engine. The Config fields are static and outlive both,
// so SetUp puts back by hand the ones that would carry over from an earlier test.
class LocalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side out of each
    // other's folder.
    root_ = fs::temp_directory_path() / ("shorehold_settings_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind under the same name could already hold prefs.txt, and StoredOnDisk
    // would then be true before the test stored anything.
    fs::remove_all(root_);
    fs::create_directories(root_);
    Start();
    ConfigDataHelper::data = nullptr;
    // InitAllSetting does nothing while this flag is set, so a leftover true would silently skip
    // start-up loading in the tests that check it.
    Config::IsPlayed = false;
    // The language test relies on this null: its first notice must report "<null>" as the previous
    // language.
    Config::CurrentLanguageCode = nullptr;
    // Matches the engine level set two lines below, so the copy in Config and the engine start out
    // in agreement.
    Config::CurrentQualityLevel = 1;
    // Differs from the start-up default of 0.8, so a later 0.8 can only come from loading.
    Config::SoundVolumn = 0;
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetAntiAliasing(0);
    SystemInfo::SetSystemMemorySize(4096);
  }
  void TearDown() override {
    // Shutting the engine down saves the store into root_, so this has to come before the folder
    // is removed.
    engine_.reset();
    ConfigDataHelper::data = nullptr;
    // The registration is static as well; clearing it keeps one test's sound manager out of the
    // next test.
    SoundVolumes::SetCurrent(nullptr);
    fs::remove_all(root_);
  }
  // A new launch: the running engine shuts down (saving the store) and a new one starts.
  void Restart() {
    // Only the engine is replaced. The static Config fields keep their values, so after a restart
    // a test has to read PlayerPrefs, or overwrite the fields first, to prove that a value came
    // from the device.
    engine_.reset();
    Start();
  }
  void Start() {
    // The path is set after each engine start and points to the same root_, which is how the
    // second launch finds what the first one saved.
    engine_.emplace();
    Application::SetPersistentDataPath(root_.string());
  }
  // Tests only that the store was written at some point, not what it contains.
  bool StoredOnDisk() { return fs::exists(root_ / "prefs.txt"); }

  fs::path root_;
  // Optional, so that a test can end the engine and build a new one in the middle of its run.
  std::optional<Engine> engine_;
};

// A read with a default also writes: when the key is absent, the default is stored and saved, and
// later reads return it whatever default they pass.
TEST_F(LocalSettingsTest, ReadWithDefaultStoresTheDefaultAtOnce) {
  EXPECT_FLOAT_EQ(Config::TryGetFloat("float_friction", 15), 15);
  EXPECT_TRUE(StoredOnDisk()) << "the store is saved when a default is stored";
  // The second call passes 99 on purpose. Getting 15 back shows that the value came from the store
  // and not from the argument.
  EXPECT_FLOAT_EQ(Config::TryGetFloat("float_friction", 99), 15) << "the first default stays";
  EXPECT_EQ(Config::TryGetInt("linkedFB", 0), 0);
  EXPECT_EQ(Config::TryGetString("language", "vi"), "vi");
  // Reading past Config with another default, "x", shows that "vi" really was stored under the
  // key.
  EXPECT_EQ(PlayerPrefs::GetString("language", "x"), "vi");

  // The overload without a default returns an empty text for an absent key and leaves the store as
  // it was.
  EXPECT_EQ(Config::TryGetString("severselected"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("severselected")) << "the plain text read stores nothing";

  EXPECT_TRUE(Config::GetBool("wifiDownload2", true));
  EXPECT_EQ(PlayerPrefs::GetInt("wifiDownload2", -1), 1);
  // Puts in a number that is neither 0 nor 1. With a default of true, the false result shows that
  // 2 counts neither as true nor as an absent value.
  PlayerPrefs::SetInt("bool_fpssetting", 2);
  EXPECT_FALSE(Config::GetBool("bool_fpssetting", true)) << "only exactly 1 reads true";
}

// Writes through the Config setters, restarts, then reads the raw keys. Going through PlayerPrefs
// matters because the static Config fields survive Restart and would hide a value that was never
// saved.
TEST_F(LocalSettingsTest, PreferencesSurviveARestartUnderTheirKeys) {
  Config::SetSoundFX(0.3f);
  Config::SetMusic(0.4f);
  Config::SetBattleMusic(0.5f);
  Config::SetEnviromentMusic(0.6f);
  Config::SetSoundFXMute(true);
  Config::SetMusicMute(true);
  Config::SetBattleMusicMute(true);
  Config::SetEnviromentMusicMute(true);
  Config::SetToggleBattleMusicSetting(false);
  Config::SetLanguage("en");
  Config::SetFPS(30);
  // Above the lower bound of 0.2 that applies to this setting, so it is stored unchanged.
  Config::SetSensitive(2.5f);
  Config::SetSensitiveScope(3.5f);
  Config::SetSensitiveGyroscope(0.2f);
  Config::SetFriction(12);
  Config::SetAccelerationMin(0.05f);
  Config::SetAccelerationMax(0.5f);
  Config::SetMinAimSens(1);
  Config::SetMaxAimSens(4);
  Config::SetToggleFollowRocket(false);
  Config::SetToggleAutoAim(false);
  Config::SetToggleAimAssist(true);
  // Also turns fire assist on. No call here sets that switch itself, yet toggle_fireassist is
  // expected to be 1 below.
  Config::SetToggleFixedJoystick(true);
  Config::SetToggleBulletTrailSetting(false);
  Config::SetToggleAdvanceSetting(true);
  Config::SetToggleGyroScopeSetting(true);
  Config::SetToggleFPSSetting(true);
  Config::SetToggleAutoMatching(false);
  Config::SetLeftControl(false);
  Config::SetQualityLevel(0);
  // Stored as 2, the same number that is handed to the engine, and not as a 0 or 1 switch.
  Config::SetAntiAliasing(true);
  Config::SetDeviceLinkFB(false);
  Config::SetServerSelected("asia");
  Config::SetWifiDownload(false);
  Config::SetCellularDownload(false);
  Config::SetAccountID("acc-1");
  Config::SetFacebookID("fb-1", "a@b.c");
  Config::SetGoogleID("gg-1", "g@b.c");
  Config::SetLinkedGG(1);
  Config::SetGameCenterID("gc-1", "c@b.c");
  Config::SetLinkedGC(1);
  Restart();

  struct FloatKey {
    const char* key;
    float value;
  };
  // The keys are compared letter by letter, including spellings such as "enviroment",
  // "severselected" and "toggle_autoaima". Changing one would leave the values already saved on a
  // device unread under the old key.
  for (const FloatKey& k : std::vector<FloatKey>{{"sound", 0.3f},
                                                 {"music", 0.4f},
                                                 {"battlemusic", 0.5f},
                                                 {"enviroment", 0.6f},
                                                 {"float_fps", 30},
                                                 {"float_aim", 2.5f},
                                                 {"float_aimScope", 3.5f},
                                                 {"float_aimGyroscope", 0.2f},
                                                 {"float_friction", 12},
                                                 {"float_acceleration_min", 0.05f},
                                                 {"float_acceleration_max", 0.5f},
                                                 {"float_min_aim_sen", 1},
                                                 {"float_max_aim_sen", 4}}) {
    // Presence is asserted separately, so an absent key is reported as such and ends the test
    // instead of showing up as a wrong number.
    ASSERT_TRUE(PlayerPrefs::HasKey(k.key)) << k.key;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(k.key, -1), k.value) << k.key;
  }
  struct IntKey {
    const char* key;
    int value;
  };
  // The four keys ending in "Enable" for the audio channels hold the mute flag:
  // SetSoundFXMute(true) leaves 1 under "soundEnable", so 1 there means silent.
  for (const IntKey& k : std::vector<IntKey>{{"soundEnable", 1},
                                             {"musicEnable", 1},
                                             {"battlemusicEnable", 1},
                                             {"enviromentEnable", 1},
                                             {"bool_battlemusicsetting", 0},
                                             {"toggle_followrocket", 0},
                                             {"toggle_autoaima", 0},
                                             {"toggle_aimassist", 1},
                                             {"toggle_fireassist", 1},
                                             {"bool_fixedjoystick", 1},
                                             {"bool_bullettrailsetting", 0},
                                             {"bool_advancesetting", 1},
                                             {"bool_gyroscopesetting", 1},
                                             {"bool_fpssetting", 1},
                                             {"bool_automatching", 0},
                                             {"leftControl", 0},
                                             {"graphic", 0},
                                             {"antialiasing", 2},
                                             {"toggle_fb", 0},
                                             {"wifiDownload2", 0},
                                             {"cellularDownload2", 0},
                                             {"linkedGG", 1},
                                             {"linkedGC", 1}}) {
    ASSERT_TRUE(PlayerPrefs::HasKey(k.key)) << k.key;
    // The fallback of -1 is not an expected value in the table, so a stored 0 cannot be confused
    // with an absent key.
    EXPECT_EQ(PlayerPrefs::GetInt(k.key, -1), k.value) << k.key;
  }
  struct TextKey {
    const char* key;
    const char* value;
  };
  for (const TextKey& k : std::vector<TextKey>{{"language", "en"},
                                               {"severselected", "asia"},
                                               {"account_id", "acc-1"},
                                               {"facebook_id", "fb-1"},
                                               {"google_id", "gg-1"},
                                               {"gamecenter_id", "gc-1"}}) {
    EXPECT_EQ(PlayerPrefs::GetString(k.key, "<absent>"), k.value) << k.key;
  }
  // These two go through the Config getters, to show that they read the same keys the setters
  // wrote.
  EXPECT_EQ(Config::GetGoogleID(), "gg-1");
  EXPECT_EQ(Config::GetLinkedGC(), 1);
}

// Runs start-up loading on an empty store and checks three things: the fields in memory, the
// defaults written to the device, and the keys that must stay absent.
TEST_F(LocalSettingsTest, FreshStartUpStoresItsDefaults) {
  auto tracking = New<ZTracking>();
  // Has to be in place before InitAllSetting, which passes the device id on to the session record.
  // The local reference keeps the object alive for the check below after the static one is
  // cleared.
  ZTracking::Instance = tracking;
  SystemInfo::SetDeviceUniqueIdentifier("device-7");
  SystemInfo::SetBuildGUID("build-3");
  Config::InitAllSetting();
  ZTracking::Instance = nullptr;

  EXPECT_FLOAT_EQ(Config::SoundVolumn, 0.8f);
  EXPECT_FLOAT_EQ(Config::EnviromentVolumn, 0.8f);
  EXPECT_TRUE(Config::ToggleBattleMusicSetting);
  EXPECT_TRUE(Config::ToggleFollowRocket);
  EXPECT_TRUE(Config::ToggleAutoAim);
  EXPECT_FALSE(Config::ToggleAimAssist);
  EXPECT_TRUE(Config::ToggleBulletTrailSetting);
  EXPECT_TRUE(Config::ToggleLinkedFacebook);
  // The field becomes an empty text, although the key stays absent, as the last loop of this test
  // confirms: start-up uses the read that stores nothing.
  EXPECT_EQ(Config::ServerSelected, "");
  EXPECT_EQ(Config::DeviceID, "device-7");
  EXPECT_EQ(Config::BuildID, "build-3");
  EXPECT_EQ(tracking->SessionTrack->info->deviceId, "device-7");
  EXPECT_EQ(Config::AccountID, "");
  // From here on the values are read by a new engine, so the defaults must have reached the disk
  // and not only the running store.
  Restart();

  // Every key read at start-up now holds its default on the device.
  for (const char* key : {"sound", "music", "battlemusic", "enviroment"})
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(key, -1), 0.8f) << key;
  // Here too -1 stands for an absent key, which keeps the stored zeros, such as
  // "toggle_aimassist", distinguishable from nothing stored.
  for (auto [key, value] : std::vector<std::pair<const char*, int>>{{"bool_battlemusicsetting", 1},
                                                                    {"toggle_followrocket", 1},
                                                                    {"toggle_autoaima", 1},
                                                                    {"toggle_aimassist", 0},
                                                                    {"bool_fixedjoystick", 0},
                                                                    {"bool_bullettrailsetting", 1},
                                                                    {"bool_advancesetting", 0},
                                                                    {"bool_fpssetting", 0},
                                                                    {"toggle_fb", 1},
                                                                    {"linkedGG", 0},
                                                                    {"linkedGC", 0}})
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
  // The identities are stored as empty texts. The "<absent>" fallback separates that from a key
  // that was not written.
  for (const char* key : {"facebook_id", "google_id", "gamecenter_id", "account_id"})
    EXPECT_EQ(PlayerPrefs::GetString(key, "<absent>"), "") << key;
  // Keys that start-up does not read stay absent.
  for (const char* key : {"severselected", "toggle_fireassist", "bool_gyroscopesetting", "soundEnable", "musicEnable",
                          "language", "graphic"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(LocalSettingsTest, StartUpDerivesFireAssistAndSwitchesGyroscopeOff) {
  // This call turns fire assist on too, so the explicit off has to follow it. The store then holds
  // joystick on and fire assist off, a pair that shows which key start-up goes by.
  Config::SetToggleFixedJoystick(true);
  Config::SetToggleFireAssist(false);
  Config::SetToggleGyroScopeSetting(true);
  Restart();
  // Both fields are set to the opposite of the expected result, because they survive Restart and
  // could otherwise pass without InitAllSetting touching them.
  Config::ToggleFireAssist = false;
  Config::ToggleGyroscopeSetting = true;
  Config::InitAllSetting();
  // This field is the in-memory copy of the fixed-joystick switch, despite its name.
  EXPECT_TRUE(Config::ToggleMoveableJoystick);
  EXPECT_TRUE(Config::ToggleFireAssist) << "fire assist starts as the fixed-joystick switch";
  EXPECT_FALSE(Config::ToggleGyroscopeSetting) << "gyroscope aiming starts off after every launch";
}

TEST_F(LocalSettingsTest, StartUpDoesNothingOnceABattleWasPlayed) {
  Config::IsPlayed = true;
  // Chosen to differ from the start-up default of 0.8, so an unwanted load would show.
  Config::SoundVolumn = 0.1f;
  Config::InitAllSetting();
  EXPECT_FLOAT_EQ(Config::SoundVolumn, 0.1f);
  EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
  // Loading would have stored defaults and saved the file at once, so an absent file shows that no
  // key at all was touched.
  EXPECT_FALSE(StoredOnDisk());
  Config::IsPlayed = false;
}

// The configuration supplies a sensitivity only while the key is absent. The first read stores 4,
// and the later change to 9 has no effect.
TEST_F(LocalSettingsTest, AimSensitivityDefaultsFromTheConfigurationOnce) {
  auto config = New<GameConfig>();
  config->FeatureConfig = New<FeatureConfig>();
  config->FeatureConfig->Sensitivity = 4;
  ConfigDataHelper::data = config;
  EXPECT_FLOAT_EQ(Config::GetSensitive(), 4);
  config->FeatureConfig->Sensitivity = 9;
  EXPECT_FLOAT_EQ(Config::GetSensitive(), 4) << "the stored value stays";
  ConfigDataHelper::data = nullptr;
  // The scope sensitivity has its own key, which is still absent, and with no configuration loaded
  // it falls back to 8.5.
  EXPECT_FLOAT_EQ(Config::GetSensitiveScope(), 8.5f);

  auto recorder = std::make_shared<Recorder>();
  Config::OnSensitiveChange.AddListener(Bind<&Recorder::Float>(recorder));
  Config::SetSensitive(0.1f);
  // Removal is given a newly built delegate, so it has to match by object and method and not by
  // identity. The single entry in seen shows that it did.
  Config::OnSensitiveChange.RemoveListener(Bind<&Recorder::Float>(recorder));
  Config::SetSensitive(1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float_aim", -1), 1);
  EXPECT_EQ(recorder->seen, std::vector<std::string>{"float 0.100000"}) << "the raw value, then no listener";
  // The stored value has a floor of 0.2: 0.1 is saved as 0.2, while 1 above was saved unchanged.
  // Listeners get the number before it is raised, as the recorded 0.1 shows.
  Config::SetSensitive(0.1f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("float_aim", -1), 0.2f);
}

// One joystick call produces two notices. Fire assist is set, stored and announced first, and only
// then is the joystick key written and its own notice sent.
TEST_F(LocalSettingsTest, FixedJoystickSetsFireAssistFirst) {
  auto recorder = std::make_shared<Recorder>();
  Config::OnFireAssistChanged.AddListener(Bind<&Recorder::FireAssist>(recorder));
  Config::OnJoystickChange.AddListener(Bind<&Recorder::Joystick>(recorder));
  Config::SetToggleFixedJoystick(true);
  Config::OnFireAssistChanged.RemoveListener(Bind<&Recorder::FireAssist>(recorder));
  Config::OnJoystickChange.RemoveListener(Bind<&Recorder::Joystick>(recorder));
  // "before joystick" depends on the fresh store from SetUp. If the key existed already, the
  // recorder would report "after joystick" whatever the order.
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"fire on before joystick", "joystick on"}));
  EXPECT_TRUE(Config::ToggleFireAssist);
  EXPECT_TRUE(Config::ToggleMoveableJoystick);
  EXPECT_EQ(PlayerPrefs::GetInt("toggle_fireassist", -1), 1);
}

TEST_F(LocalSettingsTest, ChannelVolumesReachTheSoundManager) {
  Config::SetSoundFX(0.5f);  // no sound manager yet: only the copy and the key change
  auto sound = std::make_shared<ScriptedSound>();
  SoundVolumes::SetCurrent(sound);
  // Changes the key behind Config's back. Unmuting must bring back 0.5, the copy in memory, and
  // not the 0.9 that is now stored.
  PlayerPrefs::SetFloat("sound", 0.9f);
  // Muting sends volume 0 but keeps the channel's volume in memory, so that the next call can
  // restore it.
  Config::SetSoundFXMute(true);
  Config::SetSoundFXMute(false);
  Config::SetMusic(0.25f);
  Config::SetBattleMusicMute(true);
  Config::SetEnviromentMusic(0.75f);
  // The first SetSoundFX is not in the list, because no manager was registered at that time.
  // Muting battle music appears as a volume of 0 on its own channel.
  EXPECT_EQ(sound->calls, (std::vector<std::string>{"sound 0.000000", "sound 0.500000", "music 0.250000",
                                                    "battle 0.000000", "ambient 0.750000"}));
  // Each mute read passes the opposite of the expected answer as its default, so a match can only
  // come from the stored flag.
  EXPECT_FALSE(Config::GetSoundMute(true));
  EXPECT_TRUE(Config::GetBattleMusicMute(false));
  // Drops the test's reference without clearing the registration, so the next setter runs against
  // a manager that has gone away and must still update its own copy.
  sound.reset();
  Config::SetMusic(0.1f);  // the component is gone
  EXPECT_FLOAT_EQ(Config::MusicVolumn, 0.1f);
}

TEST_F(LocalSettingsTest, LanguageAndSocialLinkNotices) {
  auto recorder = std::make_shared<Recorder>();
  // The language notice holds one handler and is assigned, while the social notice keeps a list of
  // listeners that are added and removed.
  Config::OnLanguageChange = Bind<&Recorder::Language>(recorder);
  Config::OnLinkSocialChange.AddListener(Bind<&Recorder::Social>(recorder));
  Config::SetLanguage("en");
  Config::SetLanguage("vi");
  Config::SetLinkedGG(1);
  // Clearing a link is announced as well; the listener receives the new value, 0 here.
  Config::SetLinkedGC(0);
  Config::OnLanguageChange = nullptr;
  Config::OnLinkSocialChange.RemoveListener(Bind<&Recorder::Social>(recorder));
  // With the handler set to null the change must go through without a call, so "fr" does not
  // appear in the record.
  Config::SetLanguage("fr");
  EXPECT_EQ(recorder->seen,
            (std::vector<std::string>{"language <null> -> en", "language en -> vi", "social 1", "social 0"}));
}

TEST_F(LocalSettingsTest, IdentityReads) {
  // The two reads differ: the selected server leaves its key absent, while the account id stores
  // its empty default under "account_id".
  EXPECT_EQ(Config::GetServerSelected(), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("severselected"));
  EXPECT_EQ(Config::GetAccountID(), "");
  EXPECT_TRUE(PlayerPrefs::HasKey("account_id"));

  // The field and the key get different texts, so the checks below can tell which one is returned.
  Config::FacebookID = "in-memory";
  PlayerPrefs::SetString("facebook_id", "stored");
  EXPECT_EQ(Config::GetFacebookID(), "stored");
  EXPECT_EQ(Config::FacebookID, "in-memory") << "the plain read leaves the field";
  // Unlike the getter, this copies the stored id into the field.
  Config::InitFacebookID();
  EXPECT_EQ(Config::FacebookID, "stored");

  Config::SetGoogleID("g", "mail@example.org");
  EXPECT_EQ(Config::GoogleEmail, "mail@example.org");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("google_id", ""), "g");
  // The address was available in memory above, but it is not written to the store under either of
  // these two keys.
  for (const char* key : {"google_email", "email"}) EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

TEST(Md5Test, DigestsOfKnownTexts) {
  struct Row {
    std::string text;
    const char* digest;
  };
  // The lengths sit around the 64-byte block of MD5. Padding adds one marker byte and an 8-byte
  // length: 55 + 1 + 8 = 64 just fits, while 56 needs a second block. The last row contains
  // two-byte UTF-8 characters, so the digest must run over the bytes and not over characters.
  const Row rows[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},   // one padding block
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},   // the length spills into a second
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},   // a whole block, then padding
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},  // one block and a spilling tail
      {"h\xc3\xa9llo w\xc3\xb6rld", "ed0c22cc110ede12327851863c078138"},
  };
  for (const Row& row : rows) EXPECT_EQ(Config::calcMd5(Str(row.text)), row.digest) << row.text.size();
  // Null is refused, whereas the empty text in the first row has an ordinary digest.
  EXPECT_THROW(Config::calcMd5(nullptr), ArgumentNullError);
}

// ---- graphics quality ----

TEST_F(LocalSettingsTest, FirstLaunchChoosesTheLevelFromMemory) {
  struct Row {
    int32_t memoryMb;
    int level;
    int antiAliasing;
  };
  // With the thresholds 2000, 3000 and 4000 below, 1800 gives level 0, 2500 gives 1 and 3000 gives
  // 2, so reaching a threshold exactly counts as passing it. Going past 4000 changes nothing, as 2
  // stays the highest level. Anti-aliasing is switched on only at level 2.
  const Row rows[] = {{1800, 0, 0}, {2500, 1, 0}, {3000, 2, 2}, {3999, 2, 2}, {4000, 2, 2}, {8000, 2, 2}};
  auto config = New<GameConfig>();
  config->QualityConfig = New<QualityConfig>();
  config->QualityConfig->Android = NewArray<int32_t>({2000, 3000, 4000});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.memoryMb);
    // Makes each row a first launch. Otherwise the level stored by the previous row would be kept
    // and the memory size ignored.
    PlayerPrefs::DeleteAll();
    ConfigDataHelper::data = config;
    SystemInfo::SetSystemMemorySize(row.memoryMb);
    auto recorder = std::make_shared<Recorder>();
    Config::OnGraphicChange.AddListener(Bind<&Recorder::Graphic>(recorder));
    // Must run before ChooseAntiAliasing, whose default depends on the level chosen here.
    Config::AutoChooseQualityLevel();
    Config::ChooseAntiAliasing();
    Config::OnGraphicChange.RemoveListener(Bind<&Recorder::Graphic>(recorder));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.level);
    EXPECT_EQ(Config::CurrentQualityLevel, row.level);
    EXPECT_EQ(PlayerPrefs::GetInt("graphic", -9), row.level);
    EXPECT_EQ(PlayerPrefs::GetInt("antialiasing", -9), row.antiAliasing);
    EXPECT_EQ(QualitySettings::AntiAliasing(), row.antiAliasing);
    // Exactly one notice is expected, and its number shows that the engine already had the new
    // level when it was sent.
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"graphic " + std::to_string(row.level)});
  }
}

TEST_F(LocalSettingsTest, AStoredLevelIsKeptAndNoThresholdsMeanHigh) {
  Config::SetQualityLevel(0);
  Restart();
  // No configuration is loaded, so a choice made now would give level 2. The 0 checked below
  // therefore has to come from the store.
  SystemInfo::SetSystemMemorySize(16000);
  Config::AutoChooseQualityLevel();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

  PlayerPrefs::DeleteAll();
  // Very little memory on purpose: without thresholds the size is not considered, and the result
  // is still the high level.
  SystemInfo::SetSystemMemorySize(100);
  Config::AutoChooseQualityLevel();  // no configuration
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

  PlayerPrefs::DeleteAll();
  auto config = New<GameConfig>();
  config->QualityConfig = New<QualityConfig>();
  // An empty threshold list is treated like no configuration at all.
  config->QualityConfig->Android = NewArray<int32_t>();
  ConfigDataHelper::data = config;
  Config::AutoChooseQualityLevel();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

  // Loading the graphics settings afterwards keeps the level that was just chosen.
  Config::InitGraphicsSetting();
  EXPECT_EQ(Config::CurrentQualityLevel, 2);
}

TEST_F(LocalSettingsTest, AntiAliasingSwitch) {
  Config::SetQualityLevel(2);
  // No anti-aliasing choice has been made yet, so the answer follows from level 2. After the
  // explicit off below, the stored choice wins although the level is unchanged.
  EXPECT_TRUE(Config::GetActiveAntiAliasing()) << "the high level's default";
  Config::SetAntiAliasing(false);
  EXPECT_EQ(PlayerPrefs::GetInt("antialiasing", -1), 0);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
  EXPECT_FALSE(Config::GetActiveAntiAliasing());
  Config::SetAntiAliasing(true);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
}

TEST_F(LocalSettingsTest, RenderSizesFollowTheEngineLevel) {
  using Query = int32_t (*)();
  struct Row {
    const char* name;
    Query query;
    int32_t low, normal, high, other;
  };
  // The last column is the result for a level outside 0 to 2. It is a fallback of its own and need
  // not match a neighbour: Ammo gives 720 at the high level but 1024 at level 5.
  const Row rows[] = {
      {"Ammo", &Config::GetRenderTextureSizeAmmo, 512, 680, 720, 1024},
      {"WeaponScrollView", &Config::GetRenderTextureSizeInWeaponScrollView, 720, 980, 1024, 1024},
      {"MainMenu", &Config::GetRenderTextureSizeInMainMenu, 1024, 1024, 1280, 1024},
      {"MainMenuHeight", &Config::GetRenderTextureHSizeInMainMenu, 768, 768, 960, 768},
      {"Accessory", &Config::GetRenderTextureSizeInAccessory, 1024, 1280, 1920, 1024},
      {"Depth", &Config::GetRenderTextureDepth, 4, 16, 24, 16},
      {"AntiAliasing", &Config::GetAntiAliasing, 1, 2, 2, 1},
      {"FPSTarget", &Config::GetFPSTarget, 30, 40, 40, 30},
  };
  for (const Row& row : rows) {
    const int32_t expected[] = {row.low, row.normal, row.high, row.other};
    const int levels[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
      // Sets the engine level directly and leaves Config::CurrentQualityLevel alone, so the
      // queries pass only if they ask the engine.
      QualitySettings::SetQualityLevel(levels[i]);
      EXPECT_EQ(row.query(), expected[i]) << row.name << " at level " << levels[i];
    }
  }
}

TEST(ContentMirrorsTest, EachAddressNamesTheManifestOnItsMirror) {
  // The address list is static and this test has no fixture, so the old list is kept here and put
  // back at the end.
  Array<Str> saved = Config::UrlAsset;
  EXPECT_EQ(Config::UrlAsset->size(), 8u);
  // One mirror without and one with a trailing slash; both must give an address with a single
  // slash before "dlc".
  Config::SetContentMirrors(NewArray<Str>({"https://cdn.example.org", "http://127.0.0.1:8080/"}));
  // Asserted, so that the indexing below does not run on a shorter list.
  ASSERT_EQ(Config::UrlAsset->size(), 2u);
  EXPECT_EQ((*Config::UrlAsset)[0], "https://cdn.example.org/dlc/shorehold/0.1.5/android/meta_collection.bytes");
  EXPECT_EQ((*Config::UrlAsset)[1], "http://127.0.0.1:8080/dlc/shorehold/0.1.5/android/meta_collection.bytes");
  Config::UrlAsset = saved;
}

}  // namespace
