// Quests, level-up, invite, daily-gift and leaderboard rewards.
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

using Rewards = List<Ref<M::RewardItem>>;

// The first match wins when ids repeat, and null entries are skipped. A null list and an unknown
// id both give nullptr, so callers cannot tell the two apart.
template <class T>
Ref<T> WithId(const List<Ref<T>>& list, int32_t id) {
  if (!list) return nullptr;
  for (const Ref<T>& item : *list)
    if (item && item->Id == id) return item;
  return nullptr;
}

// The first reward's QuantityMin at RewardSteps[score][index]; 0 whenever anything is missing.
int32_t GoldForRank(const Ref<M::TopRewardConfig>& config, int32_t score, int32_t index, int32_t rankPoint) {
  // A ShoreholdError raised anywhere along the lookup ends as 0, so a caller cannot tell a failed
  // lookup from a reward whose QuantityMin is 0.
  try {
    // The threshold is inclusive: with Min at 100, a rankPoint of 99 gives 0 and 100 goes on to
    // the table.
    if (!config || rankPoint < config->Min || !config->RewardSteps) return 0;
    // The score is an exact key, not a band, so a score between two keys finds nothing. Find hands
    // back a pointer to the stored value, which is why both the pointer and the handle behind it
    // are tested, here and for the inner map.
    const auto* steps = config->RewardSteps->Find(score);
    if (!steps || !*steps) return 0;
    const Rewards* rewards = (*steps)->Find(index);
    if (!rewards || !*rewards || (*rewards)->empty()) return 0;
    return (**rewards)[0]->QuantityMin;
  } catch (const ShoreholdError&) {
    return 0;
  }
}

// The list of a day, or a new empty list when the day has none.
Rewards DayOf(const Map<int32_t, Rewards>& days, int32_t index) {
  if (days) {
    if (const Rewards* list = days->Find(index); list && *list) return *list;
  }
  // An empty list instead of nullptr lets callers walk the result without a null check.
  return NewList<Ref<M::RewardItem>>();
}

// A null map counts as zero days, so with it any index from 0 up is already past the end.
int32_t DayCount(const Map<int32_t, Rewards>& days) { return days ? days->Count() : 0; }

// The account already owns the first reward of the day's normal gift.
bool AlreadyOwned(const Rewards& rewards) {
  // Only the first reward decides. A day that opens with currency, for example, is never treated
  // as owned, whatever follows it in the list.
  if (!rewards || rewards->empty() || !(*rewards)[0]) return false;
  const M::RewardItem& first = *(*rewards)[0];
  // Stays null for a reward type that has no ownership check. That case and an unset delegate both
  // answer false, so the normal gift is then handed out.
  const VelmorFW::EventDriven::Delegate<bool(int32_t)>* check = nullptr;
  if (first.RewardType == E::RewardType::Weapon) check = &ConfigDataHelper::CheckExistWeapon;
  if (first.RewardType == E::RewardType::Equipment) check = &ConfigDataHelper::CheckExistArmor;
  if (first.RewardType == E::RewardType::Turret) check = &ConfigDataHelper::CheckExistTurret;
  return check && *check && (*check)(first.ItemId);
}

// The gift of day index from `normal`, or the backup gift when the day is before max or the
// normal gift is something the account already owns.
Rewards GiftToClaim(const Map<int32_t, Rewards>& normal, const Map<int32_t, Rewards>& backup, int32_t index,
                    int32_t max, bool& pass) {
  // With 7 normal days and max 3: index 2 gives the backup and pass false; index 3 gives the
  // normal gift and pass true, unless it is already owned; index 7 gives an empty list and pass
  // true.
  pass = true;
  // Tested before max, so an index past the last day gives an empty list with pass true even when
  // it is below max. The bound is the number of entries, which matches the day keys only if they
  // run from 0 without gaps.
  if (index >= DayCount(normal)) return NewList<Ref<M::RewardItem>>();
  pass = index >= max;
  if (index < max) return DayOf(backup, index);
  Rewards today = DayOf(normal, index);
  if (AlreadyOwned(today)) {
    // Keeps the rule that pass is false whenever the backup map was consulted, even if that map
    // has nothing for the day.
    pass = false;
    return DayOf(backup, index);
  }
  return today;
}

}  // namespace

// The static handle is copied into a local first, so the null test and the read use the same
// config object even if `data` is reassigned in between. Returns nullptr before a config is
// loaded.
List<Ref<M::Tips>> ConfigDataHelper::GetListTips() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? config->Tips : nullptr;
}

// A missing config or a missing FeatureConfig reads as switched off, so this can be asked before
// loading.
bool ConfigDataHelper::UseUIHPDrop() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config && config->FeatureConfig && config->FeatureConfig->UseUIHPDrop;
}

// Reads its own flag, E_LQuest, and does not depend on the daily quest flag: either can be on
// without the other.
bool ConfigDataHelper::UseQuest() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config && config->FeatureConfig && config->FeatureConfig->E_LQuest;
}

bool ConfigDataHelper::UseDailyQuest() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config && config->FeatureConfig && config->FeatureConfig->UseDailyQuest;
}

// The config must be loaded before this call, since only QuestConfig itself may come back null.
Ref<M::QuestConfig> ConfigDataHelper::GetQuestConfig() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->QuestConfig;
}

// A missing QuestConfig or list counts as 0, but the config itself must be loaded.
int32_t ConfigDataHelper::GetChangeQuestCount() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  const auto& quests = config->QuestConfig;
  if (!quests || !quests->ChangeQuestInfos) return 0;
  return static_cast<int32_t>(quests->ChangeQuestInfos->size());
}

List<Ref<M::LevelUpReward>> ConfigDataHelper::GetLevelUpRewards() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->LevelUpRewards;
}

Ref<M::InviteConfig> ConfigDataHelper::GetInviteConfig() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->InviteConfig;
}

// Needs both a loaded config and its InviteConfig; there is no fallback row count.
int32_t ConfigDataHelper::QuestInviteShowPerRow() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->InviteConfig->ShowPerRow;
}

List<Ref<M::InviteCycle>> ConfigDataHelper::GetAllInviteCycle() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config->InviteConfig->InviteCycles;
}

Ref<M::TopRewardConfig> ConfigDataHelper::GetTopRewardConfig() {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? config->TopRewardConfig : nullptr;
}

// Main and daily quests live in separate lists, so an id has to be looked up with the function of
// its own kind.
Ref<M::Quest> ConfigDataHelper::GetMainQuestById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? WithId(config->MainQuests, id) : nullptr;
}

Ref<M::Quest> ConfigDataHelper::GetDailyQuestById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? WithId(config->DailyQuests, id) : nullptr;
}

Ref<M::QuestInfo> ConfigDataHelper::GetQuestInfoById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? WithId(config->QuestInfos, id) : nullptr;
}

Ref<M::QuestAttribute> ConfigDataHelper::GetMainQuestAttributeById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? WithId(config->MainQuestAttributes, id) : nullptr;
}

Ref<M::QuestAttribute> ConfigDataHelper::GetDailyQuestAttributeById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? WithId(config->DailyQuestAttributes, id) : nullptr;
}

// The result follows the order of the config, not of ids, and ids without a match are dropped.
// With attributes 1, 2, 3 in the config, ids {3, 1, 3} give 1 then 3. A missing config or
// attribute list gives nullptr, while no match gives an empty list; ids itself must not be null.
List<Ref<M::QuestAttribute>> ConfigDataHelper::GetMainQuestAttributeByIds(const List<int32_t>& ids) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config || !config->MainQuestAttributes) return nullptr;
  auto found = NewList<Ref<M::QuestAttribute>>();
  for (const Ref<M::QuestAttribute>& attribute : *config->MainQuestAttributes) {
    if (!attribute) continue;
    for (int32_t id : *ids) {
      if (id == attribute->Id) {
        found->push_back(attribute);
        // Stops at the first hit so that an id repeated in ids does not add the same attribute
        // twice.
        break;
      }
    }
  }
  return found;
}

// Matches the Number field, not the position in the list. The config, its QuestConfig and the list
// must all be present, although GetChangeQuestCount accepts the last two being absent.
Ref<M::ChangeQuestInfo> ConfigDataHelper::GetChangeQuestInfo(int32_t Number) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  for (const Ref<M::ChangeQuestInfo>& info : *config->QuestConfig->ChangeQuestInfos)
    if (info && info->Number == Number) return info;
  return nullptr;
}

// The level must match exactly; a level without an entry of its own gives nullptr and does not
// fall back to a lower one. A missing config is accepted, but a loaded one must have its
// LevelUpRewards list.
Ref<M::LevelUpReward> ConfigDataHelper::GetLevelUpRewardByLevel(int32_t level) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  if (!config) return nullptr;
  for (const Ref<M::LevelUpReward>& reward : *config->LevelUpRewards)
    if (reward && reward->Level == level) return reward;
  return nullptr;
}

// Gives nullptr for a level without a reward, unlike the daily gift functions below, which give an
// empty list, so callers must test the result.
List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardLevelUp(int32_t currentLevel) {
  auto reward = GetLevelUpRewardByLevel(currentLevel);
  return reward ? reward->Rewards : nullptr;
}

Ref<M::InviteCycle> ConfigDataHelper::GetInviteCycleById(int32_t id) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  for (const Ref<M::InviteCycle>& cycle : *config->InviteConfig->InviteCycles)
    if (cycle && cycle->Id == id) return cycle;
  return nullptr;
}

// The list works in one of two ways, chosen by its first entry: by account level, where index is
// ignored, or by plain position, where accountLevel is ignored.
Ref<M::QuestReward> ConfigDataHelper::GetBigQuestRewardByIndex(int32_t index, int32_t accountLevel) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  const auto& list = config->BigQuestRewards;
  if (!list) return nullptr;
  // Banded by level when the first band starts at level 1 or more: the last band reached.
  if (!list->empty() && (*list)[0] && (*list)[0]->Level >= 1) {
    // The loop runs to the end and keeps the last entry that fits, so the bands must be listed in
    // rising order. With levels 1, 10 and 20, an account at level 15 gets the entry for 10.
    Ref<M::QuestReward> reached;
    for (const Ref<M::QuestReward>& reward : *list)
      if (reward && reward->Level <= accountLevel) reached = reward;
    // An account below every band, such as level 3 when the first band starts at 5, falls through
    // to the lookup by index.
    if (reached) return reached;
  }
  if (index < 0 || index >= static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(index)];
}

// Differs from the country version only in the table it reads; each table carries its own Min
// threshold.
int32_t ConfigDataHelper::GetGoldWorldRewardByIndex(int32_t score, int32_t index, int32_t rankPoint) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? GoldForRank(config->TopRewardConfig, score, index, rankPoint) : 0;
}

int32_t ConfigDataHelper::GetGoldCountryRewardByIndex(int32_t score, int32_t index, int32_t rankPoint) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  return config ? GoldForRank(config->TopCountryRewardConfig, score, index, rankPoint) : 0;
}

// The length of the normal calendar bounds the index even when the backup list is asked for, so a
// backup day past the last normal day gives an empty list. DailyGiftConfig must be present.
List<Ref<M::RewardItem>> ConfigDataHelper::GetDailyGiftAlreadyClaimRewardByIndex(int32_t index, bool useBackupReward) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  const auto& gifts = config->DailyGiftConfig;
  if (index >= DayCount(gifts->Rewards)) return NewList<Ref<M::RewardItem>>();
  return DayOf(useBackupReward ? gifts->BackupRewards : gifts->Rewards, index);
}

// pass is always written, so the caller need not set it beforehand; GiftToClaim decides its value.
List<Ref<M::RewardItem>> ConfigDataHelper::GetDailyGiftRewardByIndex(int32_t index, int32_t max, bool& pass) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  const auto& gifts = config->DailyGiftConfig;
  return GiftToClaim(gifts->Rewards, gifts->BackupRewards, index, max, pass);
}

// Offline gifts have their own calendar, whose length sets the bound, but they fall back to the
// same BackupRewards as the online ones.
List<Ref<M::RewardItem>> ConfigDataHelper::GetDailyGiftOfflineRewardByIndex(int32_t index, int32_t max, bool& pass) {
  const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  const auto& gifts = config->DailyGiftConfig;
  return GiftToClaim(gifts->OfflineRewards, gifts->BackupRewards, index, max, pass);
}
