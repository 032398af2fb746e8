// The field constructors of the root configuration records, through the one field-row check: each
// argument reaches its own member (the very object, for references) and every other member keeps
// its no-argument constructor value. Each schema area has a file of its own, so that no compile
// instantiates them all.
#include <gtest/gtest.h>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "tests/config/FieldConstructorCheck.h"

namespace M = Korvane::ConfigData::Models;
namespace C = Korvane::ConfigData;

// No values are passed at run time: the record type and its member pointers are all the check is
// given. A renamed or removed member therefore stops the build here instead of failing a test.
TEST(FieldConstructors, Root) {
  // Keep the pointers in the order of the constructor's parameters, because position is what pairs
  // an argument with its member. When a parameter is added, removed or moved in GameConfig, make
  // the same change at the same place in this list. GameConfig sits directly in ConfigData while
  // the manifest records are in Models, which is why two namespace aliases are used.
  ExpectFieldConstructor<
      C::GameConfig, &C::GameConfig::Weapons, &C::GameConfig::BattleConfig, &C::GameConfig::PlayerDefaultConfig,
      &C::GameConfig::ConnectionConfig, &C::GameConfig::StoreProductConfig, &C::GameConfig::CurrencyExchangeConfig,
      &C::GameConfig::IAPProductConfig, &C::GameConfig::MoneyConfig, &C::GameConfig::Tips, &C::GameConfig::AdMobConfig,
      &C::GameConfig::PromotionPackConfig, &C::GameConfig::LevelUpRewards, &C::GameConfig::DailyQuests,
      &C::GameConfig::MainQuests, &C::GameConfig::BigQuestRewards, &C::GameConfig::QuestInfos,
      &C::GameConfig::DailyQuestAttributes, &C::GameConfig::MainQuestAttributes, &C::GameConfig::QuestConfig,
      &C::GameConfig::BattleReward, &C::GameConfig::Armors, &C::GameConfig::Boosters, &C::GameConfig::MedalConfig,
      &C::GameConfig::SubscriptionPackConfig, &C::GameConfig::BotConfig, &C::GameConfig::BotStats,
      &C::GameConfig::FarmerConfig, &C::GameConfig::FeatureConfig, &C::GameConfig::EloConfig,
      &C::GameConfig::NewFeedConfig, &C::GameConfig::EventConfig, &C::GameConfig::WeaponTypeConfig,
      &C::GameConfig::InviteConfig, &C::GameConfig::SlotConfig, &C::GameConfig::RegionConfigs,
      &C::GameConfig::AIConfigs, &C::GameConfig::TownConfigs, &C::GameConfig::ShoreHoldRoleConfig,
      &C::GameConfig::ArmorTypeConfig, &C::GameConfig::BotArrayConfig, &C::GameConfig::QualityConfig,
      &C::GameConfig::EnergyConfig, &C::GameConfig::UseTutorialPlayerDefaultConfig, &C::GameConfig::TopRewardConfig,
      &C::GameConfig::DailyGiftConfig, &C::GameConfig::GunPriceSystem, &C::GameConfig::PVPHitBoxConfig,
      &C::GameConfig::PVEHitBoxConfig, &C::GameConfig::NotificationConfig, &C::GameConfig::PVPWeaponSkillConfig,
      &C::GameConfig::PVEWeaponSkillConfig, &C::GameConfig::BattleMusic, &C::GameConfig::ChestConfig,
      &C::GameConfig::Tickets, &C::GameConfig::VersionData, &C::GameConfig::Turrets, &C::GameConfig::Supporters,
      &C::GameConfig::TicketTypeConfig, &C::GameConfig::Materials, &C::GameConfig::Version,
      &C::GameConfig::MaximumStatsConfig>();
  // UrlBackup and UrlBackups are two separate members, with UnlockDownload between them; each
  // needs its own place in the row.
  ExpectFieldConstructor<M::MetaFile, &M::MetaFile::Name, &M::MetaFile::Version, &M::MetaFile::Url,
                         &M::MetaFile::UrlBackup, &M::MetaFile::UnlockDownload, &M::MetaFile::UrlBackups,
                         &M::MetaFile::Size>();
  // Version comes first and the file list second. The manifest loader test relies on this order
  // when it builds a collection from "7" and a list of one file, then expects Version to read "7".
  ExpectFieldConstructor<M::MetaFileCollection, &M::MetaFileCollection::Version, &M::MetaFileCollection::MetaFiles>();
}
