// The general queries and the plain getters of the configuration.
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;

namespace {
// The current configuration, read once per query so that a reload in between cannot mix two.
Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }
}  // namespace

// Each getter loads the configuration afresh, so two calls can straddle a reload. Code that needs
// several consistent values should take this reference once and read them all through it.
Ref<GameConfig> ConfigDataHelper::GetGameConfig() { return Current(); }

// Every reachability value other than NotReachable counts as being online.
bool ConfigDataHelper::NoInternet() { return Network::InternetReachability() == NetworkReachability::NotReachable; }

// Run-time state of the helper rather than configuration: a reload does not go through it, and the
// setter stores the index without a range check.
int32_t ConfigDataHelper::GetTurretIndex() { return TurretIndex; }
void ConfigDataHelper::SetTurretIndex(int32_t turretIndex) { TurretIndex = turretIndex; }
int32_t ConfigDataHelper::GetAutoAttackState() { return Config::AutoAttackState; }
// The state is kept in Config, so code that reads Config::AutoAttackState directly sees what is
// set here.
void ConfigDataHelper::SetAutoAttackState(int32_t value) { Config::AutoAttackState = value; }

// Null means either that no configuration is loaded or that it has no feature section. UseStar and
// the sensitivity getters turn that null into their own defaults.
Ref<M::FeatureConfig> ConfigDataHelper::GetFeatureConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->FeatureConfig : nullptr;
}

// A missing configuration and a missing product section both give null, not an empty list, so test
// the result before iterating over it.
List<Ref<M::StoreProduct>> ConfigDataHelper::GetStoreProduct() {
  Ref<GameConfig> d = Current();
  if (!d || !d->StoreProductConfig) return nullptr;
  return d->StoreProductConfig->ProductIDByPlatform;
}

List<Ref<M::Weapon>> ConfigDataHelper::GetAllWeapon() {
  Ref<GameConfig> d = Current();
  return d ? d->Weapons : nullptr;
}

// The fallback is 0, so a caller cannot tell a missing price section from a configured value of 0.
float ConfigDataHelper::GetDownTimePercent() {
  Ref<GameConfig> d = Current();
  if (!d || !d->GunPriceSystem) return 0;
  return d->GunPriceSystem->DownTimePercent;
}

float ConfigDataHelper::GetTime1Video() {
  Ref<GameConfig> d = Current();
  if (!d || !d->GunPriceSystem) return 0;
  return static_cast<float>(d->GunPriceSystem->Time1Video);
}

// Precondition: a configuration is loaded, because the snapshot is read through without a test. A
// loaded configuration that lacks this section gives null.
Ref<M::GunPriceSystem> ConfigDataHelper::GetGunPriceSystem() { return Current()->GunPriceSystem; }

List<Ref<M::Armor>> ConfigDataHelper::GetAllArmor() {
  Ref<GameConfig> d = Current();
  return d ? d->Armors : nullptr;
}

namespace {
// The armour-type record, when both it and the armour list it describes are present.
Ref<M::ArmorTypeConfig> ArmorTypes() {
  // Both tests and the returned record use this one snapshot, so the armour list that was checked
  // belongs to the same configuration as the type record.
  Ref<GameConfig> d = Current();
  if (!d || !d->Armors || !d->ArmorTypeConfig) return nullptr;
  return d->ArmorTypeConfig;
}
}  // namespace

// Yields ids, not armour records; the records come from GetAllArmor. Null covers a missing
// configuration, armour list, type record or head list alike.
List<int32_t> ConfigDataHelper::GetHeadArmors() {
  Ref<M::ArmorTypeConfig> t = ArmorTypes();
  return t ? t->Heads : nullptr;
}
List<int32_t> ConfigDataHelper::GetBodyArmors() {
  Ref<M::ArmorTypeConfig> t = ArmorTypes();
  return t ? t->Bodys : nullptr;
}
// Hands out the record's own All list. It is not built here from the head and body lists, so
// nothing in this method keeps the three in step.
List<int32_t> ConfigDataHelper::GetArmors() {
  Ref<M::ArmorTypeConfig> t = ArmorTypes();
  return t ? t->All : nullptr;
}

List<Ref<M::Turret>> ConfigDataHelper::GetAllTurret() {
  Ref<GameConfig> d = Current();
  return d ? d->Turrets : nullptr;
}

// Like GetGunPriceSystem, this and the supporter list below need a loaded configuration.
Ref<M::BuyMoreSupporterConfig> ConfigDataHelper::GetBuyMoreSupporterConfig() {
  return Current()->BuyMoreSupporterConfig;
}
List<Ref<M::Supporter>> ConfigDataHelper::GetAllSupporter() { return Current()->Supporters; }

List<Ref<M::Booster>> ConfigDataHelper::GetAllBooster() {
  Ref<GameConfig> d = Current();
  return d ? d->Boosters : nullptr;
}
List<Ref<M::Ticket>> ConfigDataHelper::GetAllTicket() {
  Ref<GameConfig> d = Current();
  return d ? d->Tickets : nullptr;
}
List<Ref<M::Material>> ConfigDataHelper::GetAllMaterial() {
  Ref<GameConfig> d = Current();
  return d ? d->Materials : nullptr;
}

Ref<M::BattleConfig> ConfigDataHelper::GetBattleConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->BattleConfig : nullptr;
}

namespace {
// First step of the battle getters below. Whatever they take from the returned section comes from
// a single snapshot, but two separate getter calls may still see different ones.
Ref<M::BattleConfig> Battle() {
  Ref<GameConfig> d = Current();
  return d ? d->BattleConfig : nullptr;
}
// A null passes down the chain: without a battle section Battle() gives null, so this gives null,
// and so does GetMoreTimeConfig.
Ref<M::PVEConfig> Pve() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->PVEConfig : nullptr;
}
}  // namespace

// The fallback is 1, which leaves a reward unchanged when multiplied by it. It applies only when
// the battle section is missing; a configured 0 is returned as 0.
float ConfigDataHelper::GetPVEAdScaleReward() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->PVEAdScaleReward : 1.0f;
}
Ref<M::UpdateTimeConfig> ConfigDataHelper::GetUpdateTimeConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->UpdateTimeConfig : nullptr;
}
Ref<M::GunSwayConfig> ConfigDataHelper::GunSwayConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->GunSwayConfig : nullptr;
}
Ref<M::BulletTrailConfig> ConfigDataHelper::GetBulletTrailConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->BulletTrailConfig : nullptr;
}
List<Ref<M::MapConfig>> ConfigDataHelper::GetAllMapConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->MapConfigs : nullptr;
}
// Sits one level deeper than the getters above, inside the PVE section, hence Pve() instead of
// Battle().
Ref<M::RespawnConfig> ConfigDataHelper::GetShoreHoldReSpawnConfig() {
  Ref<M::PVEConfig> p = Pve();
  return p ? p->ShoreHoldReSpawnConfig : nullptr;
}

// Needs a loaded configuration with a battle section. Only the section of the chosen mode is read,
// so with isPVP true the PVE section is never touched, and the other way round.
int32_t ConfigDataHelper::GetGoldRespawn(bool isPVP) {
  Ref<M::BattleConfig> b = Current()->BattleConfig;
  return isPVP ? b->PVPConfig->GoldRespawn : b->PVEConfig->GoldRespawn;
}

// This getter and the two after it unwrap a section whose list is held in its Config field. Null
// stands for a missing configuration, section or list without telling which.
List<Ref<M::CurencyExchange>> ConfigDataHelper::GetCurrencyExchange() {
  Ref<GameConfig> d = Current();
  if (!d || !d->CurrencyExchangeConfig) return nullptr;
  return d->CurrencyExchangeConfig->Config;
}
List<Ref<M::IAPProduct>> ConfigDataHelper::GetListIAPProduct() {
  Ref<GameConfig> d = Current();
  if (!d || !d->IAPProductConfig) return nullptr;
  return d->IAPProductConfig->Config;
}
List<Ref<M::Money>> ConfigDataHelper::GetMoneyConfig() {
  Ref<GameConfig> d = Current();
  if (!d || !d->MoneyConfig) return nullptr;
  return d->MoneyConfig->Config;
}

// The bot and AI getters also require a loaded configuration; a section it does not contain comes
// back as null.
Ref<M::BotConfig> ConfigDataHelper::GetBotConfig() { return Current()->BotConfig; }
List<Ref<M::EnemyStats>> ConfigDataHelper::GetBotStats() { return Current()->BotStats; }
List<Ref<M::AIConfig>> ConfigDataHelper::GetAIConfigs() { return Current()->AIConfigs; }

// Ticket classes are id lists in a separate record, as with armour. The ticket records themselves
// come from GetAllTicket.
List<int32_t> ConfigDataHelper::GetTicketSniper() {
  Ref<GameConfig> d = Current();
  if (!d || !d->TicketTypeConfig) return nullptr;
  return d->TicketTypeConfig->Sniper;
}
List<int32_t> ConfigDataHelper::GetTicketShorehold() {
  Ref<GameConfig> d = Current();
  if (!d || !d->TicketTypeConfig) return nullptr;
  return d->TicketTypeConfig->Shorehold;
}

// ---- hit boxes, notifications, music, version, level-up ----

Ref<M::HitBoxConfig> ConfigDataHelper::GetPVPHitBoxConfig() { return Current()->PVPHitBoxConfig; }
Ref<M::HitBoxConfig> ConfigDataHelper::GetPVEHitBoxConfig() { return Current()->PVEHitBoxConfig; }
Ref<M::NotificationConfig> ConfigDataHelper::GetNotificationConfig() { return Current()->NotificationConfig; }

// The index picks one reward list out of Rewards and is handed to Get unchanged, with no range
// check here. The notification section and its Rewards must be present.
List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardNtf(int32_t index) {
  return Current()->NotificationConfig->Rewards->Get(index);
}

Ref<M::BattleMusic> ConfigDataHelper::GetBattleMusic() {
  Ref<GameConfig> d = Current();
  return d ? d->BattleMusic : nullptr;
}
Ref<M::VersionData> ConfigDataHelper::GetVersionData() {
  Ref<GameConfig> d = Current();
  return d ? d->VersionData : nullptr;
}
Ref<M::MoreTimeConfig> ConfigDataHelper::GetMoreTimeConfig() {
  Ref<M::PVEConfig> p = Pve();
  return p ? p->MoreTimeConfig : nullptr;
}

// Without a configuration or feature section the feature counts as switched off.
bool ConfigDataHelper::UseStar() {
  Ref<M::FeatureConfig> f = GetFeatureConfig();
  return f ? f->UseStar : false;
}

// The second parameter is unnamed and unused, so the reward depends on the level alone, whatever
// app name is passed.
Ref<M::LevelUpReward> ConfigDataHelper::GetLevelUpRewardByLevelWithApp(int32_t level, const Str&) {
  // A configuration without the list has no reward for any level.
  List<Ref<M::LevelUpReward>> rewards = Current()->LevelUpRewards;
  if (!rewards) return nullptr;
  // Null entries are skipped and the first match wins: if two entries carry the same level, the
  // later one is never returned.
  for (const Ref<M::LevelUpReward>& entry : *rewards) {
    if (entry && entry->Level == level) return entry;
  }
  return nullptr;
}

// Looks only one level ahead. With level 4 and exp 500 it fetches the entry for level 5: an Exp of
// 500 gives true, 501 gives false. Without an entry for the next level, as at the top of the list,
// the answer is false. Experience that covers several levels still gives a single true, so a
// caller must ask again with the raised level.
bool ConfigDataHelper::CheckLevelUpWithApp(int32_t exp, int32_t level, const Str& appName) {
  Ref<M::LevelUpReward> next = GetLevelUpRewardByLevelWithApp(level + 1, appName);
  return next && next->Exp <= exp;
}

// ---- settings defaults ----

float ConfigDataHelper::GetSensitive() {
  // The condition groups as (f && value != 0), so a missing section and a stored 0 both lead to
  // 6.6. A sensitivity of 0 therefore cannot be configured.
  Ref<M::FeatureConfig> f = GetFeatureConfig();
  return f && f->Sensitivity != 0 ? f->Sensitivity : 6.6f;
}
// Follows the same zero-means-unset rule with its own default of 8.5; it does not fall back to the
// unscoped sensitivity.
float ConfigDataHelper::GetSensitiveScope() {
  Ref<M::FeatureConfig> f = GetFeatureConfig();
  return f && f->SensitivityScope != 0 ? f->SensitivityScope : 8.5f;
}

// The Android array is returned whatever the device, or null without a configuration or quality
// section.
Array<int32_t> ConfigDataHelper::GetQualitySetting() {
  Ref<GameConfig> d = Current();
  if (!d || !d->QualityConfig) return nullptr;
  return d->QualityConfig->Android;
}
