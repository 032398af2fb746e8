#pragma once
// The loaded configuration, its loaders, and the queries through which the rest of the game reads
// it. Every query follows the same rules:
//  - A guarded query tests the configuration and each record on the path to what it needs, from
//    the root down; the first missing one ends it with its stated fallback. A missing member of a
//    found record is passed on as it is.
//  - Finding by key scans the list in stored order and returns the first match, or null.
//  - A list query returns the configuration's own list (never to be modified by callers), a new
//    empty list when a record on the path is missing, or a new list of its own, as stated.
//  - Queries marked "loaded" are unguarded: callers call them only once the configuration is
//    loaded (a missing record throws NullReferenceError).
//  - Nothing is cached: each call reads the current configuration, so a reload takes effect at the
//    next call.
// The configuration is read-only once loaded; queries run on the main loop and on worker threads
// and take no locks beyond reading the configuration slot itself.
#include <cstdint>

#include "base/AtomicRef.h"
#include "base/Base.h"
#include "config/gen/Records.h"
#include "config/helper/ConfigEvents.h"

class ConfigDataHelper {
 public:
  // The loaded configuration; absent until a shared file has been decoded. Loaders replace it
  // whole, so a query on another thread keeps reading the configuration it began with.
  static inline AtomicRef<Korvane::ConfigData::GameConfig> data;
  // The loaded content manifest.
  static inline Ref<Korvane::ConfigData::Models::MetaFileCollection> metaData;
  // Bytes of the packaged copies read in advance by the content downloader, or absent.
  static inline Bytes sharedData;
  static inline Bytes battleData;
  static inline Bytes metaCollectionData;
  static inline Bytes huntingData;
  // Which turret position of the current map the player holds.
  static inline int32_t TurretIndex = 0;
  // Shared state of the countdown tasks: the countdown text as it changes, whether time is being
  // counted, and scratch values.
  static inline SettingEvent<Str> OnCountDownChange;
  static inline bool IsCaculateTime = true;
  static inline TimeSpan tempTimeSpan;
  static inline float tempAmount = 0;

  // Decode "shared_data.bytes" into `data`. dataPath: read the data folder's copy; otherwise the
  // bytes read in advance, or else the packaged copy. Never throws: the outcome is in `data` and in
  // the telemetry entry. A copy that fails to decode is deleted from the data folder.
  static void DeserializeSharedData(bool dataPath);
  // Decode "battle_data.bytes" and take its BattleConfig into `data`.
  static void DeserializeBattleData(bool dataPath);
  // Decode "meta_collection.bytes" into `metaData`.
  static void DeserializeMetaData(bool dataPath);
  static void SetSharedData(Ref<Korvane::ConfigData::GameConfig> _data);

  // ---- general ----
  // `data` as it stands (null before the first load).
  static Ref<Korvane::ConfigData::GameConfig> GetGameConfig();
  // True exactly when the device cannot reach the network at all.
  static bool NoInternet();
  static int32_t GetTurretIndex();
  static void SetTurretIndex(int32_t turretIndex);
  // The auto-fire setting kept by Config.
  static int32_t GetAutoAttackState();
  static void SetAutoAttackState(int32_t value);

  // ---- plain getters (null, or the stated value, when a record on the path is missing) ----
  static Ref<Korvane::ConfigData::Models::FeatureConfig> GetFeatureConfig();
  static List<Ref<Korvane::ConfigData::Models::StoreProduct>> GetStoreProduct();
  static List<Ref<Korvane::ConfigData::Models::Weapon>> GetAllWeapon();
  static float GetDownTimePercent();                                            // 0
  static float GetTime1Video();                                                 // 0
  static Ref<Korvane::ConfigData::Models::GunPriceSystem> GetGunPriceSystem();  // loaded
  static List<Ref<Korvane::ConfigData::Models::Armor>> GetAllArmor();
  // Null also when the armour list is missing.
  static List<int32_t> GetHeadArmors();
  static List<int32_t> GetBodyArmors();
  static List<int32_t> GetArmors();
  static List<Ref<Korvane::ConfigData::Models::Turret>> GetAllTurret();
  static Ref<Korvane::ConfigData::Models::BuyMoreSupporterConfig> GetBuyMoreSupporterConfig();  // loaded
  static List<Ref<Korvane::ConfigData::Models::Supporter>> GetAllSupporter();                   // loaded
  static List<Ref<Korvane::ConfigData::Models::Booster>> GetAllBooster();
  static List<Ref<Korvane::ConfigData::Models::Ticket>> GetAllTicket();
  static List<Ref<Korvane::ConfigData::Models::Material>> GetAllMaterial();
  static Ref<Korvane::ConfigData::Models::BattleConfig> GetBattleConfig();
  static float GetPVEAdScaleReward();  // 1
  static Ref<Korvane::ConfigData::Models::UpdateTimeConfig> GetUpdateTimeConfig();
  static Ref<Korvane::ConfigData::Models::GunSwayConfig> GunSwayConfig();
  static Ref<Korvane::ConfigData::Models::BulletTrailConfig> GetBulletTrailConfig();
  static List<Ref<Korvane::ConfigData::Models::MapConfig>> GetAllMapConfig();
  static Ref<Korvane::ConfigData::Models::RespawnConfig> GetShoreHoldReSpawnConfig();
  // The gold price of a respawn in versus or in environment battles; loaded.
  static int32_t GetGoldRespawn(bool isPVP);
  static List<Ref<Korvane::ConfigData::Models::CurencyExchange>> GetCurrencyExchange();
  static List<Ref<Korvane::ConfigData::Models::IAPProduct>> GetListIAPProduct();
  static List<Ref<Korvane::ConfigData::Models::Money>> GetMoneyConfig();
  static Ref<Korvane::ConfigData::Models::BotConfig> GetBotConfig();        // loaded
  static List<Ref<Korvane::ConfigData::Models::EnemyStats>> GetBotStats();  // loaded
  static List<Ref<Korvane::ConfigData::Models::AIConfig>> GetAIConfigs();   // loaded
  static List<int32_t> GetTicketSniper();
  static List<int32_t> GetTicketShorehold();

  // ---- hit boxes, notifications, music, version, level-up ----
  static Ref<Korvane::ConfigData::Models::HitBoxConfig> GetPVPHitBoxConfig();           // loaded
  static Ref<Korvane::ConfigData::Models::HitBoxConfig> GetPVEHitBoxConfig();           // loaded
  static Ref<Korvane::ConfigData::Models::NotificationConfig> GetNotificationConfig();  // loaded
  // The rewards of a local notification; loaded, and the key must exist (KeyNotFoundError).
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardNtf(int32_t index);
  static Ref<Korvane::ConfigData::Models::BattleMusic> GetBattleMusic();
  static Ref<Korvane::ConfigData::Models::VersionData> GetVersionData();
  static Ref<Korvane::ConfigData::Models::MoreTimeConfig> GetMoreTimeConfig();
  // Whether map stars are in use; false without the feature record.
  static bool UseStar();
  // The first level-up entry of that level, or null; loaded. appName is not used.
  static Ref<Korvane::ConfigData::Models::LevelUpReward> GetLevelUpRewardByLevelWithApp(int32_t level,
                                                                                        const Str& appName);
  // True when the player at `level` with `exp` experience has reached the next level.
  static bool CheckLevelUpWithApp(int32_t exp, int32_t level, const Str& appName);

  // ---- settings defaults ----
  // The configured aim sensitivity when present and not 0, else 6.6.
  static float GetSensitive();
  // The configured scope sensitivity when present and not 0, else 8.5.
  static float GetSensitiveScope();
  // Memory thresholds in megabytes, one per graphics quality level, or null.
  static Array<int32_t> GetQualitySetting();

  // ---- weapon catalogue ----
  static Ref<Korvane::ConfigData::Models::Weapon> GetWeaponById(int32_t weaponID);
  static Ref<Korvane::ConfigData::Models::Weapon> GetWeaponByName(const Str& weaponName);
  // "" when no weapon has the id; null without a configuration or weapon list.
  static Str GetWeaponNameById(int32_t weaponID);
  // Null without a configuration; the index must lie in the list (ArgumentOutOfRangeError).
  static Ref<Korvane::ConfigData::Models::Weapon> GetWeaponByIndex(int32_t index);
  static bool IsBulletDropWeapon(int32_t weaponId);

  // ---- weapon classes: membership of the class lists (false when a list is missing) ----
  static bool IsSniperWeapon(int32_t weaponId);
  static bool IsSniperPrimaryWeapon(int32_t weaponId);
  static bool IsSniperSecondaryWeapon(int32_t weaponId);
  static bool IsSniperTertiaryWeapon(int32_t weaponId);
  static bool IsHuntingWeapon(int32_t weaponId);
  static bool IsHuntingWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData);
  static bool IsSniperHuntWeapon(int32_t weaponId);
  static bool IsShotgunWeapon(int32_t weaponId);
  static bool IsBowWeapon(int32_t weaponId);
  static bool IsGoldWeapon(int32_t weaponId);
  static bool IsShoreHoldWeapon(int32_t weaponId);
  static bool IsShoreHoldWeapon(const Ref<Korvane::ConfigData::Models::WeaponData>& weaponData);
  static bool IsShoreHoldPrimaryWeapon(int32_t weaponId);
  static bool IsShoreHoldSecondaryWeapon(int32_t weaponId);
  static bool IsShoreHoldNormalPrimaryWeapon(int32_t weaponId);
  static bool IsShoreHoldNormalSecondaryWeapon(int32_t weaponId);
  static bool IsShoreHoldVipWeapon(int32_t weaponId);
  static bool IsVipGun(int32_t weaponId);

  // ---- weapon class lists ----
  // The configuration's own lists, or null without the weapon-type record.
  static List<int32_t> GetPrimaries();
  static List<int32_t> GetSecondaries();
  static List<int32_t> GetTertiaries();
  static List<int32_t> GetMachineGun();
  static List<int32_t> GetRocketLauncher();
  static List<int32_t> GetSniperHunt();
  static List<int32_t> GetGoldWeapons();
  // The configuration's own lists, or a new empty list without the weapon-type record.
  static List<int32_t> GetMachineGuns();
  static List<int32_t> GetRocketLaunchers();
  static List<int32_t> GetSniperHunts();
  static List<int32_t> GetShotguns();
  static List<int32_t> GetBows();
  // A new empty list also when the VIP list itself is missing.
  static List<int32_t> GetVipGuns();
  // The ordinary subset when configured, else all machine guns (rocket launchers).
  static List<int32_t> GetNormalMachineGuns();
  static List<int32_t> GetNormalRocketLaunchers();

  // ---- weapon class mapping ----
  // The asset package of the weapon's class; the first containing class list wins, and the
  // sniper first-slot package stands for an unknown weapon.
  static Str GetWeaponType(int32_t weaponId);
  // The resource folder of the weapon's class, chosen the same way.
  static Str GetResourceFeatureWeaponFolder(int32_t weaponId);
  // The class list of an asset-package name; a new empty list for a name of no class.
  static List<int32_t> GetWeaponByType(const Str& weaponType);
};
