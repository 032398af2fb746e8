// The field constructors of the economy records, through the one field-row check: each
// argument reaches its own member (the very object, for references) and every other member keeps
// its no-argument constructor value. Each schema area has a file of its own, so that no compile
// instantiates them all.
#include <gtest/gtest.h>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "tests/config/FieldConstructorCheck.h"

namespace M = Korvane::ConfigData::Models;

// The member pointers stand in the order of the constructor's parameters, so a changed signature
// needs the same change here. Being template arguments, they are resolved by the compiler, and
// renaming or removing a member breaks the build of this test.
TEST(FieldConstructors, Economy) {
  // The five parameters are maps of one type, so swapped arguments would still compile.
  // RankPerfect is a member of the record but not a parameter, and must keep its default here.
  ExpectFieldConstructor<M::AchievementRewardConfig, &M::AchievementRewardConfig::Goodjob,
                         &M::AchievementRewardConfig::Welldone, &M::AchievementRewardConfig::Great,
                         &M::AchievementRewardConfig::Excellent, &M::AchievementRewardConfig::Perfect>();
  ExpectFieldConstructor<
      M::AdMobConfig, &M::AdMobConfig::RewardFreeCrate, &M::AdMobConfig::RewardEndGame, &M::AdMobConfig::AdChangeQuest,
      &M::AdMobConfig::RewardFreeGold, &M::AdMobConfig::AdUnlockUpgrade, &M::AdMobConfig::AppId,
      &M::AdMobConfig::VunglePlaceId, &M::AdMobConfig::EndGame, &M::AdMobConfig::VungleInterstitialPlaceId,
      &M::AdMobConfig::UseAdEndGame, &M::AdMobConfig::AdSlotMachine, &M::AdMobConfig::RewardNewMap>();
  // Reward comes before Amount here, while FreeCrateReward below starts with the same two members
  // and then takes Amount before Rewards.
  ExpectFieldConstructor<M::AdReward, &M::AdReward::IntervalReceiveHour, &M::AdReward::AdUnitPlatform,
                         &M::AdReward::Reward, &M::AdReward::Amount>();
  // WeaponId, the fourth parameter, and WeaponIds, the last, are separate members whose names
  // differ by one letter.
  ExpectFieldConstructor<M::AvatarItem, &M::AvatarItem::Id, &M::AvatarItem::LevelUnlock, &M::AvatarItem::Score,
                         &M::AvatarItem::WeaponId, &M::AvatarItem::Name, &M::AvatarItem::Description,
                         &M::AvatarItem::Gold, &M::AvatarItem::Model, &M::AvatarItem::Top, &M::AvatarItem::Type,
                         &M::AvatarItem::WeaponIds>();
  // LegendaryRate and LegendRate are two different members: the first stands before CommonRate,
  // the second closes the run after EpicRate. Mixing them up would still name a valid member.
  ExpectFieldConstructor<
      M::BattleChestConfig, &M::BattleChestConfig::ChestInGameRoutine, &M::BattleChestConfig::ChestItems,
      &M::BattleChestConfig::ShopChest, &M::BattleChestConfig::FreeChest, &M::BattleChestConfig::TypeRate,
      &M::BattleChestConfig::MuzzleRate, &M::BattleChestConfig::FlashightRate, &M::BattleChestConfig::MagazineRate,
      &M::BattleChestConfig::CharmRate, &M::BattleChestConfig::LegendaryRate, &M::BattleChestConfig::CommonRate,
      &M::BattleChestConfig::RareRate, &M::BattleChestConfig::EpicRate, &M::BattleChestConfig::LegendRate,
      &M::BattleChestConfig::RecycleIndex>();
  // The first three parameters match those of ChestItem below, but here the time limit and the
  // prices come before Rewards, and Name waits until after UIRewards. StepUIRewards stands last,
  // away from UIRewards.
  ExpectFieldConstructor<M::BattleChestItem, &M::BattleChestItem::Id, &M::BattleChestItem::ChestType,
                         &M::BattleChestItem::LifeTimeHour, &M::BattleChestItem::CashTimeLimit,
                         &M::BattleChestItem::GoldPrice, &M::BattleChestItem::CashPrice, &M::BattleChestItem::Rewards,
                         &M::BattleChestItem::AccessoryRewards, &M::BattleChestItem::UIRewards,
                         &M::BattleChestItem::Name, &M::BattleChestItem::Model, &M::BattleChestItem::ProductID,
                         &M::BattleChestItem::StepUIRewards>();
  ExpectFieldConstructor<M::BattleReward, &M::BattleReward::A1, &M::BattleReward::B1, &M::BattleReward::A2,
                         &M::BattleReward::B2>();
  ExpectFieldConstructor<M::ChangeQuestInfo, &M::ChangeQuestInfo::Number, &M::ChangeQuestInfo::Condition>();
  // DefaultChest and DefaultPlatinumChest are not neighbours: NextChest and PlatinumChest stand
  // between them.
  ExpectFieldConstructor<M::ChestConfig, &M::ChestConfig::ChestItems, &M::ChestConfig::DefaultChest,
                         &M::ChestConfig::NextChest, &M::ChestConfig::PlatinumChest,
                         &M::ChestConfig::DefaultPlatinumChest>();
  ExpectFieldConstructor<M::ChestItem, &M::ChestItem::Id, &M::ChestItem::ChestType, &M::ChestItem::LifeTimeHour,
                         &M::ChestItem::Rewards, &M::ChestItem::Name>();
  ExpectFieldConstructor<M::ChestLevel, &M::ChestLevel::Range, &M::ChestLevel::RewardIds>();
  // APIAddress opens the list and SharedAPIAddress comes eighth, after the limits for players and
  // bots.
  ExpectFieldConstructor<M::ConnectionConfig, &M::ConnectionConfig::APIAddress, &M::ConnectionConfig::PhotonAddress,
                         &M::ConnectionConfig::PhotonPort, &M::ConnectionConfig::ListServer,
                         &M::ConnectionConfig::ListRegion, &M::ConnectionConfig::MaxPlayers,
                         &M::ConnectionConfig::MaxBots, &M::ConnectionConfig::SharedAPIAddress,
                         &M::ConnectionConfig::AvatarItems>();
  // The type is spelled CurencyExchange, with one r, while CurrencyExchangeConfig below has two. A
  // search for one spelling misses the other.
  ExpectFieldConstructor<M::CurencyExchange, &M::CurencyExchange::ID, &M::CurencyExchange::SourceAmount,
                         &M::CurencyExchange::TargetAmount, &M::CurencyExchange::Name, &M::CurencyExchange::BestPrice,
                         &M::CurencyExchange::BonusPrice>();
  ExpectFieldConstructor<M::Currency, &M::Currency::CurrencyId, &M::Currency::Quantity>();
  ExpectFieldConstructor<M::CurrencyExchangeConfig, &M::CurrencyExchangeConfig::Config>();
  ExpectFieldConstructor<M::DailyGiftConfig, &M::DailyGiftConfig::Rewards, &M::DailyGiftConfig::BackupRewards,
                         &M::DailyGiftConfig::OfflineRewards>();
  // The wrapper holds the very map it is given, not a copy, so a later change to that map shows
  // through the wrapper, and two wrappers built from one map share it.
  ExpectFieldConstructor<M::DictionaryIntWrapper, &M::DictionaryIntWrapper::Dictionary>();
  ExpectFieldConstructor<M::DownloadManagerConfig, &M::DownloadManagerConfig::EnableOtherTab,
                         &M::DownloadManagerConfig::Rewards>();
  // The values with an Ad prefix do not directly follow their plain partners: Time lies between
  // Max and AdMax. Energy and AdEnergy, at the end, are adjacent.
  ExpectFieldConstructor<M::EnergyConfig, &M::EnergyConfig::Max, &M::EnergyConfig::Time, &M::EnergyConfig::AdMax,
                         &M::EnergyConfig::Gold, &M::EnergyConfig::Energy, &M::EnergyConfig::AdEnergy>();
  // Five lists of the same type, so the compiler cannot catch a swap. PiggyBankEvent,
  // SpecialEvent2 and HolidayEvents are not parameters and must stay at their defaults; the fourth
  // parameter is SpecialEvent, not SpecialEvent2.
  ExpectFieldConstructor<M::EventConfig, &M::EventConfig::DailyEvent, &M::EventConfig::GoldEvent,
                         &M::EventConfig::WeaponEvent, &M::EventConfig::SpecialEvent,
                         &M::EventConfig::TryWeaponEvent>();
  ExpectFieldConstructor<M::EventContent, &M::EventContent::Id, &M::EventContent::Events, &M::EventContent::Active>();
  // The longer of the two forms used in the event tests; the eight-argument one ends at
  // ItemEffects. IsLastShow splits the four condition lists into two and two. ActiveAfterExpired,
  // ShoreholdId and SalePackId are not parameters and must keep their defaults.
  ExpectFieldConstructor<M::EventData, &M::EventData::Id, &M::EventData::EventType, &M::EventData::Title,
                         &M::EventData::Content, &M::EventData::TimeStart, &M::EventData::LifeTimeHour,
                         &M::EventData::Parameters, &M::EventData::ItemEffects, &M::EventData::ParentId,
                         &M::EventData::IAPAmounts, &M::EventData::RankMapPlays, &M::EventData::IsLastShow,
                         &M::EventData::BossMapPlays, &M::EventData::BossMapDefeats>();
  ExpectFieldConstructor<M::ExpPack, &M::ExpPack::ID, &M::ExpPack::Name, &M::ExpPack::BestPrice>();
  ExpectFieldConstructor<M::ExpPackConfig, &M::ExpPackConfig::Config>();
  // Many of these 26 parameters are bool, so an argument in the wrong place is not a compile
  // error. UseDailyQuest, Sensitivity and the other members that the wire test sets after
  // construction must keep their defaults. Spellings such as VideoExchageGold and NtfEnerg are the
  // members' actual names and have to be kept.
  ExpectFieldConstructor<
      M::FeatureConfig, &M::FeatureConfig::E_LPopupNewFeed, &M::FeatureConfig::E_LPopupMaintain,
      &M::FeatureConfig::E_LUpdateNameRegion, &M::FeatureConfig::UseLocalNotification, &M::FeatureConfig::E_LFriend,
      &M::FeatureConfig::E_LUIChat, &M::FeatureConfig::MessageCache, &M::FeatureConfig::MessageLimit,
      &M::FeatureConfig::TimeShowAdEndGame, &M::FeatureConfig::E_LCampaign, &M::FeatureConfig::WeaponRequire,
      &M::FeatureConfig::NotUseTutorial, &M::FeatureConfig::ReduceTimePercent, &M::FeatureConfig::TimeR,
      &M::FeatureConfig::VideoExchageGold, &M::FeatureConfig::E_LPopupEnergy, &M::FeatureConfig::NtfEnerg,
      &M::FeatureConfig::NotUseMainMenu, &M::FeatureConfig::DownloadMainMenu, &M::FeatureConfig::AutoBan,
      &M::FeatureConfig::HintLevel, &M::FeatureConfig::TimeFinish, &M::FeatureConfig::E_LQuest,
      &M::FeatureConfig::E_LPopupTrialMap, &M::FeatureConfig::TimeShowAdEndRound, &M::FeatureConfig::UseUIHPDrop>();
  ExpectFieldConstructor<M::FreeCrateReward, &M::FreeCrateReward::IntervalReceiveHour,
                         &M::FreeCrateReward::AdUnitPlatform, &M::FreeCrateReward::Amount,
                         &M::FreeCrateReward::Rewards>();
  // The two dates are adjacent and of one type, so a swapped start and end would compile; the
  // check by member tells them apart.
  ExpectFieldConstructor<M::HolidayEvent, &M::HolidayEvent::StartEventDay, &M::HolidayEvent::EndEventDay,
                         &M::HolidayEvent::GunEvents, &M::HolidayEvent::SalePackWithDay>();
  // ID, ProductID and ItemID are three members, and so are the plain, Android and iOS product
  // types. The last is spelled IOSProductType here but IosProductType in StoreProduct.
  ExpectFieldConstructor<M::IAPProduct, &M::IAPProduct::ID, &M::IAPProduct::ProductType, &M::IAPProduct::ProductID,
                         &M::IAPProduct::ItemID, &M::IAPProduct::Rewards, &M::IAPProduct::AndroidProductType,
                         &M::IAPProduct::IOSProductType, &M::IAPProduct::ExpiryTimeMillis>();
  ExpectFieldConstructor<M::IAPProductConfig, &M::IAPProductConfig::Config>();
  // Eight of the fourteen parameters are strings: Title and Message near the front, and six in a
  // row from TitleText to IOSPlatformClientId. Title and TitleText are different members, as are
  // Message and MessageText, and exchanging any of these strings would compile.
  ExpectFieldConstructor<M::InviteConfig, &M::InviteConfig::LimitPerDay, &M::InviteConfig::Title,
                         &M::InviteConfig::Message, &M::InviteConfig::LifeTimeHour, &M::InviteConfig::Rewards,
                         &M::InviteConfig::ShowPerRow, &M::InviteConfig::InviteCycles, &M::InviteConfig::TitleText,
                         &M::InviteConfig::MessageText, &M::InviteConfig::CallToActionText,
                         &M::InviteConfig::DeepLinkUrl, &M::InviteConfig::AndroidPlatformClientId,
                         &M::InviteConfig::IOSPlatformClientId, &M::InviteConfig::RewardsPerInvite>();
  ExpectFieldConstructor<M::LevelUpReward, &M::LevelUpReward::Id, &M::LevelUpReward::Level, &M::LevelUpReward::Exp,
                         &M::LevelUpReward::Rewards>();
  ExpectFieldConstructor<M::Money, &M::Money::ID, &M::Money::Name, &M::Money::BestPrice, &M::Money::BonusPrice>();
  ExpectFieldConstructor<M::MoneyConfig, &M::MoneyConfig::Config>();
  // RewardType is the name of an enum and of a member; qualified by the class, as here, it is the
  // member.
  ExpectFieldConstructor<M::NewFeedData, &M::NewFeedData::Version, &M::NewFeedData::Url, &M::NewFeedData::RewardType,
                         &M::NewFeedData::ItemId>();
  ExpectFieldConstructor<M::Notification, &M::Notification::Id, &M::Notification::Title, &M::Notification::Message,
                         &M::Notification::Minutes>();
  ExpectFieldConstructor<M::NotificationConfig, &M::NotificationConfig::Notifications, &M::NotificationConfig::Titles,
                         &M::NotificationConfig::Messages, &M::NotificationConfig::Rewards>();
  // The call (1, 100, 20, 300, 5, 250) in the wire test means Id 1, Base 100, Up 20, Max 300,
  // ProductID 5 and Almost 250. An integer fits all six places, so the order is easy to get wrong
  // unnoticed.
  ExpectFieldConstructor<M::PiggyBankEventData, &M::PiggyBankEventData::Id, &M::PiggyBankEventData::Base,
                         &M::PiggyBankEventData::Up, &M::PiggyBankEventData::Max, &M::PiggyBankEventData::ProductID,
                         &M::PiggyBankEventData::Almost>();
  // Level and TutStep interrupt the run of Infos members, so TurretInfos and SupporterInfos come
  // after them and not next to BoosterInfos.
  ExpectFieldConstructor<M::PlayerDefaultConfig, &M::PlayerDefaultConfig::WeaponInfos,
                         &M::PlayerDefaultConfig::Currencies, &M::PlayerDefaultConfig::ArmorInfos,
                         &M::PlayerDefaultConfig::BoosterInfos, &M::PlayerDefaultConfig::Level,
                         &M::PlayerDefaultConfig::TutStep, &M::PlayerDefaultConfig::TurretInfos,
                         &M::PlayerDefaultConfig::SupporterInfos>();
  ExpectFieldConstructor<M::PromotionPack, &M::PromotionPack::ID, &M::PromotionPack::PromotionType,
                         &M::PromotionPack::Name, &M::PromotionPack::Detail, &M::PromotionPack::TimeStart,
                         &M::PromotionPack::LifeTimeHour, &M::PromotionPack::DiscountPercent>();
  ExpectFieldConstructor<M::PromotionPackConfig, &M::PromotionPackConfig::Config>();
  // Difficulty stands between LevelMin and LevelMax; the two limits are not consecutive arguments.
  ExpectFieldConstructor<M::Quest, &M::Quest::Id, &M::Quest::Type, &M::Quest::ListQuest, &M::Quest::LevelMin,
                         &M::Quest::Difficulty, &M::Quest::LevelMax>();
  ExpectFieldConstructor<M::QuestAttribute, &M::QuestAttribute::Id, &M::QuestAttribute::NumberOfRepetitions,
                         &M::QuestAttribute::Difficulty, &M::QuestAttribute::LevelUnlock,
                         &M::QuestAttribute::Parameters, &M::QuestAttribute::Rewards, &M::QuestAttribute::ViewId>();
  // The show and hide times form two pairs, one for the quest and one for the warning, with
  // UpdatePvpQuest and QuestInfoRewardWeapons between them.
  ExpectFieldConstructor<M::QuestConfig, &M::QuestConfig::ChangeQuestInfos, &M::QuestConfig::TimeShowQuest,
                         &M::QuestConfig::TimeHideQuest, &M::QuestConfig::UpdatePvpQuest,
                         &M::QuestConfig::QuestInfoRewardWeapons, &M::QuestConfig::TimeShowWarning,
                         &M::QuestConfig::TimeHideWarning>();
  ExpectFieldConstructor<M::QuestInfo, &M::QuestInfo::Id, &M::QuestInfo::Type, &M::QuestInfo::Title,
                         &M::QuestInfo::DailyAttributes, &M::QuestInfo::MainAttributes,
                         &M::QuestInfo::UnlockByOtherQuests>();
  ExpectFieldConstructor<M::QuestReward, &M::QuestReward::Rewards>();
  ExpectFieldConstructor<M::RegionItem, &M::RegionItem::Name, &M::RegionItem::Code>();
  // RewardItem has three constructors checked here. This one must leave Quantity, ObjectId, Base,
  // Level and Quality at their defaults, so (RewardType::Currency, 2, 10, 0) sets ItemId 2,
  // QuantityMin 10 and QuantityMax 0 and says nothing about Quantity.
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax>();
  // A fifth argument goes to Quantity, apart from the minimum and maximum before it; the members
  // from ObjectId on still keep their defaults.
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax, &M::RewardItem::Quantity>();
  // The longest form extends the five-argument one without reordering it, so the leading arguments
  // mean the same in all three.
  ExpectFieldConstructor<M::RewardItem, &M::RewardItem::RewardType, &M::RewardItem::ItemId, &M::RewardItem::QuantityMin,
                         &M::RewardItem::QuantityMax, &M::RewardItem::Quantity, &M::RewardItem::ObjectId,
                         &M::RewardItem::Base, &M::RewardItem::Level, &M::RewardItem::Quality>();
  // Photon and Port separate Url from SharedUrl, which comes last.
  ExpectFieldConstructor<M::ServerItem, &M::ServerItem::Name, &M::ServerItem::Url, &M::ServerItem::Photon,
                         &M::ServerItem::Port, &M::ServerItem::SharedUrl>();
  // IndipendentID is the member's actual spelling. The three platform-related ids precede
  // RealPrice, and the three product types follow it in the same order: general, Android, iOS.
  ExpectFieldConstructor<M::StoreProduct, &M::StoreProduct::ID, &M::StoreProduct::IndipendentID,
                         &M::StoreProduct::AndroidID, &M::StoreProduct::IosID, &M::StoreProduct::RealPrice,
                         &M::StoreProduct::ProductType, &M::StoreProduct::AndroidProductType,
                         &M::StoreProduct::IosProductType>();
  // The one parameter is ProductIDByPlatform, whereas several other single-argument configs here,
  // such as MoneyConfig, call theirs Config.
  ExpectFieldConstructor<M::StoreProductConfig, &M::StoreProductConfig::ProductIDByPlatform>();
  // Like ExpPack this begins with ID and Name and ends with BestPrice, but Detail and DayAmount
  // come in between.
  ExpectFieldConstructor<M::SubscriptionPack, &M::SubscriptionPack::ID, &M::SubscriptionPack::Name,
                         &M::SubscriptionPack::Detail, &M::SubscriptionPack::DayAmount,
                         &M::SubscriptionPack::BestPrice>();
  ExpectFieldConstructor<M::SubscriptionPackConfig, &M::SubscriptionPackConfig::Config>();
  ExpectFieldConstructor<M::Tips, &M::Tips::Id, &M::Tips::Title, &M::Tips::Content>();
  // Day is the last parameter, after Rewards, and not beside CronTrigger.
  ExpectFieldConstructor<M::TopRewardConfig, &M::TopRewardConfig::Top, &M::TopRewardConfig::Min,
                         &M::TopRewardConfig::CronTrigger, &M::TopRewardConfig::Rewards, &M::TopRewardConfig::Day>();
  // HuntingVersion and Battle do not follow Meta and Data directly; the tracking members and
  // logInterval come first. Some members start with a lower-case letter, and the pointers must
  // match that exactly.
  ExpectFieldConstructor<M::Version, &M::Version::AndroidVersion, &M::Version::IOSVersion, &M::Version::Meta,
                         &M::Version::Data, &M::Version::isUsingTracking, &M::Version::isTrackRealtime,
                         &M::Version::logInterval, &M::Version::HuntingVersion, &M::Version::isUsingSentry,
                         &M::Version::Battle>();
  // Both names come first and both codes second, each time Android before iOS, so a platform's
  // name and code are two places apart. Version at the end is a member of VersionData, not the
  // class checked just above.
  ExpectFieldConstructor<M::VersionData, &M::VersionData::Android, &M::VersionData::IOS, &M::VersionData::AndroidCode,
                         &M::VersionData::IOSCode, &M::VersionData::Version>();
}
