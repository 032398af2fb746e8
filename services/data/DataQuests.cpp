// Main-quest progress on the device, the in-place currency operations and the quest requests.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "config/gen/arsenal.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;

namespace {

// UpdateMainQuest gets item kinds as plain integers, so the currency id is converted once for the
// comparisons.
constexpr int32_t kMoney = static_cast<int32_t>(CE::CurrencyId::Money);

bool HasQuests(const RecordAnswer<RS::GetQuestsResponseData>& cache) {
  return cache && cache->Data && cache->Data->Quests && !cache->Data->Quests->empty();
}

// True when `itemID` is one of the item ids a quest accepts (Parameters[1] onward).
bool Accepts(const List<int32_t>& parameters, int32_t itemID) {
  // Starts at begin() + 1, so the list must be non-null and hold at least one entry. Callers check
  // for two or more first.
  return std::find(parameters->begin() + 1, parameters->end(), itemID) != parameters->end();
}

// Judges by the first reward alone. A true result also guarantees that front() is non-null, which
// UpdateMainQuest relies on when it reads QuantityMin.
bool ScaleReward(const Ref<CM::QuestAttribute>& attribute) {
  return attribute->Rewards && !attribute->Rewards->empty() && attribute->Rewards->front() &&
         attribute->Rewards->front()->RewardType == CE::RewardType::Scale;
}

// All three ids must agree, and a null on either side is no match. A template because the change,
// claim and unlock requests are different types.
template <class Request>
bool Matches(const Ref<CM::QuestPlayer>& q, const Ref<Request>& r) {
  return q && r && q->ID == r->ID && q->QuestInfoID == r->InfoID && q->QuestAttributeID == r->AttributeID;
}

}  // namespace

// ---- progress

void C_DataManager::UpdateMainQuest(int32_t qIType, CE::QuestType questType, int32_t value, int32_t qIType2,
                                    int32_t qIType3, int32_t itemID, int32_t collectPoint) {
  // The quest type must match, and the info's kind must equal one of the three qIType arguments;
  // callers pass -1 for those they don't use. An itemID of -1 skips the item lists. A collectPoint
  // of -1 counts items, while any other value is a level the progress is brought to.
  std::lock_guard lock(StoreLock());
  if (!HasQuests(GetMainQuestsResponseData)) return;
  bool purchase = questType == CE::QuestType::SpentMoney && qIType == kMoney;
  bool changed = false;
  // One running amount for the whole walk: an entry decided by its item list sets it for the
  // entries after it, as the quest screens have always counted.
  int32_t amount = value;
  for (const Ref<CM::QuestPlayer>& q : *GetMainQuestsResponseData->Data->Quests) {
    if (!q) continue;
    Ref<CM::Quest> quest = ConfigDataHelper::GetMainQuestById(q->ID);
    if (!quest || quest->Type != questType) continue;
    Ref<CM::QuestInfo> info = ConfigDataHelper::GetQuestInfoById(q->QuestInfoID);
    if (!info || (info->Type != qIType3 && info->Type != qIType && info->Type != qIType2)) continue;
    Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
    if (!attribute) continue;
    const List<int32_t>& parameters = attribute->Parameters;
    size_t count = parameters ? parameters->size() : 0;
    if (itemID != -1) {
      if (collectPoint == -1) {
        // Parameters[0] is the target and the accepted ids follow it, so an item list needs at
        // least two entries. An accepted item counts as 1, whatever value was passed.
        if ((info->Type == qIType2 || info->Type == qIType3) && count >= 2)
          amount = Accepts(parameters, itemID) ? 1 : -1;
      } else if (info->Type == qIType3 && count >= 2) {
        // Stores the difference, so that the addition below lands on collectPoint: progress 40 and
        // point 65 give 25, and 40 + 25 = 65.
        amount = Accepts(parameters, itemID) ? collectPoint - q->Progress : -1;
      }
    }
    // -1 is the marker for "does not count", so it also skips an entry when the caller's own value
    // is -1.
    if (amount == -1) continue;
    bool scale = ScaleReward(attribute);
    // For a scale reward paid with money, progress counts purchases, not the sum spent.
    q->Progress += (scale && purchase) ? 1 : amount;
    changed = true;
    if (count >= 1 && q->Progress >= parameters->front()) {
      q->Done = true;
      // Once done, Progress changes meaning and holds the reward: a QuantityMin of 20 and an
      // amount of 500 give 20 * 500 / 100 = 100.
      if (scale && purchase) q->Progress = attribute->Rewards->front()->QuantityMin * amount / 100;
    }
  }
  // When no entry moved, listeners are not told and the in-game list is not rebuilt.
  if (!changed) return;
  if (SocketO) SocketO->OnMainQuestChange.Publish(GetMainQuestsResponseData);
  UpdateMainQuestInGame();
}

void C_DataManager::UpdateQuest_SpentCurrency(CE::CurrencyId itemType, int32_t value) {
  UpdateMainQuest(static_cast<int32_t>(itemType), CE::QuestType::SpentMoney, value, -1, -1, -1, -1);
}

// value is added to the progress, as a spend is, because no collectPoint is passed.
void C_DataManager::UpdateQuest_ReachLevel(ReachPointType itemType, int32_t value) {
  UpdateMainQuest(static_cast<int32_t>(itemType), CE::QuestType::ReachPoint, value, -1, -1, -1, -1);
}

void C_DataManager::UpdateQuest_ConnectSocial(CE::ConnectSocialType itemType) {
  UpdateMainQuest(static_cast<int32_t>(itemType), CE::QuestType::ConnectSocial, 1, -1, -1, -1, -1);
}

void C_DataManager::UpdateQuest_CollectItem(CollectItemType collectItemType, int32_t itemID, int32_t amount) {
  auto k = [](auto v) { return static_cast<int32_t>(v); };
  switch (collectItemType) {
    case CollectItemType::Weapon:
      // Brings the maximum-damage quests for this weapon to its base damage. The amount starts at
      // -1, so entries without an item list are passed over unless an earlier one has set the
      // running amount.
      UpdateMainQuest(k(UpgradeType::Weapon), CE::QuestType::Upgrade, -1, k(UpgradeType::All),
                      k(UpgradeType::WeaponXMaxDamage), itemID, GetWeaponDamage(itemID));
      UpdateMainQuest(k(CollectItemType::Weapon), CE::QuestType::CollectItem, amount, k(CollectItemType::WeaponX),
                      k(CollectItemType::WeaponXorY), itemID, -1);
      // Comes after the counting, since it removes quests from the list that the two calls above
      // walk.
      ValidateQuestRewardWeapon(itemID);
      break;
    case CollectItemType::Armor:
      UpdateMainQuest(k(CollectItemType::Armor), CE::QuestType::CollectItem, amount, k(CollectItemType::ArmorX), -1,
                      itemID, -1);
      break;
    case CollectItemType::Turret:
      UpdateMainQuest(k(CollectItemType::Turret), CE::QuestType::CollectItem, amount, k(CollectItemType::TurretX), -1,
                      itemID, -1);
      break;
    case CollectItemType::TicketAmount:
      UpdateMainQuest(k(CollectItemType::TicketAmount), CE::QuestType::CollectItem, amount, -1, -1, itemID, -1);
      break;
    default:
      break;
  }
}

void C_DataManager::UpdateQuest_UpgradeItem(UpgradeType upgradeType, int32_t itemID, int32_t point, int32_t value) {
  auto k = [](auto v) { return static_cast<int32_t>(v); };
  switch (upgradeType) {
    case UpgradeType::Weapon:
      // point becomes collectPoint: a maximum-damage quest is brought to that figure, while Weapon
      // and All entries add the running amount, which starts at value.
      UpdateMainQuest(k(UpgradeType::Weapon), CE::QuestType::Upgrade, value, k(UpgradeType::All),
                      k(UpgradeType::WeaponXMaxDamage), itemID, point);
      break;
    case UpgradeType::Armor:
      // No item id is passed, so Armor and All entries both add value without looking at an item
      // list. Turrets work the same way.
      UpdateMainQuest(k(UpgradeType::Armor), CE::QuestType::Upgrade, value, k(UpgradeType::All), -1, -1, -1);
      break;
    case UpgradeType::Turret:
      UpdateMainQuest(k(UpgradeType::Turret), CE::QuestType::Upgrade, value, k(UpgradeType::All), -1, -1, -1);
      break;
    default:
      break;
  }
}

void C_DataManager::UpdateQuest_UpgradeWeapon(int32_t WeaponID, Ref<CM::WeaponInfo> currentItemData) {
  if (!currentItemData) return;
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(WeaponID);
  if (!weapon) return;
  WeaponPartBonus bonus = GetCurrentAttribute(weapon, currentItemData);
  float base = weapon->GunAttribute ? weapon->GunAttribute->PVEDamage : 0.0f;
  // Rounded up: a base of 40 and a part bonus of 12.3 give 53. GetWeaponDamage, used when a weapon
  // is collected, cuts the fraction off instead.
  UpdateQuest_UpgradeItem(UpgradeType::Weapon, WeaponID, static_cast<int32_t>(std::ceil(base + bonus.damage)), 1);
}

C_DataManager::WeaponPartBonus C_DataManager::GetCurrentAttribute(const Ref<CM::Weapon>& weapon,
                                                                  const Ref<CM::WeaponInfo>& currentItemData) {
  WeaponPartBonus out;
  if (!weapon || !currentItemData || !currentItemData->AccessoryLevel) return out;
  const List<int32_t>& levels = currentItemData->AccessoryLevel;
  // Slot i holds the level of the part whose AccessoryType is i + 1. At most eight slots are read,
  // and a shorter list ends the loop earlier.
  for (size_t i = 0; i < 8 && i < levels->size(); ++i) {
    int32_t level = (*levels)[i];
    // Level 0 adds nothing for the slot.
    if (level == 0 || !weapon->AccessoryInfos) continue;
    for (const Ref<CM::Accessory>& part : *weapon->AccessoryInfos) {
      if (!part || static_cast<int32_t>(part->AccessoryType) != static_cast<int32_t>(i) + 1) continue;
      if (!part->AccessoryUpgradeInfos || part->AccessoryUpgradeInfos->empty()) break;
      int32_t count = static_cast<int32_t>(part->AccessoryUpgradeInfos->size());
      // Level 1 is entry 0. A level beyond the table uses the last entry: level 7 with 5 entries
      // gives index 4. A negative level gives a negative index and is dropped below.
      int32_t index = std::min(level - 1, count - 1);
      if (index < 0) break;
      const Ref<CM::AccessoryUpgradeInfo>& entry = (*part->AccessoryUpgradeInfos)[index];
      if (!entry) break;
      // Adds the index, not the level, so a part at level 1 adds 0.
      out.currentUpgrade += index;
      if (const Ref<CM::GunAttribute>& g = entry->GunAttribute) {
        // Each slot adds the figures of its one entry; those of lower levels are not summed in.
        out.damage += g->PVEDamage;
        out.stability += g->Stability;
        out.accuracy += g->Accuracy;
        out.zoomX += static_cast<float>(g->ZoomX);
        out.cipSize += static_cast<float>(g->MagazineSize);
        out.reloadTime += g->ReloadTime;
        out.thermalTime += g->ThermalTime;
        out.maxVelocity += g->MaxVelocity;
        out.gravity += g->Gravity;
        out.throwAngleOffset += g->ThrowAngleOffset;
      }
      // The first part of the matching type decides the slot, and later ones of the same type are
      // ignored.
      break;
    }
  }
  return out;
}

int32_t C_DataManager::GetWeaponDamage(int32_t weaponId) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
  // An unknown weapon, or one without gun attributes, counts as 0 damage.
  return weapon && weapon->GunAttribute ? static_cast<int32_t>(weapon->GunAttribute->PVEDamage) : 0;
}

// Removes the quests that would reward a weapon the player has just received. Quests that the
// configuration does not know are left in place.
void C_DataManager::ValidateQuestRewardWeapon(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  if (!GetMainQuestsResponseData || !GetMainQuestsResponseData->Data || !GetMainQuestsResponseData->Data->Quests)
    return;
  List<Ref<CM::QuestPlayer>>& quests = GetMainQuestsResponseData->Data->Quests;
  for (const Ref<CM::QuestPlayer>& q : *quests) {
    if (!q || !ConfigDataHelper::GetMainQuestById(q->ID) || !ConfigDataHelper::GetQuestInfoById(q->QuestInfoID))
      continue;
    Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
    if (!attribute || !attribute->Rewards) continue;
    // Marks the entry and leaves the erasing until the walk is over, because erasing here would
    // invalidate the loop's iterators.
    for (const Ref<CM::RewardItem>& r : *attribute->Rewards)
      if (r && r->RewardType == CE::RewardType::Weapon && r->ItemId == weaponId) q->ID = -1;
  }
  std::erase_if(*quests, [](const Ref<CM::QuestPlayer>& q) { return q && q->ID == -1; });
}

void C_DataManager::UpdateMainQuestInGame() {
  std::lock_guard lock(StoreLock());
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !GetMainQuestsResponseData || !GetMainQuestsResponseData->Data ||
      !GetMainQuestsResponseData->Data->Quests)
    return;
  // Collects open quests with a Difficulty above 0, leaving out the CollectItem and Upgrade types.
  // The new list shares its entries with the cache, so later progress shows in both, but a quest
  // completed or removed afterwards stays here until the next rebuild.
  auto list = NewList<Ref<CM::QuestPlayer>>();
  for (const Ref<CM::QuestPlayer>& q : *GetMainQuestsResponseData->Data->Quests) {
    if (!q || q->Done) continue;
    Ref<CM::Quest> quest = ConfigDataHelper::GetMainQuestById(q->ID);
    if (!quest || quest->Type == CE::QuestType::CollectItem || quest->Type == CE::QuestType::Upgrade) continue;
    if (!ConfigDataHelper::GetQuestInfoById(q->QuestInfoID)) continue;
    Ref<CM::QuestAttribute> attribute = ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
    if (!attribute || attribute->Difficulty <= 0) continue;
    list->push_back(q);
  }
  // Done entries were filtered out above, so the order comes down to the attribute id, and entries
  // with equal ids keep their cached order.
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return SortMainQuest(a, b) < 0; });
  player->MainQuestInGame = list;
}

int32_t C_DataManager::SortMainQuest(const Ref<CM::QuestPlayer>& a, const Ref<CM::QuestPlayer>& b) {
  // A completed entry before an open one; then by attribute id.
  if (a->Done != b->Done) return a->Done ? -1 : 1;
  // Gives -1, 0 or 1 through comparisons, which cannot overflow as a subtraction could.
  return (a->QuestAttributeID > b->QuestAttributeID) - (a->QuestAttributeID < b->QuestAttributeID);
}

bool C_DataManager::GetRewardScale(const Ref<CM::RewardItem>& rewardItem) {
  return rewardItem && rewardItem->RewardType == CE::RewardType::Scale;
}

bool C_DataManager::GetQuestPurchase(CE::QuestType questType, int32_t qIType) {
  return questType == CE::QuestType::SpentMoney && qIType == kMoney;
}

// ---- currency

void C_DataManager::UpdateCurrency(bool byWithCash, int32_t amount) {
  if (amount == 0) return;
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  // amount is a spend: cash 300 with 80 leaves 220. Without a cached account the quests are still
  // counted, but no balance is published.
  if (info) (byWithCash ? info->Cash : info->Gold) -= amount;
  UpdateQuest_SpentCurrency(byWithCash ? CE::CurrencyId::Cash : CE::CurrencyId::Gold, std::abs(amount));
  if (info && SocketO) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
}

// Sets the balance to amount instead of subtracting it, and counts nothing towards quests.
void C_DataManager::UpdateCurrency2(bool byWithCash, int64_t amount) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  (byWithCash ? info->Cash : info->Gold) = amount;
  if (SocketO) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
}

// Changes the balance silently: no quest progress and no currency event, unlike UpdateCurrency.
void C_DataManager::StaticUpdateCurrency(bool byWithCash, int32_t amount) {
  if (amount == 0) return;
  std::lock_guard lock(StoreLock());
  if (Ref<CM::AccountInfo> info = CachedInfo()) (byWithCash ? info->Cash : info->Gold) -= amount;
}

// ---- requests

bool C_DataManager::CheckTimeCall(float& time, float minTime) {
  float now = RequestResponeHandler::CurrentTime.load();
  float previous = time;
  time = now;
  return now - previous < minTime;
}

RecordAnswer<RS::GetQuestsResponseData> C_DataManager::GetMainQuest() {
  if (!ConfigDataHelper::UseQuest()) return nullptr;
  C_LocalDatabaseManager::SendLocalData2();
  // Tested before the cache, so a second call within a second gets null even when quests are
  // cached. Callers must not read null as "no quests".
  if (CheckTimeCall(TimeGetMainQuest, 1.0f)) return nullptr;
  // Sent as the level when no account is cached.
  int32_t level = 1;
  {
    std::lock_guard lock(StoreLock());
    if (GetMainQuestsResponseData) return GetMainQuestsResponseData;
    if (Ref<CM::AccountInfo> info = CachedInfo()) level = info->Level;
  }
  // Runs without the store lock, which is taken again to store the answer and rebuild the in-game
  // list in one step.
  auto answer = SocketI ? SocketI->GetMainQuest.Call(level) : nullptr;
  std::lock_guard lock(StoreLock());
  GetMainQuestsResponseData = answer;
  UpdateMainQuestInGame();
  return GetMainQuestsResponseData;
}

RecordAnswer<RS::GetQuestsResponseData> C_DataManager::GetDailyQuest() {
  try {
    // Held across the request, so concurrent callers wait and can then use the stored answer.
    std::lock_guard guard(lock_DailyQuest);
    if (!ConfigDataHelper::UseDailyQuest()) return nullptr;
    C_LocalDatabaseManager::SendLocalData2();
    {
      std::lock_guard lock(StoreLock());
      // An answer marked IsLocal is reused only while there is no internet; once there is a
      // connection, the next call asks again.
      if (GetDailyQuestsResponseData && (!GetDailyQuestsResponseData->IsLocal || ConfigDataHelper::NoInternet()))
        return GetDailyQuestsResponseData;
    }
    auto answer = SocketI ? SocketI->GetDailyQuest.Call() : nullptr;
    std::lock_guard lock(StoreLock());
    GetDailyQuestsResponseData = answer;
    return answer;
  } catch (const std::exception&) {
    return nullptr;
  }
}

RecordAnswer<RS::ChangeDailyQuestResponseData> C_DataManager::ChangeDailyQuest(
    Ref<RQ::ChangeDailyQuestRequestData> arg1) {
  return Request(
      {ApplyLock::Store}, [&] { return SocketI ? SocketI->ChangeDailyQuest.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        // Counts the change even when no cached quest matches. It takes the store lock again under
        // ApplyLock::Store, which a recursive lock allows.
        UpdateNumberOfTimesChangedQuest();
        if (HasQuests(GetDailyQuestsResponseData) && answer->Data)
          for (Ref<CM::QuestPlayer>& q : *GetDailyQuestsResponseData->Data->Quests)
            if (Matches(q, arg1))
              q = New<CM::QuestPlayer>(answer->Data->ID, answer->Data->InfoID, answer->Data->AttributeID, 0, false,
                                       false, false);
      });
}

RecordAnswer<RS::ClaimQuestResponseData> C_DataManager::ClaimMainQuest(Ref<RQ::ClaimQuestRequestData> arg1) {
  return Request(
      {ApplyLock::Store}, [&] { return SocketI ? SocketI->ClaimMainQuest.Call(arg1) : nullptr; },
      [&](const auto&) {
        if (!HasQuests(GetMainQuestsResponseData)) return;
        // A claimed main quest leaves the list, whereas ClaimDailyQuest keeps its entry and marks
        // it as claimed.
        std::erase_if(*GetMainQuestsResponseData->Data->Quests, [&](const auto& q) { return Matches(q, arg1); });
        if (SocketO) SocketO->OnMainQuestChange.Publish(GetMainQuestsResponseData);
      });
}

RecordAnswer<RS::ClaimQuestResponseData> C_DataManager::ClaimDailyQuest(Ref<RQ::ClaimQuestRequestData> arg1) {
  return Request(
      {ApplyLock::Store}, [&] { return SocketI ? SocketI->ClaimDailyQuest.Call(arg1) : nullptr; },
      [&](const auto&) {
        if (!HasQuests(GetDailyQuestsResponseData)) return;
        for (const Ref<CM::QuestPlayer>& q : *GetDailyQuestsResponseData->Data->Quests)
          if (Matches(q, arg1)) q->AlreadyClaimRewards = true;
        if (SocketO) SocketO->OnDailyQuestChange.Publish(GetDailyQuestsResponseData);
      });
}

RecordAnswer<RS::ClaimQuestResponseData> C_DataManager::ClaimBigQuest(Ref<RQ::ClaimQuestRequestData> arg1) {
  // ApplyLock::Own because UpdateGetBigQuest takes the store lock itself.
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->ClaimBigQuest.Call(arg1) : nullptr; },
      [&](const auto&) { UpdateGetBigQuest(); });
}

CodeAnswer C_DataManager::UnlockDailyQuest(Ref<RQ::UnlockDailyQuestRequestData> arg1) {
  return Request(
      {ApplyLock::Own}, [&] { return SocketI ? SocketI->UnlockDailyQuest.Call(arg1) : nullptr; },
      [&](const auto&) {
        {
          std::lock_guard lock(StoreLock());
          if (HasQuests(GetDailyQuestsResponseData)) {
            for (const Ref<CM::QuestPlayer>& q : *GetDailyQuestsResponseData->Data->Quests)
              if (Matches(q, arg1)) q->Locked = false;
            if (SocketO) SocketO->OnDailyQuestChange.Publish(GetDailyQuestsResponseData);
          }
        }
        // Placed after the inner block so that it starts once that block has released the store
        // lock.
        AdRewardFree();
      });
}
