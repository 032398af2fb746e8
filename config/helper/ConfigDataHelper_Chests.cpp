// Shop and battle chest lookups, the schedule of chests given after battles, slot countdowns and
// the roll of an opened battle chest.
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/helper/BattleChestDraw.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/ConfigFormulaSupport.h"
#include "framework/MainLoopClock.h"
#include "framework/RandomExtensions.h"

namespace M = Korvane::ConfigData::Models;
namespace R = Korvane::API::SharedData::Models::ResponseData;
using config_detail::At;
using config_detail::Contains;
using config_detail::FindById;
using config_detail::LoadedConfig;

namespace {

Ref<M::BattleChestConfig> BattleChests() {
  auto config = LoadedConfig();
  return config ? config->BattleChestConfig : nullptr;
}

// The configuration's list of battle chest kinds, or absent when a record on its path is.
List<Ref<M::BattleChestItem>> BattleChestKinds() {
  auto chests = BattleChests();
  return chests ? chests->ChestItems : nullptr;
}

List<Ref<M::BattleChestItem>> KindsListedIn(const List<int32_t> M::BattleChestConfig::*ids) {
  auto chests = BattleChests();
  if (!chests || !((*chests).*ids)) return nullptr;
  auto result = NewList<Ref<M::BattleChestItem>>();
  if (!chests->ChestItems) return result;
  for (const auto& item : *chests->ChestItems) {
    if (item && Contains((*chests).*ids, item->Id)) result->push_back(item);
  }
  return result;
}

bool Listed(const List<int32_t> M::BattleChestConfig::*ids, int32_t chestId) {
  auto chests = BattleChests();
  return chests && Contains((*chests).*ids, chestId);
}

// Whether one slot of the account is counting down at now.
bool CountsDown(const Ref<M::BattleChestInfo>& slot, DateTime now) {
  if (!slot || !slot->IsOpen || slot->Amount < 1) return false;
  auto kind = ConfigDataHelper::GetBattleChestItemById(slot->Id);
  if (!kind) return false;
  try {
    return now < slot->GetTime.AddSeconds(static_cast<double>(kind->LifeTimeHour));
  } catch (const ShoreholdError&) {
    // A countdown length that is not a time (NaN, or past the calendar) counts nothing down.
    return false;
  }
}

}  // namespace

Ref<M::ChestConfig> ConfigDataHelper::GetChestConfig() {
  auto config = LoadedConfig();
  return config ? config->ChestConfig : nullptr;
}

Ref<M::ChestItem> ConfigDataHelper::GetChestItemById(int32_t id) {
  auto chests = GetChestConfig();
  return chests ? FindById(chests->ChestItems, id) : nullptr;
}

Ref<M::ChestItem> ConfigDataHelper::GetChestItemById(int32_t id, int32_t /*index*/) { return GetChestItemById(id); }

List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardChest(int32_t id, int32_t index) {
  auto chests = GetChestConfig();
  if (!chests || !chests->ChestItems) return nullptr;
  auto chest = FindById(chests->ChestItems, id);
  if (!chest) throw KeyNotFoundError("No shop chest has the id " + std::to_string(id) + ".");
  return chest->Rewards->Get(index);
}

Ref<M::BattleChestConfig> ConfigDataHelper::GetBattleChestConfig() { return BattleChests(); }

Ref<M::BattleChestItem> ConfigDataHelper::GetBattleChestItemById(int32_t id) {
  return FindById(BattleChestKinds(), id);
}

List<Ref<M::RewardItem>> ConfigDataHelper::GetListRewardBattleChest(int32_t id, int32_t index) {
  auto kinds = BattleChestKinds();
  if (!kinds) return nullptr;
  auto chest = FindById(kinds, id);
  if (!chest) throw KeyNotFoundError("No battle chest has the id " + std::to_string(id) + ".");
  return chest->Rewards->Get(index);
}

Str ConfigDataHelper::GetModelBattleChest(int32_t id) {
  auto kinds = BattleChestKinds();
  if (!kinds) return nullptr;
  auto chest = FindById(kinds, id);
  return chest ? chest->Model : Str("IronChest");
}

Str ConfigDataHelper::GetModelChestById(int32_t chestId) {
  auto chest = GetBattleChestItemById(chestId);
  if (!chest || chest->Model.IsNull()) return "";
  return chest->Model;
}

Str ConfigDataHelper::GetProductIDBattleChest(int32_t id) {
  auto kinds = BattleChestKinds();
  if (!kinds) return nullptr;
  auto chest = FindById(kinds, id);
  return chest ? chest->ProductID : Str("");
}

int32_t ConfigDataHelper::GetCashTimeLimitById(int32_t id) {
  auto chest = GetBattleChestItemById(id);
  return chest ? chest->CashTimeLimit : 0;
}

int32_t ConfigDataHelper::GetCashBattleChestById(int32_t id) {
  auto chest = GetBattleChestItemById(id);
  return chest ? chest->CashPrice : 0;
}

int32_t ConfigDataHelper::GetGoldBattleChestById(int32_t id) {
  auto chest = GetBattleChestItemById(id);
  return chest ? chest->GoldPrice : 0;
}

List<int32_t> ConfigDataHelper::GetShopBattleChest() {
  auto chests = BattleChests();
  return chests ? chests->ShopChest : nullptr;
}

List<int32_t> ConfigDataHelper::GetFreeBattleChest() {
  auto chests = BattleChests();
  return chests ? chests->FreeChest : nullptr;
}

List<Ref<M::BattleChestItem>> ConfigDataHelper::GetShopBattleChestItems() {
  return KindsListedIn(&M::BattleChestConfig::ShopChest);
}

List<Ref<M::BattleChestItem>> ConfigDataHelper::GetFreeBattleChestItems() {
  return KindsListedIn(&M::BattleChestConfig::FreeChest);
}

bool ConfigDataHelper::IsBuyBattleChest(int32_t chestId) { return Listed(&M::BattleChestConfig::ShopChest, chestId); }
bool ConfigDataHelper::IsFreeBattleChest(int32_t chestId) { return Listed(&M::BattleChestConfig::FreeChest, chestId); }
bool ConfigDataHelper::IsFastOpenChest(int32_t chestId) {
  return Listed(&M::BattleChestConfig::FastOpenChest, chestId);
}

bool ConfigDataHelper::HaveBattleChest() {
  auto chests = BattleChests();
  return chests && chests->ChestInGameRoutine;
}

int32_t ConfigDataHelper::GetBattleChestIdByIndex(int32_t index) {
  auto chests = BattleChests();
  if (!chests || !chests->ChestInGameRoutine) return -1;
  const int32_t* id = chests->ChestInGameRoutine->Find(index);
  return id ? *id : -1;
}

int32_t ConfigDataHelper::GetBattleChestRecycleIndex() {
  auto chests = BattleChests();
  return chests ? chests->RecycleIndex : 1;
}

int32_t ConfigDataHelper::GetTimeReduceBattleChest(bool isAd) {
  auto chests = BattleChests();
  if (!chests) return 0;
  return isAd ? chests->AdReduceTime : chests->GoldReduceTime;
}

int32_t ConfigDataHelper::GetGoldReduceBattleChest() {
  auto chests = BattleChests();
  return chests ? chests->GoldPrice : 0;
}

bool ConfigDataHelper::IsReceiveBattleChestThisMap(const Str& mapName, int32_t roundIndex) {
  auto config = LoadedConfig();
  if (!config || !config->BattleConfig) return false;
  try {
    for (const auto& map : *config->BattleConfig->PVEConfig->ShoreHoldConfigs) {
      if (!map || !map->FightConfig || !(map->FightConfig->MapName == mapName)) continue;
      return At(map->FightConfig->FightLevels, roundIndex)->DontReceiveBattleChest;
    }
  } catch (const ShoreholdError&) {
  }
  return true;
}

bool ConfigDataHelper::OtherInCountdown(const Ref<R::GetBattleChestResponseData>& data, int32_t type) {
  if (!data || type < 1 || type > 4) return false;
  DateTime now = MainLoopClock::ServerUtcNow();
  const Ref<M::BattleChestInfo>* slots[] = {&data->Slot1, &data->Slot2, &data->Slot3, &data->Slot4};
  for (int slot = 1; slot <= 4; ++slot) {
    if (slot != type && CountsDown(*slots[slot - 1], now)) return true;
  }
  return false;
}

BattleChestDraw BattleChestDraw::Of(int32_t chestId) {
  BattleChestDraw draw;
  draw.accessories = NewList<Ref<M::RewardItem>>();
  auto chest = ConfigDataHelper::GetBattleChestItemById(chestId);
  if (!chest) return draw;
  if (chest->Rewards && chest->Rewards->Count() > 0) {
    // One of the configured lists, drawn by its place: the lists may be numbered from any key.
    const std::vector<int32_t> keys = chest->Rewards->Keys();
    draw.index = keys[RandomExtensions::Random(0, static_cast<int32_t>(keys.size()))];
    const auto& fixed = chest->Rewards->Get(draw.index);
    draw.fixed = NewList<Ref<M::RewardItem>>();
    if (fixed) draw.fixed->assign(fixed->begin(), fixed->end());
  }
  const auto& accessories = chest->AccessoryRewards;
  if (!accessories) return draw;
  auto append = [&draw](const List<Ref<M::RewardItem>>& drawn) {
    if (drawn) draw.accessories->insert(draw.accessories->end(), drawn->begin(), drawn->end());
  };
  if (accessories->Probabilities && !accessories->Probabilities->empty()) {
    append(ConfigDataHelper::RandomRewardType(accessories->RandomRewards,
                                              RandomExtensions::Random(accessories->Probabilities)));
  } else if (accessories->RandomRewards) {
    for (int32_t t = 0; t < static_cast<int32_t>(accessories->RandomRewards->size()); ++t) {
      append(ConfigDataHelper::RandomRewardType(accessories->RandomRewards, t));
    }
  }
  return draw;
}

List<Ref<M::RewardItem>> ConfigDataHelper::OpenBattleChestId(int32_t chestId) {
  BattleChestDraw draw = BattleChestDraw::Of(chestId);
  auto result = NewList<Ref<M::RewardItem>>();
  if (draw.fixed) result->assign(draw.fixed->begin(), draw.fixed->end());
  result->insert(result->end(), draw.accessories->begin(), draw.accessories->end());
  return result;
}

List<Ref<M::RewardItem>> ConfigDataHelper::RandomRewardType(const List<Ref<M::RandomReward>>& RandomRewards,
                                                            int32_t IndexRandomRewardType) {
  if (!RandomRewards || IndexRandomRewardType < 0 ||
      IndexRandomRewardType >= static_cast<int32_t>(RandomRewards->size())) {
    return nullptr;
  }
  const auto& table = (*RandomRewards)[IndexRandomRewardType];
  if (!table) return nullptr;
  if (table->Probabilities && !table->Probabilities->empty()) {
    int32_t i = RandomExtensions::Random(table->Probabilities);
    auto reward = RewardItem(RandomRewards, IndexRandomRewardType, i);
    if (!reward) return nullptr;
    return NewList<Ref<M::RewardItem>>({reward});
  }
  if (!table->RewardItems) return nullptr;
  auto result = NewList<Ref<M::RewardItem>>();
  for (int32_t i = 0; i < static_cast<int32_t>(table->RewardItems->size()); ++i) {
    if (auto reward = RewardItem(RandomRewards, IndexRandomRewardType, i)) result->push_back(reward);
  }
  return result;
}

Ref<M::RewardItem> ConfigDataHelper::RewardItem(const List<Ref<M::RandomReward>>& RandomRewards,
                                                int32_t IndexRandomRewardType, int32_t IndexRewardItem) {
  if (!RandomRewards || RandomRewards->empty()) return nullptr;
  const auto& table = At(RandomRewards, IndexRandomRewardType);
  if (!table) return nullptr;
  const auto& items = table->RewardItems;
  if (!items) throw NullReferenceError("The reward table has weights but no items.");
  if (IndexRewardItem < 0 || IndexRewardItem >= static_cast<int32_t>(items->size())) return nullptr;
  const auto& item = (*items)[IndexRewardItem];
  if (!item) return nullptr;
  int32_t amount = item->QuantityMin;
  if (item->QuantityMax != 0) {
    if (item->QuantityMax < item->QuantityMin) return nullptr;
    amount = RandomExtensions::Random(item->QuantityMin, item->QuantityMax);
  }
  if (amount == 0) return nullptr;
  auto reward = New<M::RewardItem>(item);
  reward->QuantityMin = amount;
  reward->QuantityMax = amount;
  reward->Quantity = amount;
  return reward;
}
