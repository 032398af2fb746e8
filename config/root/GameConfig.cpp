// The all-member constructor and the house numbering of the root configuration record.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"

namespace Korvane::ConfigData {

// Takes the members from Weapons up to MaximumStatsConfig, except ExpPackConfig; the later members
// stay absent.
GameConfig::GameConfig(
    List<Ref<Models::Weapon>> weapons, Ref<Models::BattleConfig> battleConfig,
    Ref<Models::PlayerDefaultConfig> playerDefaultConfig, Ref<Models::ConnectionConfig> connectionConfig,
    Ref<Models::StoreProductConfig> storeProductConfig, Ref<Models::CurrencyExchangeConfig> currencyExchangeConfig,
    Ref<Models::IAPProductConfig> iAPProductConfig, Ref<Models::MoneyConfig> moneyConfig, List<Ref<Models::Tips>> tips,
    Ref<Models::AdMobConfig> adMobConfig, Ref<Models::PromotionPackConfig> promotionPackConfig,
    List<Ref<Models::LevelUpReward>> levelUpRewards, List<Ref<Models::Quest>> dailyQuests,
    List<Ref<Models::Quest>> mainQuests, List<Ref<Models::QuestReward>> bigQuestRewards,
    List<Ref<Models::QuestInfo>> questInfos, List<Ref<Models::QuestAttribute>> dailyQuestAttributes,
    List<Ref<Models::QuestAttribute>> mainQuestAttributes, Ref<Models::QuestConfig> questConfig,
    Ref<Models::BattleReward> battleReward, List<Ref<Models::Armor>> armors, List<Ref<Models::Booster>> boosters,
    Ref<Models::MedalConfig> medalConfig, Ref<Models::SubscriptionPackConfig> subscriptionPackConfig,
    Ref<Models::BotConfig> botConfig, List<Ref<Models::EnemyStats>> botStats, Ref<Models::FarmerConfig> farmerConfig,
    Ref<Models::FeatureConfig> featureConfig, Ref<Models::EloConfig> eloConfig,
    List<Ref<Models::NewFeedData>> newFeedConfig, Ref<Models::EventConfig> eventConfig,
    Ref<Models::WeaponTypeConfig> weaponTypeConfig, Ref<Models::InviteConfig> inviteConfig,
    Ref<Models::SlotConfig> slotConfig, List<Ref<Models::RegionConfig>> regionConfigs,
    List<Ref<Models::AIConfig>> aIConfigs, List<Ref<Models::TownConfig>> townConfigs,
    Ref<Models::ShoreHoldRoleConfig> shoreHoldRoleConfig, Ref<Models::ArmorTypeConfig> armorTypeConfig,
    Ref<Models::BotArrayConfig> botArrayConfig, Ref<Models::QualityConfig> qualityConfig,
    Ref<Models::EnergyConfig> energyConfig, Ref<Models::PlayerDefaultConfig> useTutorialPlayerDefaultConfig,
    Ref<Models::TopRewardConfig> topRewardConfig, Ref<Models::DailyGiftConfig> dailyGiftConfig,
    Ref<Models::GunPriceSystem> gunPriceSystem, Ref<Models::HitBoxConfig> pvphitBoxConfig,
    Ref<Models::HitBoxConfig> pvehitBoxConfig, Ref<Models::NotificationConfig> notificationConfig,
    Ref<Models::WeaponSkillConfig> pvpWeaponSkillConfig, Ref<Models::WeaponSkillConfig> pveWeaponSkillConfig,
    Ref<Models::BattleMusic> battleMusic, Ref<Models::ChestConfig> chestConfig, List<Ref<Models::Ticket>> tickets,
    Ref<Models::VersionData> versionData, List<Ref<Models::Turret>> turrets, List<Ref<Models::Supporter>> supporters,
    Ref<Models::TicketTypeConfig> ticketTypeConfig, List<Ref<Models::Material>> materials, Ref<Models::Version> version,
    Ref<Models::MaximumStatsConfig> maximumStatsConfig) {
  Weapons = std::move(weapons);
  BattleConfig = std::move(battleConfig);
  PlayerDefaultConfig = std::move(playerDefaultConfig);
  ConnectionConfig = std::move(connectionConfig);
  StoreProductConfig = std::move(storeProductConfig);
  CurrencyExchangeConfig = std::move(currencyExchangeConfig);
  IAPProductConfig = std::move(iAPProductConfig);
  MoneyConfig = std::move(moneyConfig);
  Tips = std::move(tips);
  AdMobConfig = std::move(adMobConfig);
  PromotionPackConfig = std::move(promotionPackConfig);
  LevelUpRewards = std::move(levelUpRewards);
  DailyQuests = std::move(dailyQuests);
  MainQuests = std::move(mainQuests);
  BigQuestRewards = std::move(bigQuestRewards);
  QuestInfos = std::move(questInfos);
  DailyQuestAttributes = std::move(dailyQuestAttributes);
  MainQuestAttributes = std::move(mainQuestAttributes);
  QuestConfig = std::move(questConfig);
  BattleReward = std::move(battleReward);
  Armors = std::move(armors);
  Boosters = std::move(boosters);
  MedalConfig = std::move(medalConfig);
  SubscriptionPackConfig = std::move(subscriptionPackConfig);
  BotConfig = std::move(botConfig);
  BotStats = std::move(botStats);
  FarmerConfig = std::move(farmerConfig);
  FeatureConfig = std::move(featureConfig);
  EloConfig = std::move(eloConfig);
  NewFeedConfig = std::move(newFeedConfig);
  EventConfig = std::move(eventConfig);
  WeaponTypeConfig = std::move(weaponTypeConfig);
  InviteConfig = std::move(inviteConfig);
  SlotConfig = std::move(slotConfig);
  RegionConfigs = std::move(regionConfigs);
  AIConfigs = std::move(aIConfigs);
  TownConfigs = std::move(townConfigs);
  ShoreHoldRoleConfig = std::move(shoreHoldRoleConfig);
  ArmorTypeConfig = std::move(armorTypeConfig);
  BotArrayConfig = std::move(botArrayConfig);
  QualityConfig = std::move(qualityConfig);
  EnergyConfig = std::move(energyConfig);
  UseTutorialPlayerDefaultConfig = std::move(useTutorialPlayerDefaultConfig);
  TopRewardConfig = std::move(topRewardConfig);
  DailyGiftConfig = std::move(dailyGiftConfig);
  GunPriceSystem = std::move(gunPriceSystem);
  PVPHitBoxConfig = std::move(pvphitBoxConfig);
  PVEHitBoxConfig = std::move(pvehitBoxConfig);
  NotificationConfig = std::move(notificationConfig);
  PVPWeaponSkillConfig = std::move(pvpWeaponSkillConfig);
  PVEWeaponSkillConfig = std::move(pveWeaponSkillConfig);
  BattleMusic = std::move(battleMusic);
  ChestConfig = std::move(chestConfig);
  Tickets = std::move(tickets);
  VersionData = std::move(versionData);
  Turrets = std::move(turrets);
  Supporters = std::move(supporters);
  TicketTypeConfig = std::move(ticketTypeConfig);
  Materials = std::move(materials);
  Version = std::move(version);
  MaximumStatsConfig = std::move(maximumStatsConfig);
}

void GameConfig::HandleHouseIndex() {
  if (!BattleConfig || !BattleConfig->MapConfigs) return;
  for (const auto& map : *BattleConfig->MapConfigs) {
    if (!map || !map->PVEMapHouses) continue;
    int32_t index = 0;
    for (const auto& house : *map->PVEMapHouses) {
      house->HouseIndex = index;
      ++index;
    }
  }
}

}  // namespace Korvane::ConfigData
