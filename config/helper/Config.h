#pragma once
// The app's local settings and a few app-wide values.
//
// Preferences live in the stored key-value preferences under fixed keys. Reading a preference that
// is not stored yet stores its default at once (and saves), so a default is fixed on the device the
// first time it is read. Booleans are stored as the ints 1 and 0, and only exactly 1 reads true.
// Changing a preference updates the static copy, writes the key and raises the setting's event.
// Setters marked "saves" flush the store at once; the others leave that to the store's own
// persistence (it is saved when the engine shuts down).
//
// Everything runs on the main loop.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Base.h"
#include "config/helper/ConfigEvents.h"
#include "config/server/ExtendedPlayerData.h"
#include "framework/Delegate.h"

// The running battle's statistics, kept by the battle code; what the layers below need of them
// goes through BattleStatistics.
class PlayerStats;

// What the settings need of the localisation: making a language current. The localisation
// registers itself here while it exists.
class LocalizationLanguage {
 public:
  virtual ~LocalizationLanguage() = default;
  virtual void SetCurrentLanguage(const Str& languageCode) = 0;

  static std::shared_ptr<LocalizationLanguage> Current() { return current_.lock(); }
  static void SetCurrent(const std::shared_ptr<LocalizationLanguage>& localization) { current_ = localization; }

 private:
  static inline std::weak_ptr<LocalizationLanguage> current_;
};

class Config {
 public:
  // ---- versions, store pages, content mirrors, file names ----
  static inline Str NextVersion = "0.1.6";
  static inline Str Version = "0.1.5";
  static inline int32_t VCode = 201;
  static inline Str AndroidUrl = "market://details?id=com.velmor.shore.hold";
  // The other platform's store page; set by the deployment.
  static inline Str IOSUrl = "";
  static inline int32_t I2Version = 5;
  // The manifest address on each of the eight content mirrors (the main one first, the
  // development server second, the outside object storage last); see SetContentMirrors.
  static inline Array<Str> UrlAsset = NewArray<Str>({"", "", "", "", "", "", "", ""});
  static inline Str NameFileI2 = "i2";
  static inline Str NameFileSharedData = "shared_data.bytes";
  static inline Str NameFileBattleData = "battle_data.bytes";
  // Named for completeness; nothing loads it.
  static inline Str NameFileHuntingData = "huntingData.bytes";
  static inline Str NameFileMetaData = "meta_collection.bytes";
  static inline Str LocalCollectionVersion = "";
  static inline Str MetaVersion = "";
  static inline int32_t DataVersion = 0;
  static inline int32_t HuntingVersion = 0;
  static inline int32_t BattleVersion = 0;

  // ---- run-time flags ----
  // Auto-fire mode: 2 always on (switch hidden), 3 switch shown and on, 4 switch shown and off.
  static inline int32_t AutoAttackState = 3;
  // The aim sensitivity that means a factor of 1.
  static inline int32_t AimSetting = 25;
  // Reference field of view in degrees.
  static inline int32_t FOVSetting = 55;
  // Set once the local player has spawned in a battle; InitAllSetting does nothing while set.
  static inline bool IsPlayed = false;
  static inline bool IsBattle = false;
  static inline bool IsStarterPackExpired = false;
  static inline int32_t LogAdType = 23;
  static inline bool IsMaxPiggyBank = false;
  static inline int32_t FreeAdGoldRemain = 0;
  static inline int32_t FreeAdRemain = 0;
  static inline Array<bool> HolidayEvents = NewArray<bool>();
  static inline bool HolidayEvent = false;

  // ---- identities (plain fields: assigning them touches neither the store nor an event) ----
  static inline Str DeviceID;
  static inline Str BuildID;
  static inline OnLinkFacebookEvent OnLinkSocialChange;
  static inline int32_t action = 0;
  static inline Str FacebookID;
  static inline Str GoogleID;
  static inline Str GoogleEmail;  // kept in memory only
  static inline int32_t LinkedGG = 0;
  static inline Str GameCenterID;
  static inline Str GameCenterEmail;  // kept in memory only
  static inline int32_t LinkedGC = 0;
  static inline Str AccountID;

  // ---- audio ----
  static inline float SoundVolumn = 0;
  static inline float MusicVolumn = 0;
  static inline float BattleMusicVolumn = 0;
  static inline float EnviromentVolumn = 0;
  static inline bool SoundVolumnMute = false;
  static inline bool MusicVolumnMute = false;
  static inline bool BattleMusicVolumnMute = false;
  static inline bool EnviromentVolumnMute = false;

  // ---- events ----
  static inline OnSensitiveEvent OnFPSChange;
  static inline OnSensitiveEvent OnSensitiveChange;
  static inline OnSensitiveEvent OnSensitiveScopeChange;
  static inline OnSensitiveEvent OnSensitiveGyroscopeChange;
  static inline OnSensitiveEvent OnFrictionChange;
  static inline OnSensitiveEvent OnAccelerationMinChange;
  static inline OnSensitiveEvent OnAccelerationMaxChange;
  static inline OnSensitiveEvent OnMinAimSenChange;
  static inline OnSensitiveEvent OnMaxAimSenChange;
  static inline OnSettingBoolEvent OnAutoAimChanged;
  static inline OnSettingBoolEvent OnAimAssistChanged;
  static inline OnSettingBoolEvent OnFireAssistChanged;
  static inline OnSettingBoolEvent OnJoystickChange;
  static inline OnSettingBoolEvent OnBulletTrailSettingChange;
  static inline OnSettingBoolEvent OnAdvanceSettingChange;
  static inline OnSettingBoolEvent OnGyroscopeChange;
  static inline OnGraphicEvent OnGraphicChange;
  static inline OnGraphicEvent OnCustomControlChange;
  static inline OnSettingBoolEvent OnEnableFPSChange;
  static inline OnGraphicEvent ReleaseFireAndMove;
  // Called with the previous and the new language code.
  static inline VelmorFW::EventDriven::Delegate<void(Str, Str)> OnLanguageChange;

  // ---- switches ----
  static inline bool ToggleFollowRocket = false;
  static inline bool ToggleFPSSetting = false;
  static inline bool ToggleBulletTrailSetting = false;
  static inline bool ToggleAutoAim = false;
  static inline bool ToggleAimAssist = false;
  static inline bool ToggleFireAssist = false;
  static inline bool ToggleMoveableJoystick = false;
  static inline bool ToggleAdvanceSetting = false;
  static inline bool ToggleGyroscopeSetting = false;
  static inline bool ToggleBattleMusicSetting = false;
  static inline bool ToggleAutoMatching = false;
  static inline bool LeftControl = false;
  static inline Str CurrentLanguageCode;
  // Graphics quality level 0, 1 or 2.
  static inline int32_t CurrentQualityLevel = 1;
  static inline bool ToggleLinkedFacebook = false;
  static inline Str ServerSelected;

  // ---- shared objects ----
  static inline Ref<ExtendedPlayerData> PlayerData = New<ExtendedPlayerData>();
  // Null outside a battle.
  static inline Ref<::PlayerStats> PlayerStats;
  static inline OnKillInfoEvent OnKillInfoAdd;
  static inline int32_t ItemID = 0;

  // Fills UrlAsset from the root addresses of the eight mirrors: each entry is the manifest's
  // address on that mirror.
  static void SetContentMirrors(const Array<Str>& mirrorRoots);

  // ---- store ----
  // The stored value; when absent, the default is stored, the store saved and the default returned.
  static float TryGetFloat(std::string_view key, float defaultValue);
  static int32_t TryGetInt(std::string_view key, int32_t defaultValue);
  static Str TryGetString(std::string_view key, const Str& defaultValue);
  // The stored text, or "" when absent (nothing is stored).
  static Str TryGetString(std::string_view key);
  // True when the stored int is exactly 1; when absent, stores the default as 1 or 0 and saves.
  static bool GetBool(std::string_view key, bool defaultValue);
  // Write and save.
  static void SetBool(std::string_view key, bool valueToSet);
  static void SetInt(std::string_view key, int32_t defaultValue);
  static void SetString(std::string_view key, const Str& defaultValue);

  // ---- audio ----
  // Volume 0 to 1: the static copy, the key, and the sound manager when there is one.
  static void SetSoundFX(float arg);
  static void SetMusic(float arg);
  static void SetBattleMusic(float arg);
  static void SetEnviromentMusic(float arg);
  // Saves; the sound manager gets 0 when muted, else the channel's static volume.
  static void SetSoundFXMute(bool arg);
  static void SetMusicMute(bool arg);
  static void SetBattleMusicMute(bool arg);
  static void SetEnviromentMusicMute(bool arg);
  static void SetToggleBattleMusicSetting(bool arg);  // saves
  // Read the keys only; the static copies are left alone.
  static float GetSound(float defaultArg);
  static float GetMusic(float defaultArg);
  static float GetBattleMusic(float defaultArg);
  static float GetEnviroment(float defaultArg);
  static bool GetSoundMute(bool defaultArg);
  static bool GetMusicMute(bool defaultArg);
  static bool GetBattleMusicMute(bool defaultArg);
  static bool GetEnviromentMute(bool defaultArg);

  // ---- aim and touch pad ----
  static float GetSensitive();
  static float GetSensitiveScope();
  static float GetSensitiveGyroscope(float defaultArg);
  static float GetFriction(float defaultArg);
  static float GetAccelerationMin(float defaultArg);
  static float GetAccelerationMax(float defaultArg);
  static float GetMinAimSen(float defaultArg);
  static float GetMaxAimSen(float defaultArg);
  static float GETFPS(float defaultArg);
  static void SetFPS(float arg);
  // Stores at least 0.2 and raises OnSensitiveChange with the value as given.
  static void SetSensitive(float arg);
  static void SetSensitiveScope(float arg);
  static void SetSensitiveGyroscope(float arg);
  static void SetFriction(float arg);
  static void SetAccelerationMin(float arg);
  static void SetAccelerationMax(float arg);
  static void SetMinAimSens(float arg);
  static void SetMaxAimSens(float arg);

  // ---- control switches (the setters save) ----
  static void SetToggleAutoAim(bool arg);
  static void SetToggleAimAssist(bool arg);
  static void SetToggleFireAssist(bool arg);
  static void SetToggleFPSSetting(bool arg);
  static void SetToggleBulletTrailSetting(bool arg);
  static void SetToggleAdvanceSetting(bool arg);
  static void SetToggleGyroScopeSetting(bool arg);
  // Fire assist follows the fixed joystick: it is set (key and event) before the joystick's own.
  static void SetToggleFixedJoystick(bool arg);
  static void SetToggleFollowRocket(bool arg);
  static void SetToggleAutoMatching(bool arg);
  static void SetLeftControl(bool arg);
  // Read the key and copy it into the static flag.
  static bool GetToggleAutoMatching(bool defaultArg);
  static bool GetLeftControl(bool defaultArg);
  // Read the key only.
  static bool GetToogleAutoAim(bool defaultArg);
  static bool GetToogleAimAssist(bool defaultArg);
  static bool GetToogleFireAssist(bool defaultArg);
  static bool GetToggleFixedJoystick(bool defaultArg);
  static bool GetToggleBulletTrailSetting(bool defaultArg);
  static bool GetToggleFPSSetting(bool defaultArg);
  static bool GetToggleAdvanceSetting(bool defaultArg);

  // ---- language, server, downloads, device link ----
  static void SetLanguage(const Str& languageCode);
  static Str GetLanguage(const Str& defaultArg);
  static void SetServerSelected(const Str& arg);  // saves
  // The stored server, or "" (nothing stored), copied into ServerSelected.
  static Str GetServerSelected();
  static void InitServerSelected();
  static void InitSeverSelected();
  static void SetWifiDownload(bool isOn);      // saves
  static void SetCellularDownload(bool isOn);  // saves
  static bool GetWifiDownload();
  static bool GetCellularDownload();
  static void SetDeviceLinkFB(bool arg);  // saves

  // ---- identities ----
  static Str GetDeviceID();
  static void InitDeviceID();
  // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static Str calcMd5(const Str& srcStr);
  static void SetAccountID(const Str& arg);
  static void InitAccountID();
  static Str GetAccountID();
  static void SetFacebookID(const Str& arg, const Str& email);
  static void InitFacebookID();
  static Str GetFacebookID();
  // Does nothing.
  static void SetLinkedFB(int32_t arg);
  static int32_t GetLinkedFB();
  static void SetGoogleID(const Str& arg, const Str& email);
  static Str GetGoogleID();
  static void SetLinkedGG(int32_t arg);
  static int32_t GetLinkedGG();
  static void InitGoogleID();
  static void SetGameCenterID(const Str& arg, const Str& email);
  static Str GetGameCenterID();
  static void SetLinkedGC(int32_t arg);
  static int32_t GetLinkedGC();
  static void InitGameCenterID();

  // ---- start-up ----
  // Loads the settings at start; does nothing while IsPlayed is set.
  static void InitAllSetting();
  static void InitAudio();
  static void InitController();
  static void InitDeviceLinkFB();

  // ---- graphics quality and render sizes ----
  // The level, stored under "graphic", made the engine's level; raises OnGraphicChange.
  static void SetQualityLevel(int32_t level);
  // At start: the stored level, or on a first launch the level that the device's memory size
  // reaches under the configured thresholds (2 without thresholds). Errors leave the level as it is.
  static void AutoChooseQualityLevel();
  static void InitGraphicsSetting();
  // The stored anti-aliasing; when absent, 2 at quality level 2 and 0 otherwise is stored.
  static int32_t GetDefaultAntiAliasing(int32_t defaultArg);
  static bool GetActiveAntiAliasing();
  static void SetAntiAliasing(bool active);
  static void ChooseAntiAliasing();
  // Render-target sizes for the engine's current quality level.
  static int32_t GetRenderTextureSizeAmmo();
  static int32_t GetRenderTextureSizeInWeaponScrollView();
  static int32_t GetRenderTextureSizeInMainMenu();
  static int32_t GetRenderTextureHSizeInMainMenu();
  static int32_t GetRenderTextureSizeInAccessory();
  static int32_t GetRenderTextureDepth();
  static int32_t GetAntiAliasing();
  static int32_t GetFPSTarget();
};
