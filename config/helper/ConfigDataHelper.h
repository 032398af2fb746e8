#pragma once
// The loaded configuration and the loaders of the three configuration files. Every other part
// of the game reads the configuration through the statics held here.
#include "base/Base.h"
#include "config/gen/Records.h"

#include <cstdint>
#include <optional>

#include "base/DateTime.h"
#include "config/helper/CountdownViews.h"
#include "engine/core/Routine.h"
#include "framework/Delegate.h"
#include "framework/TED_VoidMessage.h"

class ConfigDataHelper {
 public:
  // The loaded configuration; absent until a shared file has been decoded.
  static inline Ref<Korvane::ConfigData::GameConfig> data;
  // The loaded content manifest.
  static inline Ref<Korvane::ConfigData::Models::MetaFileCollection> metaData;
  // Bytes of the packaged copies read in advance by the content downloader, or absent.
  static inline Bytes sharedData;
  static inline Bytes battleData;
  static inline Bytes metaCollectionData;
  static inline Bytes huntingData;

  // Decode "shared_data.bytes" into `data`. dataPath: read the data folder's copy; otherwise the
  // bytes read in advance, or else the packaged copy. Never throws: the outcome is in `data` and in
  // the telemetry entry. A copy that fails to decode is deleted from the data folder.
  static void DeserializeSharedData(bool dataPath);
  // Decode "battle_data.bytes" and take its BattleConfig into `data`.
  static void DeserializeBattleData(bool dataPath);
  // Decode "meta_collection.bytes" into `metaData`.
  static void DeserializeMetaData(bool dataPath);
  static void SetSharedData(Ref<Korvane::ConfigData::GameConfig> _data);

  // The loaded feature switches, or absent without a configuration.
  static Ref<Korvane::ConfigData::Models::FeatureConfig> GetFeatureConfig();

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
  static bool GetPiggyBankConfig();
  // Whether a timed event is over on the server clock: never with LifeTimeHour 0; a start more
  // than 10 s ahead counts as over; the end is inclusive.
  static bool IsExpired(DateTime TimeStart, float LifeTimeHour);
  // The server's holiday switches, as the version answer gives them.
  static inline Array<bool> HolidayEventSwitches;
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
};
