// Mode, feature and other configuration queries: records chosen by the current mode, the
// two-player rescue values and feature switches with their fallbacks, the content manifest's
// entries and the bot-array member names.
#include <cstdint>
#include <exception>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::ModeType;

namespace {

// Callers keep the returned Ref in a local, so that the null test and the read after it work on
// one and the same object.
Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

Ref<M::BattleConfig> Battle() {
  Ref<GameConfig> d = Current();
  return d ? d->BattleConfig : nullptr;
}

// Null when any link of the chain is absent: the root, its BattleConfig or the DuoConfig itself.
// The rescue getters rely on this single test to choose their fallback.
Ref<M::DuoConfig> Duo() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->DuoConfig : nullptr;
}

Ref<M::FeatureConfig> Features() {
  Ref<GameConfig> d = Current();
  return d ? d->FeatureConfig : nullptr;
}

// Needs Config::PlayerData to be set, and so does every getter below that chooses by mode.
bool InPVEMode() { return Config::PlayerData->IsPVEMode(); }

// Linear search that returns the first entry with exactly this name; null entries are skipped, and
// a missing collection or list counts as not found.
Ref<M::MetaFile> FindMetaFile(const Str& name, const Ref<M::MetaFileCollection>& collection) {
  if (!collection || !collection->MetaFiles) return nullptr;
  for (const Ref<M::MetaFile>& f : *collection->MetaFiles) {
    if (f && f->Name == name) return f;
  }
  return nullptr;
}

}  // namespace

Ref<M::CurrencyExchangeConfig> ConfigDataHelper::GetCurrencyExchangeConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->CurrencyExchangeConfig : nullptr;
}
List<Ref<M::SubscriptionPack>> ConfigDataHelper::GetSubscriptionConfig() {
  Ref<GameConfig> d = Current();
  // A null result means that the root or the pack record is absent, or that its list is null;
  // callers cannot tell these apart.
  return d && d->SubscriptionPackConfig ? d->SubscriptionPackConfig->Config : nullptr;
}
List<Ref<M::ExpPack>> ConfigDataHelper::GetExpPackConfig() {
  Ref<GameConfig> d = Current();
  return d && d->ExpPackConfig ? d->ExpPackConfig->Config : nullptr;
}
Ref<M::ConnectionConfig> ConfigDataHelper::GetAPIConnectionConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->ConnectionConfig : nullptr;
}
Ref<M::PlayerDefaultConfig> ConfigDataHelper::GetPlayerDefaultConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->PlayerDefaultConfig : nullptr;
}
// This getter needs a loaded configuration, as do the other one-line getters here that read
// through Current() directly. The getters with a local Ref return null or a fallback instead.
Ref<M::MedalConfig> ConfigDataHelper::GetMedalConfig() { return Current()->MedalConfig; }
Ref<M::EloConfig> ConfigDataHelper::GetEloConfig() { return Current()->EloConfig; }
Ref<M::FarmerConfig> ConfigDataHelper::GetFarmerConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->FarmerConfig : nullptr;
}
List<Ref<M::NewFeedData>> ConfigDataHelper::GetNewFeedConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->NewFeedConfig : nullptr;
}

int32_t ConfigDataHelper::GetHintLevel() {
  Ref<M::FeatureConfig> f = Features();
  return f ? f->HintLevel : 0;
}
bool ConfigDataHelper::GetActiveWorlMap() {
  Ref<M::FeatureConfig> f = Features();
  return f ? f->E_LCampaign : false;
}
int32_t ConfigDataHelper::GetMessageLimit() {
  Ref<GameConfig> d = Current();
  // The limit of 5 stands in only while no configuration is loaded; once there is one, its
  // FeatureConfig must be present.
  if (!d) return 5;
  return d->FeatureConfig->MessageLimit;
}
int32_t ConfigDataHelper::GetTimeFinish() {
  Ref<M::FeatureConfig> f = Features();
  return f ? f->TimeFinish : 0;
}
int32_t ConfigDataHelper::UseRemoveAdId() {
  Ref<M::FeatureConfig> f = Features();
  // The fallback here is 10 and not 0, so a caller sees a different value for a missing
  // FeatureConfig than for a stored 0.
  return f ? f->UseRemoveAdId : 10;
}

Ref<M::PVEConfig> ConfigDataHelper::GetPVEConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->PVEConfig : nullptr;
}
Ref<M::PVPConfig> ConfigDataHelper::GetPVPConfig() {
  Ref<M::BattleConfig> b = Battle();
  return b ? b->PVPConfig : nullptr;
}
// These three need both the root and its BattleConfig, whereas GetPVEConfig and GetPVPConfig
// accept the absence of either.
Ref<M::SoloConfig> ConfigDataHelper::GetSoloConfig() { return Current()->BattleConfig->SoloConfig; }
Ref<M::FinderConfig> ConfigDataHelper::GetFinderConfig() { return Current()->BattleConfig->FinderConfig; }
Ref<M::BalanceConfig> ConfigDataHelper::GetBalanceConfig() { return Current()->BattleConfig->BalanceConfig; }
Ref<M::DuoConfig> ConfigDataHelper::GetDuoConfig() { return Duo(); }

// The fallbacks of the four rescue values apply only when the whole DuoConfig is missing. A
// present record is taken as it is, so a stored TimeRescue of 0 yields 0 and not 6.
float ConfigDataHelper::GetTimeRescue() {
  Ref<M::DuoConfig> d = Duo();
  return d ? d->TimeRescue : 6.0f;
}
float ConfigDataHelper::GetDistanceRescue() {
  Ref<M::DuoConfig> d = Duo();
  return d ? d->DistanceRescue : 2.0f;
}
float ConfigDataHelper::GetTimeReduce() {
  Ref<M::DuoConfig> d = Duo();
  return d ? d->TimeReduce : 0.5f;
}
int32_t ConfigDataHelper::GetHealthRegen() {
  Ref<M::DuoConfig> d = Duo();
  return d ? d->HealthRegen : 10;
}

Ref<M::SlotConfig> ConfigDataHelper::GetSlotConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->SlotConfig : nullptr;
}
List<Ref<M::RegionConfig>> ConfigDataHelper::GetRegionConfigs() { return Current()->RegionConfigs; }
List<Ref<M::TownConfig>> ConfigDataHelper::GetTownConfigs() { return Current()->TownConfigs; }
Ref<M::EnergyConfig> ConfigDataHelper::GetEnergyConfig() { return Current()->EnergyConfig; }
Ref<M::WeaponSkillConfig> ConfigDataHelper::GetPVEWeaponSkillConfig() { return Current()->PVEWeaponSkillConfig; }
Ref<M::WeaponSkillConfig> ConfigDataHelper::GetPVPWeaponSkillConfig() { return Current()->PVPWeaponSkillConfig; }

// Reads metaData, which is held apart from the main configuration, so the list can be present
// while Current() is null and the other way round.
List<Ref<M::MetaFile>> ConfigDataHelper::GetMetaFiles() {
  Ref<M::MetaFileCollection> meta = metaData;
  return meta ? meta->MetaFiles : nullptr;
}

// NotUseTutorial decides between two complete default records; nothing is merged, so a value
// needed in both cases must be set in both records.
Ref<M::PlayerDefaultConfig> ConfigDataHelper::GetPlayerDefaultConfigWithBool() {
  Ref<GameConfig> d = Current();
  return d->FeatureConfig->NotUseTutorial ? d->PlayerDefaultConfig : d->UseTutorialPlayerDefaultConfig;
}

// Returns the first entry of this type in list order, or null when there is none. The entries
// themselves must not be null, unlike those in GetIndexModeConfigWithType.
Ref<M::ModeConfig> ConfigDataHelper::GetModeConfigWithType(ModeType modeType) {
  for (const Ref<M::ModeConfig>& m : *Current()->BattleConfig->PVPConfig->ModeConfigs) {
    if (m->ModeType == modeType) return m;
  }
  return nullptr;
}

// The result is the position of the group, not of the mode inside it: a mode listed anywhere in
// the third group gives 2. If several groups list the mode, the first one wins.
int32_t ConfigDataHelper::GetIndexModeConfigWithType(ModeType modeType) {
  const auto& groups = *Current()->BattleConfig->PVPConfig->ModeGroupConfigs;
  for (size_t i = 0; i < groups.size(); ++i) {
    const Ref<M::ModeGroupConfig>& g = groups[i];
    // A skipped group still counts in the numbering, so the index stays valid for ModeGroupConfigs
    // itself.
    if (!g || !g->ModeConfigs) continue;
    for (const Ref<M::ModeConfig>& m : *g->ModeConfigs) {
      if (m && m->ModeType == modeType) return static_cast<int32_t>(i);
    }
  }
  // 0 is also the index of the first group, so the result alone does not tell a caller whether the
  // mode was found.
  return 0;
}

List<Ref<M::PackageDropConfig>> ConfigDataHelper::GetPackageDropConfig() {
  Ref<M::BalanceConfig> balance = Current()->BattleConfig->BalanceConfig;
  // Tested before the mode is asked for, so without a BalanceConfig no player data is needed.
  if (!balance) return nullptr;
  return InPVEMode() ? balance->PvE : balance->PvP;
}

List<Ref<M::PackageDropConfig>> ConfigDataHelper::GetPackageSupportConfig() {
  Ref<M::BattleConfig> b = Battle();
  // Supports are handed out only outside PVE mode. The mode test stands last, so it runs only when
  // there is a BalanceConfig to read from.
  if (!b || !b->BalanceConfig || InPVEMode()) return nullptr;
  return b->BalanceConfig->Supports;
}

// Only the record of the current mode is read, so the other mode's config may be absent.
Ref<M::SkillConfig> ConfigDataHelper::GetSkillConfig() {
  Ref<M::BattleConfig> b = Current()->BattleConfig;
  return InPVEMode() ? b->PVEConfig->SkillConfig : b->PVPConfig->SkillConfig;
}

Ref<M::WeaponSkillConfig> ConfigDataHelper::GetWeaponSkillConfig() {
  Ref<GameConfig> d = Current();
  return InPVEMode() ? d->PVEWeaponSkillConfig : d->PVPWeaponSkillConfig;
}

// This overload searches the shared metaData; the one below searches a collection supplied by the
// caller and leaves metaData alone.
Ref<M::MetaFile> ConfigDataHelper::GetMetaFile(const Str& name) { return FindMetaFile(name, metaData); }

Ref<M::MetaFile> ConfigDataHelper::GetMetaFile(const Str& name, const Ref<M::MetaFileCollection>& collection) {
  return FindMetaFile(name, collection);
}

// Every failure gives a null list: no configuration, no names, an id out of range, a null entry or
// a standard exception on the way.
List<Str> ConfigDataHelper::GetDataName(int32_t botId) {
  try {
    Ref<GameConfig> d = Current();
    if (!d || !d->BotArrayConfig || !d->BotArrayConfig->DataName) return nullptr;
    const auto& names = *d->BotArrayConfig->DataName;
    // The size is widened to a signed 64-bit value so that a signed comparison is made. The
    // negative test has to come before the cast to size_t, which would turn -1 into a huge index.
    if (botId < 0 || botId >= static_cast<int64_t>(names.size())) return nullptr;
    const Ref<M::ListStringWrapper>& entry = names[static_cast<size_t>(botId)];
    return entry ? entry->List : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}
