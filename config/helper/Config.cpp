/*
 * Carries each setting between the stored preferences, the static copies in Config and whatever
 * acts on the value: the sound manager, the engine's quality settings or event listeners. The Init
 * methods fill static copies from the store at start, and the setters push a new value outward,
 * static copy first where there is one, so that listeners read the new state. Some getters only
 * read the store while others also refresh the static copy, so the two can differ after a plain
 * field assignment. Reading can write too, because a missing key is usually filled with the
 * caller's default. That makes the order of first reads matter, above all for the graphics level
 * and anti-aliasing.
 */
#include "config/helper/Config.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "config/helper/ConfigDataHelper.h"
#include "config/helper/Md5.h"
#include "engine/io/Storage.h"
#include "engine/io/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tween.h"
#include "framework/SoundVolumes.h"
#include "framework/ZTracking.h"

namespace {
// Where each mirror keeps the manifest: the content folder, the product, the content version,
// the platform and the file.
constexpr const char* kManifestPath = "/dlc/shorehold/0.1.5/android/meta_collection.bytes";

using VolumeSetter = void (SoundVolumes::*)(float);

// Takes the channel as a pointer to a SoundVolumes member function, so one null check serves all
// four channels. Without a sound manager the call does nothing, and the value lives on only in the
// static copy and the store.
void ToSoundManager(VolumeSetter setter, float volume) {
  if (std::shared_ptr<SoundVolumes> sound = SoundVolumes::Current()) ((*sound).*setter)(volume);
}

// A switch: static flag, key (saved), then the setting's event.
void SetSwitch(bool& flag, std::string_view key, const OnSettingBoolEvent& event, bool value) {
  // The flag and the key are written before the event, so a listener that reads either one sees
  // the new value. The event is raised even when the value did not change.
  flag = value;
  Config::SetBool(key, value);
  event.Invoke(value);
}

// A float setting without a static copy: key (not saved), then the event.
void SetTuning(std::string_view key, const OnSensitiveEvent& event, float value) {
  PlayerPrefs::SetFloat(key, value);
  event.Invoke(value);
}

// Picks by the engine's current quality level: low, normal, high, any other level.
int32_t ByLevel(int32_t low, int32_t normal, int32_t high, int32_t other) {
  // Asks the engine, not CurrentQualityLevel: after InitGraphicsSetting alone the two may differ,
  // and the sizes follow the engine. A level of 3, for example, gets the fourth argument.
  switch (QualitySettings::GetQualityLevel()) {
    case 0:
      return low;
    case 1:
      return normal;
    case 2:
      return high;
    default:
      return other;
  }
}
}  // namespace

// The result has one entry for each root given, in the same order, whatever the count. mirrorRoots
// must not be null.
void Config::SetContentMirrors(const Array<Str>& mirrorRoots) {
  Array<Str> addresses = NewArray<Str>();
  for (const Str& root : *mirrorRoots) {
    // A null root counts as empty, which leaves just the manifest path. Trailing slashes are
    // stripped because kManifestPath starts with one: "host//" becomes "host" and then
    // "host/dlc/...".
    std::string base = root.ValueOr("");
    while (!base.empty() && base.back() == '/') base.pop_back();
    addresses->push_back(Str(base + kManifestPath));
  }
  // Swaps in a new array instead of editing the old one, so code still holding the earlier array
  // keeps its old addresses.
  UrlAsset = addresses;
}

// ---- store ----

float Config::TryGetFloat(std::string_view key, float defaultValue) {
  // The first reader decides the default. Once InitAudio has stored 0.8 under "sound",
  // GetSound(0.5f) returns 0.8, so callers that share a key should pass the same default.
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetFloat(key, defaultValue);
  PlayerPrefs::SetFloat(key, defaultValue);
  PlayerPrefs::Save();
  return defaultValue;
}

int32_t Config::TryGetInt(std::string_view key, int32_t defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, defaultValue);
  PlayerPrefs::SetInt(key, defaultValue);
  PlayerPrefs::Save();
  return defaultValue;
}

Str Config::TryGetString(std::string_view key, const Str& defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetString(key, defaultValue);
  PlayerPrefs::SetString(key, defaultValue);
  PlayerPrefs::Save();
  return defaultValue;
}

// Leaves a missing key missing, unlike the two-argument overload, so HasKey still tells "not
// chosen yet" from "chosen as empty".
Str Config::TryGetString(std::string_view key) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, Str("")) : Str("");
}

bool Config::GetBool(std::string_view key, bool defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, 0) == 1;
  PlayerPrefs::SetInt(key, defaultValue ? 1 : 0);
  PlayerPrefs::Save();
  return defaultValue;
}

void Config::SetBool(std::string_view key, bool valueToSet) {
  PlayerPrefs::SetInt(key, valueToSet ? 1 : 0);
  PlayerPrefs::Save();
}
// Despite its name, defaultValue is the value written, replacing whatever the key held. The same
// goes for SetString.
void Config::SetInt(std::string_view key, int32_t defaultValue) {
  PlayerPrefs::SetInt(key, defaultValue);
  PlayerPrefs::Save();
}
void Config::SetString(std::string_view key, const Str& defaultValue) {
  PlayerPrefs::SetString(key, defaultValue);
  PlayerPrefs::Save();
}

// ---- audio ----

void Config::SetSoundFX(float arg) {
  // The static copy is what SetSoundFXMute(false) later sends to the sound manager, so it has to
  // be kept current here; the other three channels work the same way.
  SoundVolumn = arg;
  PlayerPrefs::SetFloat("sound", arg);
  ToSoundManager(&SoundVolumes::SetVolumeSound, arg);
}
void Config::SetMusic(float arg) {
  MusicVolumn = arg;
  PlayerPrefs::SetFloat("music", arg);
  ToSoundManager(&SoundVolumes::SetVolumeMusic, arg);
}
void Config::SetBattleMusic(float arg) {
  BattleMusicVolumn = arg;
  PlayerPrefs::SetFloat("battlemusic", arg);
  ToSoundManager(&SoundVolumes::SetVolumeBattleMusic, arg);
}
void Config::SetEnviromentMusic(float arg) {
  EnviromentVolumn = arg;
  PlayerPrefs::SetFloat("enviroment", arg);
  ToSoundManager(&SoundVolumes::SetVolumeEnviromentMusic, arg);
}

// The key is named "soundEnable" but holds the mute flag: 1 means muted. The volume itself is left
// alone, so with SoundVolumn at 0.8, muting sends 0 and unmuting sends 0.8 again. Unmuting relies
// on the static volume, which is 0 until InitAudio or SetSoundFX has run.
void Config::SetSoundFXMute(bool arg) {
  SoundVolumnMute = arg;
  SetBool("soundEnable", arg);
  ToSoundManager(&SoundVolumes::SetVolumeSound, arg ? 0.0f : SoundVolumn);
}
void Config::SetMusicMute(bool arg) {
  MusicVolumnMute = arg;
  SetBool("musicEnable", arg);
  ToSoundManager(&SoundVolumes::SetVolumeMusic, arg ? 0.0f : MusicVolumn);
}
void Config::SetBattleMusicMute(bool arg) {
  BattleMusicVolumnMute = arg;
  SetBool("battlemusicEnable", arg);
  ToSoundManager(&SoundVolumes::SetVolumeBattleMusic, arg ? 0.0f : BattleMusicVolumn);
}
void Config::SetEnviromentMusicMute(bool arg) {
  EnviromentVolumnMute = arg;
  SetBool("enviromentEnable", arg);
  ToSoundManager(&SoundVolumes::SetVolumeEnviromentMusic, arg ? 0.0f : EnviromentVolumn);
}
void Config::SetToggleBattleMusicSetting(bool arg) {
  ToggleBattleMusicSetting = arg;
  SetBool("bool_battlemusicsetting", arg);
}

float Config::GetSound(float defaultArg) { return TryGetFloat("sound", defaultArg); }
float Config::GetMusic(float defaultArg) { return TryGetFloat("music", defaultArg); }
float Config::GetBattleMusic(float defaultArg) { return TryGetFloat("battlemusic", defaultArg); }
float Config::GetEnviroment(float defaultArg) { return TryGetFloat("enviroment", defaultArg); }
bool Config::GetSoundMute(bool defaultArg) { return GetBool("soundEnable", defaultArg); }
bool Config::GetMusicMute(bool defaultArg) { return GetBool("musicEnable", defaultArg); }
bool Config::GetBattleMusicMute(bool defaultArg) { return GetBool("battlemusicEnable", defaultArg); }
bool Config::GetEnviromentMute(bool defaultArg) { return GetBool("enviromentEnable", defaultArg); }

// ---- aim and touch pad ----

float Config::GetSensitive() { return TryGetFloat("float_aim", ConfigDataHelper::GetSensitive()); }
// The default is an argument and so is computed on every call: ConfigDataHelper is asked even when
// the key is already stored. GetSensitive does the same.
float Config::GetSensitiveScope() { return TryGetFloat("float_aimScope", ConfigDataHelper::GetSensitiveScope()); }
float Config::GetSensitiveGyroscope(float defaultArg) { return TryGetFloat("float_aimGyroscope", defaultArg); }
float Config::GetFriction(float defaultArg) { return TryGetFloat("float_friction", defaultArg); }
float Config::GetAccelerationMin(float defaultArg) { return TryGetFloat("float_acceleration_min", defaultArg); }
float Config::GetAccelerationMax(float defaultArg) { return TryGetFloat("float_acceleration_max", defaultArg); }
float Config::GetMinAimSen(float defaultArg) { return TryGetFloat("float_min_aim_sen", defaultArg); }
float Config::GetMaxAimSen(float defaultArg) { return TryGetFloat("float_max_aim_sen", defaultArg); }
float Config::GETFPS(float defaultArg) { return TryGetFloat("float_fps", defaultArg); }

// Only stores the number and announces it; applying a frame rate is left to the OnFPSChange
// listeners. GetFPSTarget does not read this key but goes by quality level.
void Config::SetFPS(float arg) { SetTuning("float_fps", OnFPSChange, arg); }
// The floor applies to the stored value only: an arg of 0.05 stores 0.2 while listeners receive
// 0.05, and the next GetSensitive returns 0.2.
void Config::SetSensitive(float arg) {
  PlayerPrefs::SetFloat("float_aim", std::max(0.2f, arg));
  OnSensitiveChange.Invoke(arg);
}
void Config::SetSensitiveScope(float arg) { SetTuning("float_aimScope", OnSensitiveScopeChange, arg); }
void Config::SetSensitiveGyroscope(float arg) { SetTuning("float_aimGyroscope", OnSensitiveGyroscopeChange, arg); }
void Config::SetFriction(float arg) { SetTuning("float_friction", OnFrictionChange, arg); }
void Config::SetAccelerationMin(float arg) { SetTuning("float_acceleration_min", OnAccelerationMinChange, arg); }
void Config::SetAccelerationMax(float arg) { SetTuning("float_acceleration_max", OnAccelerationMaxChange, arg); }
void Config::SetMinAimSens(float arg) { SetTuning("float_min_aim_sen", OnMinAimSenChange, arg); }
void Config::SetMaxAimSens(float arg) { SetTuning("float_max_aim_sen", OnMaxAimSenChange, arg); }

// ---- control switches ----

void Config::SetToggleAutoAim(bool arg) { SetSwitch(ToggleAutoAim, "toggle_autoaima", OnAutoAimChanged, arg); }
void Config::SetToggleAimAssist(bool arg) { SetSwitch(ToggleAimAssist, "toggle_aimassist", OnAimAssistChanged, arg); }
void Config::SetToggleFireAssist(bool arg) {
  SetSwitch(ToggleFireAssist, "toggle_fireassist", OnFireAssistChanged, arg);
}
void Config::SetToggleFPSSetting(bool arg) { SetSwitch(ToggleFPSSetting, "bool_fpssetting", OnEnableFPSChange, arg); }
void Config::SetToggleBulletTrailSetting(bool arg) {
  SetSwitch(ToggleBulletTrailSetting, "bool_bullettrailsetting", OnBulletTrailSettingChange, arg);
}
void Config::SetToggleAdvanceSetting(bool arg) {
  SetSwitch(ToggleAdvanceSetting, "bool_advancesetting", OnAdvanceSettingChange, arg);
}
void Config::SetToggleGyroScopeSetting(bool arg) {
  SetSwitch(ToggleGyroscopeSetting, "bool_gyroscopesetting", OnGyroscopeChange, arg);
}
// ToggleMoveableJoystick holds the same value as the "bool_fixedjoystick" key, whatever the two
// names suggest. It is set first, so listeners to the fire-assist event already see the new
// joystick state; OnJoystickChange comes last, when both switches are stored.
void Config::SetToggleFixedJoystick(bool arg) {
  ToggleMoveableJoystick = arg;
  SetToggleFireAssist(arg);
  SetBool("bool_fixedjoystick", arg);
  OnJoystickChange.Invoke(arg);
}
// Has no event, so code that depends on this flag has to read it when needed. The auto-matching
// and left-control setters are alike.
void Config::SetToggleFollowRocket(bool arg) {
  ToggleFollowRocket = arg;
  SetBool("toggle_followrocket", arg);
}
void Config::SetToggleAutoMatching(bool arg) {
  ToggleAutoMatching = arg;
  SetBool("bool_automatching", arg);
}
void Config::SetLeftControl(bool arg) {
  LeftControl = arg;
  SetBool("leftControl", arg);
}
// InitController does not load this flag or LeftControl, so calling the getter is how the stored
// value reaches the static copy after a launch.
bool Config::GetToggleAutoMatching(bool defaultArg) {
  ToggleAutoMatching = GetBool("bool_automatching", defaultArg);
  return ToggleAutoMatching;
}
bool Config::GetLeftControl(bool defaultArg) {
  LeftControl = GetBool("leftControl", defaultArg);
  return LeftControl;
}
bool Config::GetToogleAutoAim(bool defaultArg) { return GetBool("toggle_autoaima", defaultArg); }
bool Config::GetToogleAimAssist(bool defaultArg) { return GetBool("toggle_aimassist", defaultArg); }
bool Config::GetToogleFireAssist(bool defaultArg) { return GetBool("toggle_fireassist", defaultArg); }
bool Config::GetToggleFixedJoystick(bool defaultArg) { return GetBool("bool_fixedjoystick", defaultArg); }
bool Config::GetToggleBulletTrailSetting(bool defaultArg) { return GetBool("bool_bullettrailsetting", defaultArg); }
bool Config::GetToggleFPSSetting(bool defaultArg) { return GetBool("bool_fpssetting", defaultArg); }
bool Config::GetToggleAdvanceSetting(bool defaultArg) { return GetBool("bool_advancesetting", defaultArg); }

// ---- language, server, downloads, device link ----

void Config::SetLanguage(const Str& languageCode) {
  // Taken before the overwrite, since the event reports both the old and the new code.
  Str previous = CurrentLanguageCode;
  CurrentLanguageCode = languageCode;
  PlayerPrefs::SetString("language", languageCode);
  // The localisation switches before the event is raised, so listeners that refresh their texts
  // find the new language current. With no localisation registered, the code is still stored and
  // announced.
  if (std::shared_ptr<LocalizationLanguage> localization = LocalizationLanguage::Current())
    localization->SetCurrentLanguage(languageCode);
  OnLanguageChange.CallIfSet(previous, languageCode);
}
// Leaves CurrentLanguageCode untouched; SetLanguage is what makes a stored code current.
Str Config::GetLanguage(const Str& defaultArg) { return TryGetString("language", defaultArg); }

void Config::SetServerSelected(const Str& arg) {
  ServerSelected = arg;
  SetString("severselected", arg);
}
Str Config::GetServerSelected() {
  ServerSelected = TryGetString("severselected");
  return ServerSelected;
}
// Loading is a side effect of GetServerSelected, so its result is dropped here. InitSeverSelected
// does the same under a second spelling, which callers may use.
void Config::InitServerSelected() { GetServerSelected(); }
void Config::InitSeverSelected() { GetServerSelected(); }

void Config::SetWifiDownload(bool isOn) { SetBool("wifiDownload2", isOn); }
void Config::SetCellularDownload(bool isOn) { SetBool("cellularDownload2", isOn); }
bool Config::GetWifiDownload() { return GetBool("wifiDownload2", true); }
bool Config::GetCellularDownload() { return GetBool("cellularDownload2", true); }

void Config::SetDeviceLinkFB(bool arg) {
  ToggleLinkedFacebook = arg;
  SetBool("toggle_fb", arg);
}

// ---- identities ----

Str Config::GetDeviceID() {
  // Read from the engine on each call and not kept in the preferences, so a value assigned to
  // DeviceID by hand is overwritten.
  DeviceID = Str(SystemInfo::DeviceUniqueIdentifier());
  return DeviceID;
}

void Config::InitDeviceID() {
  DeviceID = GetDeviceID();
  BuildID = Str(SystemInfo::BuildGUID());
  // The tracking session gets the id only if the whole chain exists at this moment; one created
  // later is not filled in from here.
  Ref<ZTracking> tracking = ZTracking::Instance;
  if (tracking && tracking->SessionTrack && tracking->SessionTrack->info) {
    tracking->SessionTrack->info->deviceId = DeviceID;
  }
}

// Null is an error and throws, whereas empty text is hashed like any other.
Str Config::calcMd5(const Str& srcStr) {
  if (srcStr.IsNull()) throw ArgumentNullError("srcStr");
  return Str(config_detail::Md5Hex(srcStr.Value()));
}

void Config::SetAccountID(const Str& arg) {
  AccountID = arg;
  PlayerPrefs::SetString("account_id", arg);
}
// The explicit "" selects the storing overload, so a first read creates the key with empty text,
// unlike "severselected", which stays absent.
void Config::InitAccountID() { AccountID = TryGetString("account_id", Str("")); }
// Reloads from the store first, so an AccountID that was only assigned to the field is lost here;
// SetAccountID is the way to make it last.
Str Config::GetAccountID() {
  InitAccountID();
  return AccountID;
}

// The second argument, the address, is ignored: there is no Facebook counterpart to GoogleEmail.
void Config::SetFacebookID(const Str& arg, const Str&) {
  FacebookID = arg;
  PlayerPrefs::SetString("facebook_id", arg);
}
void Config::InitFacebookID() { FacebookID = TryGetString("facebook_id", Str("")); }
// Reads the store without refreshing the static FacebookID; InitFacebookID does that.
Str Config::GetFacebookID() { return TryGetString("facebook_id", Str("")); }

void Config::SetLinkedFB(int32_t) {}
int32_t Config::GetLinkedFB() { return TryGetInt("linkedFB", 0); }

// Google and Game Center sign-in keep the same three things: the account id with its address,
// and whether the account is linked (a change of which is announced).
namespace {
// The store keys of one sign-in provider, which let both providers share the two functions below.
// There is no key for the address, so after a restart the id comes back without it.
struct SignInKeys {
  const char* id;
  const char* linked;
};
constexpr SignInKeys kGoogle{"google_id", "linkedGG"};
constexpr SignInKeys kGameCenter{"gamecenter_id", "linkedGC"};

// id and email are references to the provider's own Config fields, so the caller must pair them
// with the matching keys.
void SetSignIn(const SignInKeys& keys, Str& id, Str& email, const Str& arg, const Str& address) {
  id = arg;
  email = address;
  PlayerPrefs::SetString(keys.id, arg);
}
// Both providers raise the same event, and it carries only the new value, so a listener must
// compare LinkedGG and LinkedGC itself to learn which one it was. The field is set first for that
// reason to work.
void SetSignInLinked(const SignInKeys& keys, int32_t& linked, int32_t arg) {
  linked = arg;
  PlayerPrefs::SetInt(keys.linked, arg);
  Config::OnLinkSocialChange.Invoke(arg);
}
}  // namespace

void Config::SetGoogleID(const Str& arg, const Str& email) { SetSignIn(kGoogle, GoogleID, GoogleEmail, arg, email); }
// Refreshes the static copy and returns it in one expression; InitGoogleID relies on that side
// effect.
Str Config::GetGoogleID() { return GoogleID = TryGetString(kGoogle.id, Str("")); }
void Config::SetLinkedGG(int32_t arg) { SetSignInLinked(kGoogle, LinkedGG, arg); }
int32_t Config::GetLinkedGG() { return LinkedGG = TryGetInt(kGoogle.linked, 0); }
// Goes through the getters, not the setters, so loading at start raises no OnLinkSocialChange.
void Config::InitGoogleID() {
  GetGoogleID();
  GetLinkedGG();
}

void Config::SetGameCenterID(const Str& arg, const Str& email) {
  SetSignIn(kGameCenter, GameCenterID, GameCenterEmail, arg, email);
}
Str Config::GetGameCenterID() { return GameCenterID = TryGetString(kGameCenter.id, Str("")); }
void Config::SetLinkedGC(int32_t arg) { SetSignInLinked(kGameCenter, LinkedGC, arg); }
int32_t Config::GetLinkedGC() { return LinkedGC = TryGetInt(kGameCenter.linked, 0); }
void Config::InitGameCenterID() {
  GetGameCenterID();
  GetLinkedGC();
}

// ---- start-up ----

void Config::InitAllSetting() {
  // Until IsPlayed is set, each call reloads everything. Afterwards a reload would undo choices
  // made during the session, for example by switching gyroscope aiming off. The graphics level is
  // not loaded here; AutoChooseQualityLevel and InitGraphicsSetting are called separately.
  if (IsPlayed) return;
  InitAudio();
  InitController();
  InitDeviceLinkFB();
  InitServerSelected();
  InitDeviceID();
  InitFacebookID();
  InitGoogleID();
  InitGameCenterID();
  InitAccountID();
  // Room for the menus' tweens up front. (The headless layer has no screen to keep awake, no
  // immediate-mode controls, and keeps its log.)
  Tween::SetCapacity(1200);
}

// Only fills the static copies: nothing is sent to the sound manager, and the static mute flags
// keep their values, since the mute getters read the keys directly.
void Config::InitAudio() {
  SoundVolumn = TryGetFloat("sound", 0.8f);
  MusicVolumn = TryGetFloat("music", 0.8f);
  BattleMusicVolumn = TryGetFloat("battlemusic", 0.8f);
  EnviromentVolumn = TryGetFloat("enviroment", 0.8f);
  ToggleBattleMusicSetting = GetBool("bool_battlemusicsetting", true);
}

void Config::InitController() {
  ToggleFollowRocket = GetBool("toggle_followrocket", true);
  ToggleAutoAim = GetBool("toggle_autoaima", true);
  ToggleAimAssist = GetBool("toggle_aimassist", false);
  // Has to be loaded before fire assist, which copies it below. The "toggle_fireassist" key is not
  // consulted, so a separate fire-assist choice lasts only until this runs again.
  ToggleMoveableJoystick = GetBool("bool_fixedjoystick", false);
  // Fire assist starts as the fixed-joystick switch, and gyroscope aiming off after every launch.
  ToggleFireAssist = ToggleMoveableJoystick;
  ToggleBulletTrailSetting = GetBool("bool_bullettrailsetting", true);
  ToggleAdvanceSetting = GetBool("bool_advancesetting", false);
  ToggleGyroscopeSetting = false;
  ToggleFPSSetting = GetBool("bool_fpssetting", false);
}

void Config::InitDeviceLinkFB() { ToggleLinkedFacebook = GetBool("toggle_fb", true); }

// ---- graphics quality and render sizes ----

void Config::SetQualityLevel(int32_t level) {
  // The engine's level changes before the event, so a listener that asks for a render size gets
  // the one for the new level. The level is not range-checked; outside 0 to 2, ByLevel uses its
  // fallback.
  CurrentQualityLevel = level;
  PlayerPrefs::SetInt("graphic", level);
  QualitySettings::SetQualityLevel(level);
  OnGraphicChange.Invoke();
}

void Config::AutoChooseQualityLevel() {
  try {
    // -1 marks "no level chosen". On a first launch this must run before InitGraphicsSetting,
    // which stores 1 for a missing key; that 1 would then count as a choice and the memory check
    // would be skipped.
    int32_t stored = TryGetInt("graphic", -1);
    if (stored != -1) {
      SetQualityLevel(stored);
      return;
    }
    int32_t memory = SystemInfo::SystemMemorySize();
    Array<int32_t> thresholds = ConfigDataHelper::GetQualitySetting();
    if (thresholds) {
      // The first threshold above the memory size gives the level, so the list must ascend. With
      // thresholds {2000, 4000}, 1500 gives level 0 and 3000 gives level 1, while 4000 matches
      // none, as the comparison is strict, and falls through to 2.
      for (size_t i = 0; i < thresholds->size(); ++i) {
        if ((*thresholds)[i] > memory) {
          SetQualityLevel(static_cast<int32_t>(i));
          return;
        }
      }
    }
    // Reached with no thresholds or with memory at or above all of them. SetQualityLevel stores
    // the result, so later launches take the early return above.
    SetQualityLevel(2);
  } catch (const std::exception&) {
    // The level stays as it was.
  }
}

// Fills the static copy only; the engine's level stays as it is and no event is raised.
void Config::InitGraphicsSetting() { CurrentQualityLevel = TryGetInt("graphic", 1); }

// The parameter is ignored. The default depends on CurrentQualityLevel at the first read and is
// then fixed: read first at level 2, it stores 2, and a later drop to level 0 still returns 2.
// Settle the quality level before the first call.
int32_t Config::GetDefaultAntiAliasing(int32_t) { return TryGetInt("antialiasing", CurrentQualityLevel == 2 ? 2 : 0); }
bool Config::GetActiveAntiAliasing() { return GetDefaultAntiAliasing(0) != 0; }

// Stores the sample count, not a flag, so GetActiveAntiAliasing can test it against 0.
void Config::SetAntiAliasing(bool active) {
  int32_t samples = active ? 2 : 0;
  PlayerPrefs::SetInt("antialiasing", samples);
  QualitySettings::SetAntiAliasing(samples);
}

// Applies the stored choice to the engine, storing the default first if there is none.
void Config::ChooseAntiAliasing() { QualitySettings::SetAntiAliasing(GetDefaultAntiAliasing(0)); }

int32_t Config::GetRenderTextureSizeAmmo() { return ByLevel(512, 680, 720, 1024); }
int32_t Config::GetRenderTextureSizeInWeaponScrollView() { return ByLevel(720, 980, 1024, 1024); }
int32_t Config::GetRenderTextureSizeInMainMenu() { return ByLevel(1024, 1024, 1280, 1024); }
// Pairs with GetRenderTextureSizeInMainMenu at a ratio of 4 to 3 on every level, such as 1280 by
// 960 on high; change both together or the picture's shape changes.
int32_t Config::GetRenderTextureHSizeInMainMenu() { return ByLevel(768, 768, 960, 768); }
int32_t Config::GetRenderTextureSizeInAccessory() { return ByLevel(1024, 1280, 1920, 1024); }
int32_t Config::GetRenderTextureDepth() { return ByLevel(4, 16, 24, 16); }
// Follows the quality level alone and is independent of the "antialiasing" preference that
// ChooseAntiAliasing applies.
int32_t Config::GetAntiAliasing() { return ByLevel(1, 2, 2, 1); }
int32_t Config::GetFPSTarget() { return ByLevel(30, 40, 40, 30); }
