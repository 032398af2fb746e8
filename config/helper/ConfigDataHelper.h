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
#include <concepts>
#include <cstdint>
#include <tuple>

#include "base/AtomicRef.h"
#include "base/Base.h"
#include "config/gen/Forward.h"
#include "config/helper/ConfigEvents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "config/helper/CountdownViews.h"
#include "engine/core/Routine.h"
#include "framework/Delegate.h"
#include "framework/TED_VoidMessage.h"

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

  // Why the last of the three decodes below failed, naming the file ("shared_data.bytes: ...");
  // "" when it succeeded. Main loop only: the start-up reads it to say which file is broken.
  static inline std::string lastLoadError;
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

  // ---------------------------------------------------------------------------------------------
  // Prices, times, chests, stat bars, material drops, accessories and combat power. The formulas
  // here are shared by the screens, the data manager and the offline database, so their rounding
  // is part of their contract.

  // Upgrade prices: ceil(factor x basePrice / featuresNumber) in single precision, factor being
  // LevelUpradeTree[upgradeCount][level]; 0 when there is no row for upgradeCount. Need a loaded
  // GunPriceSystem and a level inside the row.
  static int32_t GetWeaponGoldUpgrade(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, int32_t level,
                                      int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetWeaponCashUpgrade(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, int32_t level,
                                      int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetArmorGoldUpgrade(const Ref<Korvane::ConfigData::Models::Armor>& armor, int32_t level,
                                     int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetArmorCashUpgrade(const Ref<Korvane::ConfigData::Models::Armor>& armor, int32_t level,
                                     int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetTurretGoldUpgrade(const Ref<Korvane::ConfigData::Models::Turret>& item, int32_t level,
                                      int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetTurretCashUpgrade(const Ref<Korvane::ConfigData::Models::Turret>& item, int32_t level,
                                      int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetSupporterGoldUpgrade(const Ref<Korvane::ConfigData::Models::Supporter>& item, int32_t level,
                                         int32_t upgradeCount, int32_t featuresNumber);
  static int32_t GetSupporterCashUpgrade(const Ref<Korvane::ConfigData::Models::Supporter>& item, int32_t level,
                                         int32_t upgradeCount, int32_t featuresNumber);
  // ceil(WeaponUpradeLevels[level] x base price) in single precision; the base price itself on any
  // failure (no price system, a level outside the list).
  static int32_t GetWeaponGoldUpgradeLevel(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, int32_t level);
  static int32_t GetWeaponCashUpgradeLevel(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, int32_t level);
  // Cash of the weapon levels currentLevel..itemLevel (both included); 0 for an unknown weapon.
  static int32_t GetCashUpgradeWeapon(int32_t itemId, int32_t itemLevel, int32_t currentLevel);
  // Cash of the turret levels currentLevel+1..itemLevel; 0 for an unknown turret.
  static int32_t GetCashUpgradeTurret(int32_t itemId, int32_t itemLevel, int32_t currentLevel);
  static int32_t GetCashBuyTurret(int32_t itemId);
  // VideoNumber x Gold1Video; 0 without unlockInfo.
  static int32_t GetGoldUnlockUpgrade(const Ref<Korvane::ConfigData::Models::UnlockInfo>& unlockInfo);
  // Gold price of one more supporter of the kind on the main-mode map shoreholdId; 0 for kinds
  // that cannot be bought again or without a BuyMoreSupporterConfig.
  static int32_t GetGoldBuyMoreSupporter(Korvane::ConfigData::Enums::BoosterType boosterType, int32_t shoreholdId);
  // Buying a weapon: one amount shown, checked and charged, by the arsenal's screens and the
  // on-device database alike. The share off its gold price: the first offer of `events` that is
  // present, not expired (IsExpired), of kind NotBuyWeapons, naming the weapon as its second
  // parameter and with a first effect gives that effect's QuantityMin / 100; without one, the
  // holiday sale's share (GetDiscountWeaponNoelEvent). A share that takes nothing off or
  // everything (0 or less, 1 or more) counts as none: 0.
  static float GetWeaponDiscount(const List<Ref<Korvane::ConfigData::Models::EventData>>& events, int32_t weaponId);
  // That offer (the first live NotBuyWeapons offer of `events` naming the weapon, with a first
  // effect), or null.
  static Ref<Korvane::ConfigData::Models::EventData> GetWeaponOffer(
      const List<Ref<Korvane::ConfigData::Models::EventData>>& events, int32_t weaponId);
  // A gold price less a share off: the whole part of (1 - share) x price in single precision; a
  // share outside (0, 1) takes nothing off.
  static int64_t GetDiscountedGoldPrice(int64_t goldPrice, float discount);
  // What the weapon costs in the currency paid: its CashPrice in cash (never discounted); in gold
  // its GoldPrice, less the share unless the weapon is on sale (an old cash or gold price: the
  // sale price stands alone).
  static int64_t GetWeaponPrice(const Ref<Korvane::ConfigData::Models::Weapon>& weapon, bool byCash, float discount);
  // Whether an item is sold for a configured price: a price below 1 is no price, and the item is
  // not sold in that currency (neither offered on a screen nor charged by the database).
  static constexpr bool IsSoldFor(int64_t price) { return price >= 1; }
  // Whether a price entry sells in the currency (cash or gold); no entry sells in none.
  static bool IsSoldIn(const Ref<Korvane::ConfigData::Models::BuyInfo>& entry, bool byCash);
  // The gold that ends a running timed level upgrade now, the one figure the screens show and the
  // database charges: full = the whole part of downTimePercent x stepGold; each whole minute already
  // run of the step (stepTime seconds) takes full / (the step's whole minutes) off, in single
  // precision, and the price is full less the whole part of what was taken off. `left` counts in
  // whole minutes rounded up; more of it than the step lasts (a clock behind the server's) makes
  // the price more than full. A step under a minute costs full. The offline database charges this
  // figure rather than a whole-number share of its own: two rules would differ by a few gold
  // whenever the share is not whole, and a player holding exactly the gold shown would be refused.
  static int32_t GetFinishNowGold(int32_t stepGold, float downTimePercent, int32_t stepTime, TimeSpan left);

  static float GetUpgradeTree(int32_t level, int32_t upgradeCount);
  static int32_t GetUpgradeBase(int32_t level, int32_t upgradeCount);
  static int32_t GetUpgradeMax(int32_t level, int32_t upgradeCount);
  // Minutes of a timed upgrade: ceil(Time1Video / (1 - DownTimePercent)^(VideoNumber - 1)); 0
  // without unlockInfo or GunPriceSystem.
  static int32_t GetTimeUpgrade(const Ref<Korvane::ConfigData::Models::UnlockInfo>& unlockInfo);
  static int32_t GetWeaponTimeUpgrade(const Ref<Korvane::ConfigData::Models::UnlockInfo>& unlockInfo);
  static int32_t GetArmorTimeUpgrade(const Ref<Korvane::ConfigData::Models::UnlockInfo>& unlockInfo);
  static int32_t GetTurretTimeUpgrade(const Ref<Korvane::ConfigData::Models::UnlockInfo>& unlockInfo);

  // Whether part slot index of an owned weapon (a WeaponInfo, or any row with the same
  // UpgradeTime and Ads lists) is still in its timed upgrade, by the server clock. index must lie
  // inside UpgradeTime.
  template <class Row>
  requires requires(const Row& row) {
    { row.UpgradeTime } -> std::convertible_to<List<DateTime>>;
    { row.Ads } -> std::convertible_to<List<int32_t>>;
  }
  static bool GetWeaponWaitingUpgrade(const Ref<Korvane::ConfigData::Models::AccessoryUpgradeInfo>& preUpgradeInfo,
                                      const Ref<Row>& weaponInfo, int32_t index) {
    if (!preUpgradeInfo || !weaponInfo) return false;
    return WaitingUpgradeSlot(UpgradeInfoOf(preUpgradeInfo), weaponInfo->UpgradeTime, weaponInfo->Ads, index);
  }
  template <class Row>
  requires requires(const Row& row) {
    { row.UpgradeTime } -> std::convertible_to<List<DateTime>>;
    { row.Ads } -> std::convertible_to<List<int32_t>>;
  }
  static bool GetWeaponWaitingUpgrade(const Ref<Korvane::ConfigData::Models::AmmoUpgradeInfo>& preUpgradeInfo,
                                      const Ref<Row>& weaponInfo, int32_t index) {
    if (!preUpgradeInfo || !weaponInfo) return false;
    return WaitingUpgradeSlot(UpgradeInfoOf(preUpgradeInfo), weaponInfo->UpgradeTime, weaponInfo->Ads, index);
  }
  // The upgrade info of a part or ammunition record, read out of line so that this header needs
  // only the records' declarations.
  static Ref<Korvane::ConfigData::Models::UpgradeInfo> UpgradeInfoOf(
      const Ref<Korvane::ConfigData::Models::AccessoryUpgradeInfo>& info);
  static Ref<Korvane::ConfigData::Models::UpgradeInfo> UpgradeInfoOf(
      const Ref<Korvane::ConfigData::Models::AmmoUpgradeInfo>& info);
  // The common body of the four forms above.
  static bool WaitingUpgradeSlot(const Ref<Korvane::ConfigData::Models::UpgradeInfo>& upgradeInfo,
                                 const List<DateTime>& upgradeTime, const List<int32_t>& ads, int32_t index);

  // The UpgradeInfo of entry level of the weapon's part of that type; absent on any failure.
  static Ref<Korvane::ConfigData::Models::UpgradeInfo> GetWeaponUpgradeInfo(
      const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD, int32_t level,
      Korvane::ConfigData::Enums::AccessoryType accessoryType);
  // (state, level, blocking part type, required level): state 0 the part can be upgraded, 1 another
  // part must first reach the required level, 2 the upgrade is recommended. accessoryLevels is
  // indexed by part type - 1.
  static std::tuple<int32_t, int32_t, Korvane::ConfigData::Enums::AccessoryType, int32_t> GetAnimState(
      const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD, const List<int32_t>& accessoryLevels,
      Korvane::ConfigData::Enums::AccessoryType accessoryType);
  // (locked, part type, required level) of the first requirement not met.
  static std::tuple<bool, Korvane::ConfigData::Enums::AccessoryType, int32_t> GetUpgradeLocked(
      const Ref<Korvane::ConfigData::Models::UpgradeInfo>& upgradeInfo, const List<int32_t>& accessoryLevel);
  static bool GetWeaponSuggest(const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD, int32_t level,
                               Korvane::ConfigData::Enums::AccessoryType accessoryType);

  static Ref<Korvane::ConfigData::Models::Armor> GetArmorById(int32_t id);
  static Ref<Korvane::ConfigData::Models::Turret> GetTurretById(int32_t id);
  static Ref<Korvane::ConfigData::Models::Supporter> GetSupporterById(int32_t id);
  // New lists of the ids in stored order; absent without configuration or list.
  static List<int32_t> GetAllTurretId();
  static List<int32_t> GetAllSupporterId();

  // Shop chests.
  static Ref<Korvane::ConfigData::Models::ChestConfig> GetChestConfig();
  static Ref<Korvane::ConfigData::Models::ChestItem> GetChestItemById(int32_t id);
  static Ref<Korvane::ConfigData::Models::ChestItem> GetChestItemById(int32_t id, int32_t index);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardChest(int32_t id, int32_t index);

  // Battle chest kinds.
  static Ref<Korvane::ConfigData::Models::BattleChestConfig> GetBattleChestConfig();
  static Ref<Korvane::ConfigData::Models::BattleChestItem> GetBattleChestItemById(int32_t id);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardBattleChest(int32_t id, int32_t index);
  static Str GetModelBattleChest(int32_t id);
  static Str GetModelChestById(int32_t chestId);
  static Str GetProductIDBattleChest(int32_t id);
  static int32_t GetCashTimeLimitById(int32_t id);
  static int32_t GetCashBattleChestById(int32_t id);
  static int32_t GetGoldBattleChestById(int32_t id);
  static List<int32_t> GetShopBattleChest();
  static List<int32_t> GetFreeBattleChest();
  static List<Ref<Korvane::ConfigData::Models::BattleChestItem>> GetShopBattleChestItems();
  static List<Ref<Korvane::ConfigData::Models::BattleChestItem>> GetFreeBattleChestItems();
  static bool IsBuyBattleChest(int32_t chestId);
  static bool IsFreeBattleChest(int32_t chestId);
  static bool IsFastOpenChest(int32_t chestId);

  // The schedule of chests given after battles, and slot timers.
  static bool HaveBattleChest();
  static int32_t GetBattleChestIdByIndex(int32_t index);
  static int32_t GetBattleChestRecycleIndex();
  static int32_t GetTimeReduceBattleChest(bool isAd);
  static int32_t GetGoldReduceBattleChest();
  // True when level roundIndex of the campaign map mapName gives no chest.
  static bool IsReceiveBattleChestThisMap(const Str& mapName, int32_t roundIndex);
  // True when a slot other than slot type (1 to 4) is counting down, by the server clock.
  static bool OtherInCountdown(
      const Ref<Korvane::API::SharedData::Models::ResponseData::GetBattleChestResponseData>& data, int32_t type);

  // One opening of a battle chest: one of its fixed reward lists drawn uniformly, then accessory
  // rewards drawn from its weighted tables. The fixed rewards are the configuration's own records;
  // the drawn ones are new. An empty list for an unknown chest.
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> OpenBattleChestId(int32_t chestId);
  // The rewards drawn from table IndexRandomRewardType; absent when there is no such table.
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> RandomRewardType(
      const List<Ref<Korvane::ConfigData::Models::RandomReward>>& RandomRewards, int32_t IndexRandomRewardType);
  // A new reward copied from one item with a drawn quantity; absent when there is no such item or
  // the quantity comes out 0.
  static Ref<Korvane::ConfigData::Models::RewardItem> RewardItem(
      const List<Ref<Korvane::ConfigData::Models::RandomReward>>& RandomRewards, int32_t IndexRandomRewardType,
      int32_t IndexRewardItem);

  // Stat-bar maxima by weapon class or supporter kind. The two choosers need the configuration
  // (and the weapon); each getter turns any failure into its fixed fallback.
  static Ref<Korvane::ConfigData::Models::MaximumStats> GetMaximumStats(
      const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static Ref<Korvane::ConfigData::Models::SupporterMaximumStats> GetMaximumStats(
      Korvane::ConfigData::Enums::BoosterType boosterType);
  static int32_t GetMaxDamage(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxDamagePVE(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxStability(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxAccuracy(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxZoomX(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxMagazineSize(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxRMagazineSize(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxReloadTime(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxThermalTime(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxRange(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static float GetMaxFiringRate(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxTargetAngle(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxRadiusEffect(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static int32_t GetMaxVelocity(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static float GetMaxSpreadNormal(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static float GetMaxSpreadAim(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static float GetMaxPiercingArmorPower(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static float GetMaxHealthRegen(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxHP(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxDamage(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxRange(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxQuantity(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxAmount(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxRocket(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxCooldown(Korvane::ConfigData::Enums::BoosterType boosterType);
  static float GetMaxReduce();
  static float GetMaxReliability();
  static float GetMaxHealth();
  // True from the account level on which bullet drop is simulated; false on any failure.
  static bool ValidateBulletDrop(int32_t level);

  // Material drops of one main-mode map: new arrays of the Sat, Thep, Dong and Gem amounts.
  static Array<int32_t> GetRankMaterialAmount(int32_t shoreholdId, bool isReplay);
  static Array<int32_t> GetCampaignMaterialAmount(int32_t shoreholdId, bool isReplay);
  static Array<int32_t> GetBossCampaignMaterialAmount(int32_t shoreholdId, bool isReplay);
  static Array<int32_t> GetSpecialMaterialAmount(int32_t shoreholdId, bool isReplay);
  static Array<int32_t> GetBossSpecialMaterialAmount(int32_t shoreholdId, bool isReplay);

  // Quality accessories.
  static List<Ref<Korvane::ConfigData::Models::AccessoryItem>> GetAccessoryItemsConfig();
  static Ref<Korvane::ConfigData::Models::AccessoryItem> GetAccessoryItemById(int32_t id);
  static Ref<Korvane::ConfigData::Models::AccessoryItem> GetAccessoryById(int32_t itemId);
  static Str GetAccessoryNameById(int32_t id);
  static Str GetAccessoryModelById(int32_t id);
  static List<int32_t> GetAccessoriesIdByType(int32_t type, int32_t ignoreId);
  static Ref<Korvane::ConfigData::Models::AccessoryConfig> GetAccessoryConfig();
  static int32_t GetCashUpgradeAccessory(int32_t quality, int32_t type, int32_t level);
  static int32_t GetCashSellAccessory(int32_t quality, int32_t type, int32_t level);
  static int32_t GetExpSellAccessory(int32_t quality, int32_t type, int32_t level);
  static int32_t GetExpUpgradeAccessory(int32_t quality, int32_t level);
  static int32_t GetSumExpUpgradeAccessory(int32_t quality, int32_t currentLevel, int32_t level);

  // Combat power at a level; 0 for an unknown item.
  static int32_t GetMachineGunPower(int32_t itemId, int32_t itemLevel);
  static int32_t GetBzkGunPower(int32_t itemId, int32_t itemLevel);
  static int32_t GetTurretPower(int32_t itemId, int32_t itemLevel);
  static Ref<Korvane::ConfigData::Models::PowerConfig> GetPowerConfig();

  // ---------------------------------------------------------------- economy and meta queries
  // Store items and products. Lookups answer the first match in stored order, or null.
  static Ref<Korvane::ConfigData::Models::Booster> GetBoosterById(int32_t boosterID);
  static Ref<Korvane::ConfigData::Models::Booster> GetBoosterByType(
      Korvane::ConfigData::Enums::BoosterType boosterType);
  static Ref<Korvane::ConfigData::Models::Ticket> GetTicketById(int32_t ticketID);
  static Ref<Korvane::ConfigData::Models::Material> GetMaterialById(int32_t ticketID);
  static Ref<Korvane::ConfigData::Models::StoreProduct> GetStoreProductById(int32_t itemId);
  static Ref<Korvane::ConfigData::Models::StoreProduct> GetStoreProductByIndipendentID(const Str& IndipendentID);
  // The platform-neutral key of the product whose Android id is itemId: "" without a store
  // configuration, itemId itself when no product has it.
  static Str GetIndipendentIDById(const Str& itemId);
  static Ref<Korvane::ConfigData::Models::IAPProduct> GetAPProductById(int32_t ItemID);
  static Ref<Korvane::ConfigData::Models::IAPProduct> GetIAPProductByID(int32_t id);
  static Str GetIAPProductIDByID(int32_t id);
  // A new list of the subscription packs (possibly empty); null when there are no products at all.
  static List<Ref<Korvane::ConfigData::Models::IAPProduct>> GetSubcription();
  // The booster types shown in the sniper (normal) and hunting modes, in stored order; null on failure.
  static List<Korvane::ConfigData::Enums::BoosterType> GetBoosterSniper();
  static List<Korvane::ConfigData::Enums::BoosterType> GetBoosterHunting();
  static bool IsHuntingBooster(const Ref<Korvane::ConfigData::Models::Booster>& booster);
  static bool IsHuntingBooster(Korvane::ConfigData::Enums::BoosterType boosterType);

  // Countdowns on the server clock. Each factory returns a task that has not started; the screen
  // starts it on one of its objects and stops it when it closes.
  static inline const WaitForSeconds WaitForOneSeConds{1.0f};
  // Raised by the energy countdown with the text it has just shown.
  static inline VelmorFW::EventDriven::TED_VoidMessage<Str> OnCountDownChange;
  // While true the advert-time text refreshes; set to false for good once a video was asked for.
  static inline bool IsCaculateTime = true;
  static inline TimeSpan tempTimeSpan;
  static inline float tempAmount = 0.0f;
  static Routine CountDown(DateTime nextTime, Ref<CountdownText> countDown, Str AddText);
  // Days in `day`, hours, minutes and seconds in `countDown`, until the instant nextTime.
  static Routine CountDown(std::optional<DateTime> nextTime, Ref<CountdownText> day, Ref<CountdownText> countDown,
                           VelmorFW::EventDriven::Delegate<void()> action, Str AddText);
  static Routine CountDown(DateTime nextTime, Ref<CountdownText> countDown,
                           VelmorFW::EventDriven::Delegate<void()> action, Str AddText);
  static Routine CountDownEnergy(DateTime nextTime, Ref<CountdownText> countDown,
                                 VelmorFW::EventDriven::Delegate<void()> action);
  static Routine CaculateTime(DateTime nextTime, Ref<CountdownText> content);
  static Routine CountDownCrate(DateTime nextTime, Ref<CountdownText> countDownTxt, Ref<CountdownImage> countDownImg,
                                VelmorFW::EventDriven::Delegate<void()> action, float totalTime, bool isUseMessage);
  // A timed upgrade, ticking every 0.05 s; futureTime and aa are not used.
  static Routine CountDown(DateTime nextTime, Ref<CountdownText> countDownTxt, Ref<CountdownImage> countDownImg,
                           Ref<CountdownImage> futureImage, VelmorFW::EventDriven::Delegate<void()> action,
                           VelmorFW::EventDriven::Delegate<void()> action2,
                           VelmorFW::EventDriven::Delegate<void()> action3, int32_t totalTime, int32_t futureTime,
                           bool aa);
  // A timed upgrade whose clock image and text animate when an advert took time off; it picks up
  // what its previous run last showed. futureTime is not used.
  static Routine CountDown(DateTime nextTime, Ref<CountdownText> countDownTxt, Ref<CountdownImage> countDownImg,
                           Ref<CountdownImage> clock, VelmorFW::EventDriven::Delegate<void()> action,
                           VelmorFW::EventDriven::Delegate<void()> action2,
                           VelmorFW::EventDriven::Delegate<void()> action3, int32_t totalTime, int32_t futureTime);
  // The pending fill and text animations of the clock-image upgrade countdown (armed while they
  // hold ReduceTimeUpgrade and ReduceTimeTxt).
  static inline CountdownCallbacks<Ref<CountdownImage>, float, float, float, VelmorFW::EventDriven::Delegate<void()>>
      TimeCount;
  static inline CountdownCallbacks<Ref<CountdownText>, TimeSpan, TimeSpan, float,
                                   VelmorFW::EventDriven::Delegate<void()>, Ref<CountdownSound>, Ref<CountdownImage>,
                                   Ref<CountdownGroup>>
      TimeCountTxt;
  // Animates obj's fill from `from` to `to` over `time` seconds.
  static void ReduceTimeUpgrade(Ref<CountdownImage> obj, float from, float to, float time,
                                VelmorFW::EventDriven::Delegate<void()> onFinish);
  // Animates the text down from currentTime to nextTime when the drop is more than 10 s.
  static void ReduceTimeTxt(Ref<CountdownText> countDownTxt, TimeSpan nextTime, TimeSpan currentTime, float timeScale,
                            VelmorFW::EventDriven::Delegate<void()> onFinish, Ref<CountdownSound> audioSource,
                            Ref<CountdownImage> clockImg, Ref<CountdownGroup> effectGreen);
  static Routine CountDownAction(DateTime nextTime, VelmorFW::EventDriven::Delegate<void(Str)> countDown,
                                 VelmorFW::EventDriven::Delegate<void()> action, Str AddText);
  static Str GetTimesFormat(TimeSpan timeSpan);
  static Str GetDateFormat(TimeSpan timeSpan);
  static Str GetDateTimeFormat(TimeSpan timeSpan);
  static Str GetTimeFormat(TimeSpan timeSpan);
  static Str GetTimeFormatNoSecond(TimeSpan timeSpan);
  // The same calendar date at 23:59:59.999, with no time zone.
  static DateTime EndOfDay(DateTime date);
  static DateTime GetEndOfDay(DateTime dateTime);

  // Events and the holiday sale.
  static List<Ref<Korvane::ConfigData::Models::EventContent>> GetDailyEvent();
  static List<Ref<Korvane::ConfigData::Models::EventContent>> GetGoldEvent();
  static List<Ref<Korvane::ConfigData::Models::EventContent>> GetWeaponEvent();
  static List<Ref<Korvane::ConfigData::Models::EventContent>> GetStarterPackEvent();
  static List<Ref<Korvane::ConfigData::Models::EventContent>> GetSpecialPackEvent();
  static Ref<Korvane::ConfigData::Models::EventContent> GetDailyEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetGoldEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetWeaponEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetTryWeaponEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::PiggyBankEventData> GetPiggyBankEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetStarterPackEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetSpecialPackEventById(int32_t id);
  static Ref<Korvane::ConfigData::Models::EventContent> GetStarterPackEventByPackId(int32_t packId);
  static Ref<Korvane::ConfigData::Models::EventContent> GetSpecialPackEventByPackId(int32_t packId);
  // The configured event an offer of the server's event list names: the event SubID of the
  // content, when the content is active, as a copy of its own that starts at the offer's
  // TimeStart; null when the content is missing or inactive or holds no such event.
  static Ref<Korvane::ConfigData::Models::EventData> GetOfferEvent(
      const Ref<Korvane::ConfigData::Models::EventContent>& content,
      const Ref<Korvane::API::SharedData::Models::ResponseData::EventDetail>& offer);
  static bool GetPiggyBankConfig();
  // Whether a timed event is over on the server clock: never with LifeTimeHour 0; a start more
  // than 10 s ahead counts as over; the end is inclusive.
  static bool IsExpired(DateTime TimeStart, float LifeTimeHour);
  // Stores the server's holiday switches (the version answer's) in Config::HolidayEvents.
  static void SetHolidayEvents(Array<bool> value);
  static bool GetNoelHolidayEvent(bool existsFile);
  static List<int32_t> GetNoelGun();
  static Ref<Korvane::ConfigData::Models::HolidayEvent> GetNoelHolidayEventData();
  static bool CheckNoelEventAndSetOffButton(int32_t weaponId);
  static int32_t GetNoelDiscountWeaponEvent2(int32_t itemId);
  static float GetDiscountWeaponNoelEvent(int32_t weaponId);
  static DateTime GetDateDiscountWeaponNoelEvent(int32_t weaponId);
  static bool GetNoelHolidayEventEnd(bool existsFile);
  static bool IsLastDayNoelEven(bool existsFile);

  // Reward names and amount texts.
  static Str GetNameItemByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  static Str GetNameItemByRewardItem2(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  static Str GetNameItemOfferByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  static Str GetTypeByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  static Str GetQuanlityItemByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  static Str GetQuanlityCurrencyByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& RewardItem);
  // "0" for 0, else digits grouped in threes, at least two: 5 "05", 1234567 "1,234,567".
  static Str GetCurrencyFormat(int32_t amount);
  static Str GetCurrencyFormat(int64_t amount);
  // Each character followed by the combining long stroke overlay.
  static Str StrikeThrough(const Str& s);
  // An owned weapon or turret paid out as its cash price; null for a null record.
  static Ref<Korvane::ConfigData::Models::RewardItem> ConvertRewardItem(
      const Ref<Korvane::ConfigData::Models::Weapon>& weaponInSD);
  static Ref<Korvane::ConfigData::Models::RewardItem> ConvertRewardItem(
      const Ref<Korvane::ConfigData::Models::Turret>& weaponInSD);
  static Ref<Korvane::ConfigData::Models::AvatarItem> GetAvatarItemById(int32_t avatarId);
  static Str GetAvatartModelById(int32_t id);
  static bool IsBoder(int32_t id);

  // Quests, level-up, invite, daily-gift and leaderboard rewards.
  static List<Ref<Korvane::ConfigData::Models::Tips>> GetListTips();
  static bool UseUIHPDrop();
  static bool UseQuest();
  static bool UseDailyQuest();
  static Ref<Korvane::ConfigData::Models::QuestConfig> GetQuestConfig();
  static int32_t GetChangeQuestCount();
  static List<Ref<Korvane::ConfigData::Models::LevelUpReward>> GetLevelUpRewards();
  static Ref<Korvane::ConfigData::Models::InviteConfig> GetInviteConfig();
  static int32_t QuestInviteShowPerRow();
  static List<Ref<Korvane::ConfigData::Models::InviteCycle>> GetAllInviteCycle();
  static Ref<Korvane::ConfigData::Models::TopRewardConfig> GetTopRewardConfig();
  static Ref<Korvane::ConfigData::Models::Quest> GetMainQuestById(int32_t id);
  static Ref<Korvane::ConfigData::Models::Quest> GetDailyQuestById(int32_t id);
  static Ref<Korvane::ConfigData::Models::QuestInfo> GetQuestInfoById(int32_t id);
  static Ref<Korvane::ConfigData::Models::QuestAttribute> GetMainQuestAttributeById(int32_t id);
  static Ref<Korvane::ConfigData::Models::QuestAttribute> GetDailyQuestAttributeById(int32_t id);
  static List<Ref<Korvane::ConfigData::Models::QuestAttribute>> GetMainQuestAttributeByIds(const List<int32_t>& ids);
  static Ref<Korvane::ConfigData::Models::ChangeQuestInfo> GetChangeQuestInfo(int32_t Number);
  static Ref<Korvane::ConfigData::Models::LevelUpReward> GetLevelUpRewardByLevel(int32_t level);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardLevelUp(int32_t currentLevel);
  static Ref<Korvane::ConfigData::Models::InviteCycle> GetInviteCycleById(int32_t id);
  static Ref<Korvane::ConfigData::Models::QuestReward> GetBigQuestRewardByIndex(int32_t index, int32_t accountLevel);
  static int32_t GetGoldWorldRewardByIndex(int32_t score, int32_t index, int32_t rankPoint);
  static int32_t GetGoldCountryRewardByIndex(int32_t score, int32_t index, int32_t rankPoint);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetDailyGiftAlreadyClaimRewardByIndex(int32_t index,
                                                                                                  bool useBackupReward);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetDailyGiftRewardByIndex(int32_t index, int32_t max,
                                                                                      bool& pass);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetDailyGiftOfflineRewardByIndex(int32_t index, int32_t max,
                                                                                             bool& pass);
  // Whether the account already owns a daily gift's weapon, armour or turret; the data manager
  // serves these. Unset, nothing counts as owned.
  static inline VelmorFW::EventDriven::Delegate<bool(int32_t)> CheckExistWeapon;
  static inline VelmorFW::EventDriven::Delegate<bool(int32_t)> CheckExistArmor;
  static inline VelmorFW::EventDriven::Delegate<bool(int32_t)> CheckExistTurret;

  // Ad units, free rewards and promotion packs. Ad units are the Android entries, on every device.
  static Str GetAdUnitRewardEndGame();
  static Str GetAdUnitFreeGold();
  static Str GetAdUnitFreeCrate();
  static Str GetAdUnitEndGame();
  static Str GetAdUnitEndRound();
  static Str GetAdUnitUnlockUpgrade();
  static Str GetAdUnitSlotMachine();
  static Str GetAdUnitChangeQuest();
  static Str GetAppId();
  static Str GetVunglePlaceId();
  static Str GetVungleInterstitialPlaceId();
  // The rewarded-video purpose as the ad manager numbers it (Respawn 0 ... Other 15).
  static Str GetAdUnitByRewardedVideoType(int32_t rewardedVideoType);
  static Ref<Korvane::ConfigData::Models::AdMobConfig> GetAdMobConfig();
  static Ref<Korvane::ConfigData::Models::AdReward> GetRewardFreeAd();
  static int32_t GetRewardFreeAdAmount();
  static int32_t GetRewardFreeGoldAmount(bool isPurchaseRemoveAd);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardFreeGold();
  static float GetTimeRewardFreeCrate();
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewardFreeCrate(int32_t index);
  static List<Ref<Korvane::ConfigData::Models::IAPProduct>> GetPromotionPacks();
  static bool FindPromotionPackWithType(const Ref<Korvane::ConfigData::Models::IAPProduct>& p);
  static Ref<Korvane::ConfigData::Models::PromotionPack> GetPromotionPackDetail(int32_t ID);
  // ---------------------------------------------------------------------------------------------
  // Enemies and bots, battle maps and spawn positions, tutorial steps, modes and feature switches,
  // and the main mode's maps.

  // ---- enemy statistics ----
  // First statistics record with that Id, or null; loaded.
  static Ref<Korvane::ConfigData::Models::EnemyStats> GetBotStatById(int32_t id);
  // First AI record with that ID, or null; loaded.
  static Ref<Korvane::ConfigData::Models::AIConfig> GetAIConfigById(int32_t id);
  // Member values (and model name) of bot-array entry botId for that campaign, from the table of
  // the current mode; null on any failure.
  static List<float> GetBotLevel(int32_t botId, int32_t campaignIndex);
  static Str GetBotModel(int32_t botId, int32_t campaignIndex);
  // A new record set from bot-array entry botId - 1 by member name (0 written as -100, so that the
  // overlay reads it as an explicit zero); null when the entry has no values or names, or when a
  // value does not fit its member (logged).
  static Ref<Korvane::ConfigData::Models::EnemyStats> GetBotStatFromBotArrayConfig(int32_t botId,
                                                                                   int32_t campaignIndex);
  // Kills per enemy type that a spawn list implies, carried units included; statistics ids 101
  // to 110 never count. Faulty entries are logged and skipped.
  static Map<int32_t, int32_t> BotKilledByBotStatConfig(
      const List<Ref<Korvane::ConfigData::Models::BotSpawnConfig>>& botStatConfig);
  // The statistics values the enemies divide by, checked when the configuration is loaded: a
  // record that attacks over a duration needs an attackRate above 0, and a turret attribute's
  // YawTimeToward may not be below 0 (0 keeps the mover's own speed). One line per fault, naming
  // the record; the enemies still run such a record (a salvo of one shell).
  static std::vector<std::string> CheckEnemyStats(const List<Ref<Korvane::ConfigData::Models::EnemyStats>>& stats);
  // Designers' check: logs, round by round, whether each kill table matches its spawn list.
  static void CheckEnemy(const List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>>& shoreHoldConfigs);
  static void CheckEnemy(const Ref<Korvane::ConfigData::Models::FightLevelConfig>& fightLevelConfig, int32_t node,
                         int32_t unused);

  // ---- battle, maps and spawn positions ----
  // StarConfig member by its protobuf number 1..7; 0 otherwise or when a record is missing.
  static float GetStarConfig(int32_t protoMember);
  // Damage multiplier of a body slot; 1 for other slots; needs ShoreHoldDamageConfig.
  static float GetDamageScale(Korvane::ConfigData::Enums::DamageSlot damageSlot);
  // Cash price of a respawn for the current mode and account level; 0 without a table.
  static int32_t GetCashRespawn();
  static int32_t GetCashRespawn(bool isPVP, int32_t level);
  // Gold price of the next main-mode respawn; 100 when anything is missing.
  static int32_t GetGoldRespawn();
  // Gold of the first `amount` main-mode respawns; needs BattleConfig.
  static int32_t GetGoldRespawn(int32_t amount);
  static Ref<Korvane::ConfigData::Models::MapConfig> GetMapConfig(const Str& mapName);
  // The map record of the current map and turret position (null when none); a built-in empty
  // record when there is no map list.
  static Ref<Korvane::ConfigData::Models::MapConfig> GetMapHouseConfig();
  // Draws the turret position of the current map and returns TurretIndex.
  static int32_t RandomTurretIndex();

  // Position lists of the current map record: the record's own list (possibly missing), or a new
  // empty list when there is no current record.
  // clang-format off
#define SHOREHOLD_MAP_POSITION_GETTERS(X)                                                             \
  X(GetMapHouseWithModeConfig, PVEMapHouses) X(GetPVEMapHouse2, PVEMapHouses2)                      \
  X(GetPVEMapHouse3, PVEMapHouses3) X(GetFriendPosition, FriendPositions)                           \
  X(GetMovePosition, MovePositions) X(GetTankPosition, TankPositions)                               \
  X(GetDronePosition, DronePositions) X(GetFlyPosition, FlyPositions)                               \
  X(GetSwimPosition, SwimPositions) X(GetAirlinePosition, AirlinePositions)                         \
  X(GetAirplanePosition, AirplaneStaticPosition) X(GetAirdropPosition, AirdropPositions)            \
  X(GetFlamePosition, FlamerPosition) X(GetFlowFlamePosition, FlameFlowPosition)                    \
  X(GetThrowerFlamePosition, FlameThrowerPosition) X(GetBallFlamePosition, FlameBallPosition)       \
  X(GetSpecialFlamePosition, FlameSpecialPosition) X(GetHe111Position, FlyParachuteBombPositions)   \
  X(GetHeavyPosition, HeavyPositions) X(GetBattleShipPosition, BattleShipPositions)                 \
  X(GetArmorRocketPosition, ArmorRocketPositions) X(GetHeliTransportPosition, HeliTransportPositions) \
  X(GetFlameTankPosition, FlameTankPositions) X(GetJeepCarPosition, JeepCarPositions)               \
  X(GetBTRPosition, BTRPositions) X(GetStuGIVPPosition, StuGIVPPositions)                           \
  X(GetVehicleBossPositition, VehicleBossPosititions) X(GetSuicidePosition, SuicidePositions)       \
  X(GetStaticPosition, StaticPositions) X(GetStaticDropPosition, StaticParachutePosition)           \
  X(GetSwimmingCarPosition, SwimmingCarPosition) X(GetBoeingCarryPosition, BoeingPositions)         \
  X(GetHeliCarryPosition, HeliPositions) X(GetTankDesantPosition, DesantPositions)                  \
  X(GetRoadKillScumPosition, RoadKillScumPosititions) X(GetMechPosition, MechPositions)             \
  X(GetContainerPosition, ContainerPositions)
#define SHOREHOLD_DECLARE_POSITION_GETTER(getter, member) \
  static List<Ref<Korvane::ConfigData::Models::MapHouse>> getter();
  SHOREHOLD_MAP_POSITION_GETTERS(SHOREHOLD_DECLARE_POSITION_GETTER)
#undef SHOREHOLD_DECLARE_POSITION_GETTER
  // clang-format on

  // ---- tutorial ----
  static int32_t GetMaxStep();               // loaded
  static int32_t GetUpgradeAllStepId();      // 0
  static int32_t GetEquipTicketStepId();     // 0
  static int32_t GetOpenChestStepId();       // 0
  static int32_t GetEquipAccessoryStepId();  // 0
  static bool NotUseTutorial();              // loaded
  static bool NotUseChestTutorial();         // loaded
  static Ref<Korvane::ConfigData::Models::TutorialConfig> GetTutorialConfig();
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetTutorialBattleReward();  // loaded
  // appName is not used.
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetTutorialBattleRewards(const Str& appName);  // loaded
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetTutorialMenuReward();                       // loaded
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetTutorialMenuRewards();                      // loaded
  // Rewards of level `step` of the tutorial's level set; null when anything is missing.
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetStepTutorialBattleRewards(int32_t step);
  static int32_t GetMaxShowTurretTut();  // 1000
  // Whether itemId is the tutorial's chest or accessory and the chest tutorial is on.
  static bool PassOpenChestId(int32_t itemId);
  static bool PassEquipAccessoryId(int32_t itemId);
  static bool PassSelectAccessoryId(int32_t itemId);
  static bool PassOpenChestTut();
  static bool IsMaxTutorialStep();
  static bool IsMaxChestTutorialStep();
  static bool IsMaxUpgradeAllTutorialStep();
  static bool IsOpenChestTut();

  // ---- modes, features and other records ----
  static Ref<Korvane::ConfigData::Models::CurrencyExchangeConfig> GetCurrencyExchangeConfig();
  static List<Ref<Korvane::ConfigData::Models::SubscriptionPack>> GetSubscriptionConfig();
  static List<Ref<Korvane::ConfigData::Models::ExpPack>> GetExpPackConfig();
  static Ref<Korvane::ConfigData::Models::ConnectionConfig> GetAPIConnectionConfig();
  static Ref<Korvane::ConfigData::Models::PlayerDefaultConfig> GetPlayerDefaultConfig();
  static Ref<Korvane::ConfigData::Models::MedalConfig> GetMedalConfig();  // loaded
  static Ref<Korvane::ConfigData::Models::EloConfig> GetEloConfig();      // loaded
  static Ref<Korvane::ConfigData::Models::FarmerConfig> GetFarmerConfig();
  // What one multi-kill medal (Perfect to Goodjob) of the running battle pays in cash, experience
  // and rank points, from the medal rewards of the battle's map; 0 for any other medal and on any
  // failure.
  static int32_t GetCashRewardByMedalType(Korvane::ConfigData::Enums::MedalType medalType);
  static int32_t GetExpRewardByMedalType(Korvane::ConfigData::Enums::MedalType medalType);
  static int32_t GetRankpointRewardByMedalType(Korvane::ConfigData::Enums::MedalType medalType);
  static List<Ref<Korvane::ConfigData::Models::NewFeedData>> GetNewFeedConfig();
  static int32_t GetHintLevel();     // 0
  static bool GetActiveWorlMap();    // false
  static int32_t GetMessageLimit();  // 5 without a configuration; needs FeatureConfig
  static int32_t GetTimeFinish();    // 0
  static int32_t UseRemoveAdId();    // 10
  static Ref<Korvane::ConfigData::Models::PVEConfig> GetPVEConfig();
  static Ref<Korvane::ConfigData::Models::PVPConfig> GetPVPConfig();
  static Ref<Korvane::ConfigData::Models::SoloConfig> GetSoloConfig();        // loaded
  static Ref<Korvane::ConfigData::Models::FinderConfig> GetFinderConfig();    // loaded
  static Ref<Korvane::ConfigData::Models::BalanceConfig> GetBalanceConfig();  // loaded
  static Ref<Korvane::ConfigData::Models::DuoConfig> GetDuoConfig();
  static float GetTimeRescue();      // 6
  static float GetDistanceRescue();  // 2
  static float GetTimeReduce();      // 0.5
  static int32_t GetHealthRegen();   // 10
  static Ref<Korvane::ConfigData::Models::SlotConfig> GetSlotConfig();
  static List<Ref<Korvane::ConfigData::Models::RegionConfig>> GetRegionConfigs();        // loaded
  static List<Ref<Korvane::ConfigData::Models::TownConfig>> GetTownConfigs();            // loaded
  static Ref<Korvane::ConfigData::Models::EnergyConfig> GetEnergyConfig();               // loaded
  static Ref<Korvane::ConfigData::Models::WeaponSkillConfig> GetPVEWeaponSkillConfig();  // loaded
  static Ref<Korvane::ConfigData::Models::WeaponSkillConfig> GetPVPWeaponSkillConfig();  // loaded
  // The content manifest's entries; null without a manifest.
  static List<Ref<Korvane::ConfigData::Models::MetaFile>> GetMetaFiles();
  // The new-player defaults: the plain ones when tutorials are off, else the tutorial ones.
  static Ref<Korvane::ConfigData::Models::PlayerDefaultConfig> GetPlayerDefaultConfigWithBool();
  static Ref<Korvane::ConfigData::Models::ModeConfig> GetModeConfigWithType(
      Korvane::ConfigData::Enums::ModeType modeType);
  // Position of the first mode group holding the mode; 0 when none does.
  static int32_t GetIndexModeConfigWithType(Korvane::ConfigData::Enums::ModeType modeType);
  static List<Ref<Korvane::ConfigData::Models::PackageDropConfig>> GetPackageDropConfig();
  static List<Ref<Korvane::ConfigData::Models::PackageDropConfig>> GetPackageSupportConfig();
  static Ref<Korvane::ConfigData::Models::SkillConfig> GetSkillConfig();              // loaded
  static Ref<Korvane::ConfigData::Models::WeaponSkillConfig> GetWeaponSkillConfig();  // loaded
  // Entry by name, compared exactly; null when none.
  static Ref<Korvane::ConfigData::Models::MetaFile> GetMetaFile(const Str& name);
  static Ref<Korvane::ConfigData::Models::MetaFile> GetMetaFile(
      const Str& name, const Ref<Korvane::ConfigData::Models::MetaFileCollection>& metaData);
  // Member names of bot-array entry botId; null on any failure.
  static List<Str> GetDataName(int32_t botId);

  // ---- main-mode maps ----
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetTutShoreHoldConfigByScore(int32_t score);
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldConfigByScore(int32_t score);
  // The campaign episode an account standing at `score` plays: that episode when it has stages;
  // past the last one (every episode finished), the furthest episode before it, whose last stage
  // it replays; null when neither is configured.
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldConfigToPlay(int32_t score);
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldTryWeaponConfigByScore(int32_t score);
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldRankConfigByScore(int32_t score);
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldBossConfigByScore(int32_t score);
  static Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> GetShoreHoldRankConfigByMap(const Str& mapName);
  static List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>> GetShoreHoldConfig();
  static List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>> GetRankShoreHoldConfig();
  static List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>> GetBossShoreHoldConfig();
  static List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>> GetShoreHoldRankConfig();
  static Ref<Korvane::ConfigData::Models::ScaleFactor> GetShoreHoldScaleFactor();         // loaded
  static Ref<Korvane::ConfigData::Models::ShoreHoldRoleConfig> GetShoreHoldRoleConfig();  // loaded
  // First-clear cash and experience of a campaign map; 0 unless the battle was won.
  static int32_t GetShoreHoldCashRewardByScore(int32_t score);
  static int32_t GetShoreHoldExpRewardByScore(int32_t score);
  static Str GetShoreHoldNameCampaignLock();
  static Str GetShoreHoldNameCampaignNumber();
  static Str GetShoreHoldSceneNameCampaign(int32_t id);
  static Str GetShoreHoldNameCampaign(int32_t id);
  static Str GetShoreHoldNameByScore(int32_t id);
  static Str GetShoreHoldRankNameByScore(int32_t id);
  static Str GetRankShoreHoldNameByScore(int32_t id);
  // Claimable rewards of a map: the offline table when isOffline; null when the key is missing.
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetShoreholdClaimDownloadById(int32_t shoreholdId,
                                                                                          bool isOffline);
  static int32_t GetGoldShoreholdClaimDownloadById(int32_t shoreholdId, bool isOffline);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetShoreholdClaimZDIdById(int32_t shoreholdId,
                                                                                      bool isOffline);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetShoreholdClaimBossById(int32_t shoreholdId,
                                                                                      bool isOffline);
  static List<Ref<Korvane::ConfigData::Models::RewardItem>> GetShoreholdClaimStarById(int32_t shoreholdId,
                                                                                      bool isOffline);
  // Item of the first online star (clear) reward; 17 (14) when missing.
  static int32_t GetItemIdClaimStarReward(int32_t shoreholdId);
  static int32_t GetChestIdClaimReward369(int32_t shoreholdId);
  // Whether a map's scene package (the first map is packaged) or the second enemy package is on
  // the device.
  static bool PassMAPZD1_RES(const Str& assetName);
  static bool PassMAPZD7_RES(const Str& assetName);
  static bool PassBot2();
  static Ref<Korvane::ConfigData::Models::CombatDefenseConfig> GetCombatDefenseConfig();
  static Ref<Korvane::ConfigData::Models::CombatDefenseItem> GetCombatDefenseItemByShoreholdId(int32_t shoreholdId);
  static int32_t GetTurretIdByShoreholdId(int32_t shoreholdId);
  static int32_t GetTurretLevelByShoreholdId(int32_t shoreholdId);
  // The combat powers a stage's defence record asks of the machine gun, the bazooka and the turret:
  // each one's stated maximum, else the power of the item it names at its level.
  struct AskedPower {
    int32_t machine = 0, bzk = 0, turret = 0;
  };
  static AskedPower GetAskedPower(const Korvane::ConfigData::Models::CombatDefenseItem& item);
};
