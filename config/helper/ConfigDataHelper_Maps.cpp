// The main mode's maps: lookups by map number and scene name, display names with their fixed
// fallbacks, first-clear rewards, the claim tables (online and offline), the package checks and
// the combat-defence records.
#include <cstdint>
#include <exception>
#include <string>

#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MetaTexts.h"
#include "engine/text/Culture.h"
#include "framework/VMF_FileHelper.h"

using Korvane::ConfigData::GameConfig;
namespace M = Korvane::ConfigData::Models;
using Korvane::ConfigData::Enums::RewardType;

namespace {

using MapList = List<Ref<M::ModeShoreHoldConfig>>;
using RewardList = List<Ref<M::RewardItem>>;
using ClaimTable = Map<int32_t, RewardList>;

// File name of the second enemy asset package in the data folder.
constexpr const char* kSecondEnemyPackage = "bot2";
// The first map's scene ships with the app.
constexpr const char* kPackagedMapScene = "scene_ShoreHold1";

// Callers that check for null keep the result in a local and work on that, so their checks and
// reads concern the same config object even if data is set anew in between.
Ref<GameConfig> Current() { return ConfigDataHelper::data.Load(); }

Ref<M::PVEConfig> Pve() {
  Ref<GameConfig> d = Current();
  if (!d || !d->BattleConfig) return nullptr;
  return d->BattleConfig->PVEConfig;
}

// The name shown when no catalogue text can be had: map 7 gives "SHOREHOLD 7".
Str Fallback(int32_t id) { return "SHOREHOLD " + std::to_string(id); }

// The first map of the list whose number matches; null when the list is missing. A record
// without its stage met before the match ends the walk without one.
Ref<M::ModeShoreHoldConfig> ByScore(const MapList& maps, int32_t score) {
  if (!maps) return nullptr;
  for (const Ref<M::ModeShoreHoldConfig>& m : *maps) {
    if (!m || !m->FightConfig) return nullptr;
    if (m->FightConfig->Score == score) return m;
  }
  return nullptr;
}

// The map list is chosen at compile time by a member pointer, so the campaign, weapon trial, rank
// and boss lookups share one walk and the same null handling.
template <MapList M::PVEConfig::*list>
Ref<M::ModeShoreHoldConfig> PveByScore(int32_t score) {
  Ref<M::PVEConfig> pve = Pve();
  return pve ? ByScore((*pve).*list, score) : nullptr;
}

template <MapList M::PVEConfig::*list>
MapList PveList() {
  Ref<M::PVEConfig> pve = Pve();
  return pve ? (*pve).*list : nullptr;
}

// QuantityMin of the first reward of the won campaign map with that type; 0 otherwise.
int32_t FirstClearReward(int32_t score, RewardType type) {
  try {
    // Without a win the answer is 0 and the map is not looked up.
    if (!Config::PlayerData->PvEWin) return 0;
    Ref<M::ModeShoreHoldConfig> map = ConfigDataHelper::GetShoreHoldConfigByScore(score);
    if (!map || !map->Rewards) return 0;
    for (const Ref<M::RewardItem>& r : *map->Rewards) {
      // The first reward of the type decides and amounts are not summed: Currency 100, Exp 20,
      // Currency 50 gives 100 for Currency.
      if (r->RewardType == type) return r->QuantityMin;
    }
    return 0;
  } catch (const std::exception&) {
    // A failure while reading counts as no reward, so callers cannot tell it from a map that gives
    // none.
    return 0;
  }
}

// The display name of a map found by `find`: its catalogue text in upper case.
template <class Find>
Str UpperName(int32_t id, Find find) {
  try {
    Ref<M::ModeShoreHoldConfig> map = find(id);
    if (!map || !map->FightConfig) return Fallback(id);
    // The stage's Name is a key into the text catalogue, not the text to show. A null answer leads
    // to the numbered name, while an empty text is kept.
    Str text = MetaTexts::GetI2(map->FightConfig->Name);
    if (text.IsNull()) return Fallback(id);
    // Upper case follows the current culture because this text is for display. Names used for
    // files go through InvariantCase instead.
    return CultureInfo::Current().ToUpper(text);
  } catch (const std::exception&) {
    return Fallback(id);
  }
}

Ref<M::ShoreholdRewardConfig> Rewards() {
  Ref<M::PVEConfig> pve = Pve();
  return pve ? pve->ShoreholdRewardConfig : nullptr;
}

// The two member pointers name the online and offline tables of one claim kind, and isOffline
// picks between them. An id missing from the chosen table gives null; the other table is not
// tried.
RewardList Claim(ClaimTable M::ShoreholdRewardConfig::*online, ClaimTable M::ShoreholdRewardConfig::*offline,
                 int32_t shoreholdId, bool isOffline) {
  Ref<M::ShoreholdRewardConfig> rewards = Rewards();
  if (!rewards) return nullptr;
  const ClaimTable& table = isOffline ? (*rewards).*offline : (*rewards).*online;
  if (!table) return nullptr;
  const RewardList* list = table->Find(shoreholdId);
  return list ? *list : nullptr;
}

// The first reward of a claim list, or null when the list is missing or empty.
Ref<M::RewardItem> First(const RewardList& list) { return list && !list->empty() ? list->front() : nullptr; }

bool DataFileExists(const Str& name) {
  try {
    return VMF_FileHelper::Exists(name, true);
  } catch (const std::exception&) {
    // A name that could leave the data folder names no file of it.
    return false;
  }
}

}  // namespace

// Tutorial maps live under TutorialConfig rather than PVEConfig, so this lookup checks its own
// path before sharing the walk.
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetTutShoreHoldConfigByScore(int32_t score) {
  Ref<GameConfig> d = Current();
  if (!d || !d->BattleConfig || !d->BattleConfig->TutorialConfig) return nullptr;
  return ByScore(d->BattleConfig->TutorialConfig->ShoreHoldConfigs, score);
}
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldConfigByScore(int32_t score) {
  return PveByScore<&M::PVEConfig::ShoreHoldConfigs>(score);
}
// Finds a map that can really be started. If the asked one is missing or has no fight levels, the
// nearest lower number with levels is taken: asked for 12, with 12 and 11 lacking levels and 10
// having them, it returns 10. Null when no lower map qualifies.
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldConfigToPlay(int32_t score) {
  const auto playable = [](const Ref<M::ModeShoreHoldConfig>& m) {
    return m && m->FightConfig && m->FightConfig->FightLevels && !m->FightConfig->FightLevels->empty();
  };
  Ref<M::ModeShoreHoldConfig> episode = GetShoreHoldConfigByScore(score);
  if (playable(episode)) return episode;
  // The lookup may have found a map without levels; it must be cleared, or the loop would compare
  // candidates against it and could return it.
  episode = nullptr;
  // The whole list is scanned, keeping the highest number below score, so the result does not
  // depend on the list being sorted.
  if (MapList maps = PveList<&M::PVEConfig::ShoreHoldConfigs>())
    for (const Ref<M::ModeShoreHoldConfig>& m : *maps)
      if (playable(m) && m->FightConfig->Score < score &&
          (!episode || m->FightConfig->Score > episode->FightConfig->Score))
        episode = m;
  return episode;
}
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(int32_t score) {
  return PveByScore<&M::PVEConfig::WeaponShoreHoldConfigs>(score);
}
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldRankConfigByScore(int32_t score) {
  return PveByScore<&M::PVEConfig::RankShoreHoldConfigs>(score);
}
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldBossConfigByScore(int32_t score) {
  return PveByScore<&M::PVEConfig::BossShoreHoldConfigs>(score);
}

// Compares the scene name as it is stored, with no change of case. As in the lookup by number, a
// record without its stage ends the search with null.
Ref<M::ModeShoreHoldConfig> ConfigDataHelper::GetShoreHoldRankConfigByMap(const Str& mapName) {
  MapList maps = PveList<&M::PVEConfig::RankShoreHoldConfigs>();
  if (!maps) return nullptr;
  for (const Ref<M::ModeShoreHoldConfig>& m : *maps) {
    if (!m || !m->FightConfig) return nullptr;
    if (m->FightConfig->MapName == mapName) return m;
  }
  return nullptr;
}

MapList ConfigDataHelper::GetShoreHoldConfig() { return PveList<&M::PVEConfig::ShoreHoldConfigs>(); }
MapList ConfigDataHelper::GetRankShoreHoldConfig() { return PveList<&M::PVEConfig::RankShoreHoldConfigs>(); }
MapList ConfigDataHelper::GetBossShoreHoldConfig() { return PveList<&M::PVEConfig::BossShoreHoldConfigs>(); }
// Returns the same list as GetRankShoreHoldConfig, so a change to one of the two should be made to
// both.
MapList ConfigDataHelper::GetShoreHoldRankConfig() { return PveList<&M::PVEConfig::RankShoreHoldConfigs>(); }

// Call this once a config with its battle and PVE parts is in place; the path is followed without
// checks.
Ref<M::ScaleFactor> ConfigDataHelper::GetShoreHoldScaleFactor() {
  return Current()->BattleConfig->PVEConfig->ShoreHoldScaleFactor;
}
Ref<M::ShoreHoldRoleConfig> ConfigDataHelper::GetShoreHoldRoleConfig() { return Current()->ShoreHoldRoleConfig; }

int32_t ConfigDataHelper::GetShoreHoldCashRewardByScore(int32_t score) {
  return FirstClearReward(score, RewardType::Currency);
}
int32_t ConfigDataHelper::GetShoreHoldExpRewardByScore(int32_t score) {
  return FirstClearReward(score, RewardType::Exp);
}

// A catalogue text comes back in upper case, while the fixed fallback keeps its mixed case and its
// trailing space.
Str ConfigDataHelper::GetShoreHoldNameCampaignLock() {
  try {
    Str text = MetaTexts::GetI2("complete_campaign");
    if (text.IsNull()) return "Complete Campaign ";
    return CultureInfo::Current().ToUpper(text);
  } catch (const std::exception&) {
    return "Complete Campaign ";
  }
}

Str ConfigDataHelper::GetShoreHoldNameCampaignNumber() {
  try {
    Str text = MetaTexts::GetI2("Campaign_reeftempest_new");
    return text.IsNull() ? Str("Campaign") : text;
  } catch (const std::exception&) {
    return "Campaign";
  }
}

// The scene name is lowered without regard to culture, the same way the package checks below lower
// theirs, so the name does not vary with the device's language. The fallback is returned as it is,
// in capitals.
Str ConfigDataHelper::GetShoreHoldSceneNameCampaign(int32_t id) {
  try {
    Ref<M::ModeShoreHoldConfig> map = GetShoreHoldConfigByScore(id);
    if (!map || !map->FightConfig || map->FightConfig->MapName.IsNull()) return Fallback(id);
    return InvariantCase::ToLower(map->FightConfig->MapName);
  } catch (const std::exception&) {
    return Fallback(id);
  }
}

// Unlike GetShoreHoldNameByScore, this keeps the catalogue's own letter case and also treats an
// empty text as missing.
Str ConfigDataHelper::GetShoreHoldNameCampaign(int32_t id) {
  try {
    Ref<M::ModeShoreHoldConfig> map = GetShoreHoldConfigByScore(id);
    if (!map || !map->FightConfig) return Fallback(id);
    Str text = MetaTexts::GetI2(map->FightConfig->Name);
    return text.IsNullOrEmpty() ? Fallback(id) : text;
  } catch (const std::exception&) {
    return Fallback(id);
  }
}

Str ConfigDataHelper::GetShoreHoldNameByScore(int32_t id) {
  return UpperName(id, [](int32_t score) { return GetShoreHoldConfigByScore(score); });
}
Str ConfigDataHelper::GetShoreHoldRankNameByScore(int32_t id) {
  return UpperName(id, [](int32_t score) { return GetShoreHoldRankConfigByScore(score); });
}

// Builds the catalogue key from the number alone, without looking for a map. Keys count from one:
// id 0 reads "ZD_shared_name_rank1_new".
Str ConfigDataHelper::GetRankShoreHoldNameByScore(int32_t id) {
  try {
    // The id is widened before one is added, so the largest 32-bit id does not overflow.
    Str text = MetaTexts::GetI2("ZD_shared_name_rank" + std::to_string(static_cast<int64_t>(id) + 1) + "_new");
    return text.IsNull() ? Fallback(id) : text;
  } catch (const std::exception&) {
    return Fallback(id);
  }
}

// Null means that the config, the table or the entry is missing; the single-value getters turn
// that into their defaults through First.
RewardList ConfigDataHelper::GetShoreholdClaimDownloadById(int32_t shoreholdId, bool isOffline) {
  return Claim(&M::ShoreholdRewardConfig::ClaimDownload, &M::ShoreholdRewardConfig::OfflineClaimDownload, shoreholdId,
               isOffline);
}
// Takes the amount of the first reward in the list without looking at its type, so the order of
// the configured list matters.
int32_t ConfigDataHelper::GetGoldShoreholdClaimDownloadById(int32_t shoreholdId, bool isOffline) {
  Ref<M::RewardItem> first = First(GetShoreholdClaimDownloadById(shoreholdId, isOffline));
  return first ? first->QuantityMin : 0;
}
RewardList ConfigDataHelper::GetShoreholdClaimZDIdById(int32_t shoreholdId, bool isOffline) {
  return Claim(&M::ShoreholdRewardConfig::ClaimZDId, &M::ShoreholdRewardConfig::OfflineClaimZDId, shoreholdId,
               isOffline);
}
RewardList ConfigDataHelper::GetShoreholdClaimBossById(int32_t shoreholdId, bool isOffline) {
  return Claim(&M::ShoreholdRewardConfig::ClaimBoss, &M::ShoreholdRewardConfig::OfflineClaimBoss, shoreholdId,
               isOffline);
}
RewardList ConfigDataHelper::GetShoreholdClaimStarById(int32_t shoreholdId, bool isOffline) {
  return Claim(&M::ShoreholdRewardConfig::ClaimStar, &M::ShoreholdRewardConfig::OfflineClaimStar, shoreholdId,
               isOffline);
}

// Reads the online table. The fixed id 17 is returned when the list is missing, empty or starts
// with a null reward.
int32_t ConfigDataHelper::GetItemIdClaimStarReward(int32_t shoreholdId) {
  Ref<M::RewardItem> first = First(GetShoreholdClaimStarById(shoreholdId, false));
  return first ? first->ItemId : 17;
}
// Draws on the ClaimZDId table, again the online one, with 14 as the id when no first reward is
// found.
int32_t ConfigDataHelper::GetChestIdClaimReward369(int32_t shoreholdId) {
  Ref<M::RewardItem> first = First(GetShoreholdClaimZDIdById(shoreholdId, false));
  return first ? first->ItemId : 14;
}

// Tells whether a map's scene can be used: the name is lowered first because the file check is
// made with the lower-case name.
bool ConfigDataHelper::PassMAPZD1_RES(const Str& assetName) {
  if (assetName.IsNull()) return false;
  Str lower = InvariantCase::ToLower(assetName);
  // The first map passes before any file check, since no downloaded file need exist for it. Both
  // sides are lowered, so the letter case of assetName does not matter.
  if (lower == InvariantCase::ToLower(kPackagedMapScene)) return true;
  return DataFileExists(lower);
}

// The same file check without the exception for the packaged scene: here even the first map's name
// needs a file in the data folder.
bool ConfigDataHelper::PassMAPZD7_RES(const Str& assetName) {
  if (assetName.IsNull()) return false;
  return DataFileExists(InvariantCase::ToLower(assetName));
}

bool ConfigDataHelper::PassBot2() { return DataFileExists(kSecondEnemyPackage); }

Ref<M::CombatDefenseConfig> ConfigDataHelper::GetCombatDefenseConfig() {
  Ref<GameConfig> d = Current();
  return d ? d->CombatDefenseConfig : nullptr;
}

// The items are keyed by shorehold id, so this is a direct lookup and not a walk. Null covers a
// missing config, table or entry.
Ref<M::CombatDefenseItem> ConfigDataHelper::GetCombatDefenseItemByShoreholdId(int32_t shoreholdId) {
  Ref<M::CombatDefenseConfig> c = GetCombatDefenseConfig();
  if (!c || !c->CombatDefenseItems) return nullptr;
  const Ref<M::CombatDefenseItem>* item = c->CombatDefenseItems->Find(shoreholdId);
  return item ? *item : nullptr;
}

// Zero stands for no turret record, here and in the level getter below; a record that itself holds
// 0 looks the same to the caller.
int32_t ConfigDataHelper::GetTurretIdByShoreholdId(int32_t shoreholdId) {
  Ref<M::CombatDefenseItem> item = GetCombatDefenseItemByShoreholdId(shoreholdId);
  return item ? item->TurretId : 0;
}
int32_t ConfigDataHelper::GetTurretLevelByShoreholdId(int32_t shoreholdId) {
  Ref<M::CombatDefenseItem> item = GetCombatDefenseItemByShoreholdId(shoreholdId);
  return item ? item->TurretLevel : 0;
}

// Works out the power asked for each of the three weapons separately. A non-zero maximum in the
// item is used as it stands; zero means it is derived from the weapon's id and level. With
// MaxMachinePower 500 and MaxBzkPower 0, machine is 500 and bzk comes from GetBzkGunPower.
ConfigDataHelper::AskedPower ConfigDataHelper::GetAskedPower(const M::CombatDefenseItem& item) {
  AskedPower asked;
  asked.machine = item.MaxMachinePower ? item.MaxMachinePower : GetMachineGunPower(item.MachineId, item.MachineLevel);
  asked.bzk = item.MaxBzkPower ? item.MaxBzkPower : GetBzkGunPower(item.BzkId, item.BzkLevel);
  asked.turret = item.MaxTurretPower ? item.MaxTurretPower : GetTurretPower(item.TurretId, item.TurretLevel);
  return asked;
}
