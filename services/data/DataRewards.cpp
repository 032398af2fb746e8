// Reward items mirrored into the caches, the booster, ticket and material merges, the ad rewards
// and the level-up requests.
#include <cstdlib>
#include <exception>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/VMF_Helper.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;

namespace {

// The key under which AddToWeaponAmmo and UpdateAmmo look up rockets in a weapon's AmmoAmount map;
// cast because that map is keyed by int32_t, not by the enum.
constexpr int32_t kRocketAmmo = static_cast<int32_t>(CE::AmmoType::Rocket);
// These two sizes fix the lists that AddWeapon gives a new weapon: 11 zeros for the parts, and 12
// entries each for the times, ad counts and rates.
constexpr int32_t kAccessorySlots = 11;
constexpr int32_t kUpgradeSlots = 12;

// Adds to the balance that a currency id names (1 gold, 2 cash); any other id changes nothing.
void AddToBalance(const Ref<CM::AccountInfo>& info, int32_t currencyId, int64_t quantity) {
  if (!info) return;
  if (currencyId == static_cast<int32_t>(CE::CurrencyId::Cash))
    info->Cash += quantity;
  else if (currencyId == static_cast<int32_t>(CE::CurrencyId::Gold))
    info->Gold += quantity;
}

// A weapon or turret paid out as cash: its configured conversion, scaled by |quantity|.
Ref<CM::RewardItem> PaidOut(Ref<CM::RewardItem> converted, int32_t quantity) {
  // A weapon or turret without a conversion gives null, which the callers test before they book
  // any cash.
  if (!converted) return nullptr;
  // The total is written to a new item, so the converted one keeps its own Quantity.
  auto item = New<CM::RewardItem>(converted);
  // Callers come here with a quantity below 1, hence the absolute value: QuantityMin 500 with
  // quantity -2 gives 1000, and quantity 0 gives 0.
  item->Quantity = item->QuantityMin * std::abs(quantity);
  return item;
}

// The backpack answer with its lists, created when a reward reaches it before any fetch (such an
// answer counts as local, so the next fetch online replaces it).
Ref<RS::GetBackpackItemsResponseData> PreparedBackpack() {
  // Answer, data and each list are tested one by one, because any of them can be missing while the
  // outer ones exist. After this call the ticket and material lists can be used without null
  // checks.
  if (!DM::GetBackpackItemsResponseData) {
    DM::GetBackpackItemsResponseData = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    DM::GetBackpackItemsResponseData->IsLocal = true;
  }
  // Bound by reference, so that a newly created object lands in the cached answer and not in a
  // local variable.
  auto& data = DM::GetBackpackItemsResponseData->Data;
  if (!data) data = New<RS::GetBackpackItemsResponseData>();
  if (!data->TicketInfos) data->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  if (!data->MaterialInfos) data->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  return data;
}

// Books ammunition into the account's pool under `id`.
void BookIntoPool(const Ref<CM::AccountInfo>& info, int32_t id, int32_t quantity) {
  if (!info) return;
  if (!info->AmmoAmount) info->AmmoAmount = NewMap<int32_t, int32_t>();
  // Find gives a pointer into the map, so the addition changes the stored value. With 30 held
  // under the id, booking 20 leaves 50; with no entry, one is added that starts at 20.
  if (int32_t* held = info->AmmoAmount->Find(id))
    *held += quantity;
  else
    info->AmmoAmount->Add(id, quantity);
}

// Adds rocket ammunition to the first owned weapon `id`; false when it is not owned or its map
// has no rocket entry.
bool AddToWeaponAmmo(const Ref<RS::GetAccountResponseData>& account, int32_t id, int32_t quantity) {
  if (!account->WeaponInfos) return false;
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos) {
    if (!w || w->WeaponID != id) continue;
    int32_t* rockets = w->AmmoAmount ? w->AmmoAmount->Find(kRocketAmmo) : nullptr;
    // The search ends at the first weapon with this id, even if a later copy has a rocket entry.
    // On false the callers book the amount into the account's pool instead, so it is not lost.
    if (!rockets) return false;
    *rockets += quantity;
    return true;
  }
  return false;
}

// Merges one ticket or material record into a list by Id. Operation 1 replaces the entry, any
// other value adds the amounts: with 5 held and 3 incoming, operation 1 leaves 3 and operation 2
// leaves 8. Without a match the record is appended whatever the operation. Both list and itemInfo
// must be non-null, and the callers hold the store lock.
template <class Info, class Lists>
void Merge(const Lists& list, Ref<Info> itemInfo, int32_t operation) {
  bool matched = false;
  for (Ref<Info>& entry : *list) {
    // There is no break after a match, so every entry with this Id is updated if the list holds
    // duplicates.
    if (!entry || entry->Id != itemInfo->Id) continue;
    matched = true;
    if (operation == 1)
      entry = itemInfo;
    else
      entry->Amount += itemInfo->Amount;
    // After a replacement, entry refers to itemInfo, so the flag is set on the caller's object as
    // well.
    entry->IsNew = true;
  }
  if (!matched) {
    itemInfo->IsNew = true;
    list->push_back(itemInfo);
  }
}

// Books a reward item into a ticket or material list. Unlike Merge it can only add, stops at the
// first match and builds its own entry, so the list never holds the reward item itself. A quantity
// below 1 is ignored, so a reward cannot lower a count.
template <class Info, class Lists>
void Grant(const Lists& list, const Ref<CM::RewardItem>& item) {
  if (item->Quantity < 1) return;
  for (const Ref<Info>& entry : *list) {
    if (entry && entry->Id == item->ItemId) {
      entry->IsNew = true;
      entry->Amount += item->Quantity;
      return;
    }
  }
  auto entry = New<Info>();
  entry->Id = item->ItemId;
  entry->Amount = item->Quantity;
  entry->IsNew = true;
  list->push_back(entry);
}

// Records which kinds of item a reward holds, so that the saves and the accessory event can follow
// once, after the whole reward is booked.
struct Touched {
  bool ticket = false, material = false, energy = false, accessory = false;
};

// Looks at the type alone: a ticket item with quantity 0 sets the flag although Grant then ignores
// it. The list must be non-null, which both entry points check first; null items inside it are
// skipped.
Touched Scan(const List<Ref<CM::RewardItem>>& reward) {
  Touched t;
  for (const Ref<CM::RewardItem>& item : *reward) {
    if (!item) continue;
    t.ticket |= item->RewardType == CE::RewardType::Ticket;
    t.material |= item->RewardType == CE::RewardType::Material;
    t.energy |= item->RewardType == CE::RewardType::Energy;
    t.accessory |= item->RewardType == CE::RewardType::Accessory;
  }
  return t;
}

// Tickets and materials live in the same backpack answer, so one save covers both. Both entry
// points call this after their lock scope has ended.
void SaveAfterReward(const Touched& t) {
  if (t.ticket || t.material) DM::UpdateLocalBackpackData();
  if (t.energy) DM::UpdateLocalEnergyData();
}

}  // namespace

// ---- entry points

void C_DataManager::AddItemProcess(List<Ref<CM::RewardItem>> Reward, bool isLocal) {
  if (!Reward || Reward->empty()) return;
  // A reward that takes money is no grant: nothing of the answer is granted.
  if (std::string why = ImpossibleRewards(Reward); !why.empty()) {
    Debug::LogError("C_DataManager: " + why + "; nothing of it is granted");
    return;
  }
  Touched touched = Scan(Reward);
  {
    // Held for the whole loop, so that other holders of the store lock see the reward either not
    // booked or fully booked. The lock has to be re-entrant, because a booster item takes it again
    // in StaticUpdateBoosterInfo on the same thread.
    std::lock_guard lock(StoreLock());
    for (const Ref<CM::RewardItem>& item : *Reward) {
      if (!item) continue;
      switch (item->RewardType) {
        case CE::RewardType::Weapon:
          AddWeapon(item);
          break;
        case CE::RewardType::Booster:
          UpdateBooster(item);
          break;
        case CE::RewardType::Currency:
        // Scale items take the currency path: their ItemId picks the balance, and an id that is
        // neither gold nor cash changes none.
        case CE::RewardType::Scale:
          UpdateCurrency(item);
          break;
        case CE::RewardType::Ammo:
          UpdateAmmo(item);
          break;
        case CE::RewardType::Level:
          UpdateLevel(item);
          break;
        case CE::RewardType::Energy:
          UpdateEnergy(item);
          break;
        case CE::RewardType::Ticket:
          UpdateTicket(item);
          break;
        case CE::RewardType::Turret:
          AddTurret(item);
          break;
        case CE::RewardType::Avatar:
          UpdateAvatar(item);
          break;
        case CE::RewardType::Material:
          UpdateMaterial(item);
          break;
        case CE::RewardType::Accessory:
          // An exception from one accessory ends here, so the remaining items of the reward are
          // still booked.
          try {
            StaticUpdateAccessory(item);
          } catch (const std::exception&) {
          }
          break;
        default:
          break;
      }
    }
  }
  // A local call changes the caches but skips the saves and the accessory event. Events published
  // by the per-type steps, such as OnCurrencyChanged, have already gone out by now.
  if (isLocal) return;
  SaveAfterReward(touched);
  // Published once with the full list, not once per accessory, and only after the lock is
  // released. Without an account, subscribers receive null.
  if (touched.accessory && SocketO) {
    try {
      Ref<RS::GetAccountResponseData> account = GetAccountData();
      SocketO->OnAccessoryChanged.Publish(account ? account->AccessoryInfos : nullptr);
    } catch (const std::exception&) {
    }
  }
  UpdateLocalUserData();
}

// Books a reward like AddItemProcess, but through steps that publish no socket events. Level and
// avatar items have no case here and fall to the default, and an exception from an accessory is
// not caught but reaches the caller.
void C_DataManager::StaticAddItemProcess(List<Ref<CM::RewardItem>> Reward, bool isLocal) {
  if (!Reward || Reward->empty()) return;
  // A reward that takes money is no grant: nothing of the answer is granted.
  if (std::string why = ImpossibleRewards(Reward); !why.empty()) {
    Debug::LogError("C_DataManager: " + why + "; nothing of it is granted");
    return;
  }
  Touched touched = Scan(Reward);
  {
    std::lock_guard lock(StoreLock());
    for (const Ref<CM::RewardItem>& item : *Reward) {
      if (!item) continue;
      switch (item->RewardType) {
        case CE::RewardType::Weapon:
          StaticAddWeapon(item);
          break;
        case CE::RewardType::Booster:
          // Operation 2 makes StaticUpdateBoosterInfo add the quantity to a booster already held;
          // 1 would overwrite it.
          StaticUpdateBoosterInfo(New<CM::BoosterInfo>(static_cast<CE::BoosterType>(item->ItemId), item->Quantity,
                                                       CE::BoosterState::Equipped),
                                  2);
          break;
        case CE::RewardType::Currency:
        case CE::RewardType::Scale:
          StaticUpdateCurrency(item);
          break;
        case CE::RewardType::Ammo:
          StaticUpdateAmmo(item);
          break;
        case CE::RewardType::Energy:
          StaticUpdateEnergy(item);
          break;
        case CE::RewardType::Ticket:
          StaticUpdateTicket(item);
          break;
        case CE::RewardType::Turret:
          AddTurret(item);
          break;
        case CE::RewardType::Material:
          StaticUpdateMaterial(item);
          break;
        case CE::RewardType::Accessory:
          StaticUpdateAccessory(item);
          break;
        default:
          break;
      }
    }
  }
  if (isLocal) return;
  SaveAfterReward(touched);
  UpdateLocalUserData();
}

// ---- per-type steps

void C_DataManager::AddWeapon(const Ref<CM::RewardItem>& item) {
  // A quantity below 1 marks a weapon to be paid out as cash. The payout goes through
  // UpdateCurrency, so it also publishes the new balances.
  if (item->Quantity < 1) {
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(item->ItemId);
    if (!weapon) return;
    if (Ref<CM::RewardItem> cash = PaidOut(ConfigDataHelper::ConvertRewardItem(weapon), item->Quantity))
      UpdateCurrency(cash);
    return;
  }
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  for (int32_t n = 0; n < item->Quantity; ++n) {
    // 1000 minutes is 16 hours 40 minutes, so all twelve times of a new weapon start well in the
    // past.
    DateTime t = DateTime::UtcNow().AddMinutes(-1000);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(item->ItemId);
    // The map and the lists are created inside the loop, so that two copies of a weapon share none
    // of them and ammunition added to one does not show up on the other.
    auto ammo = NewMap<int32_t, int32_t>();
    // Only ammo types with a BuyInfo get an entry. A weapon left without a rocket entry makes
    // AddToWeaponAmmo return false, and its rocket rewards then go to the pool.
    if (weapon && weapon->AmmoInfos)
      for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
        if (a && a->BuyInfo) ammo->Set(static_cast<int32_t>(a->AmmoType), a->BuyInfo->DefaultAmmo);
    auto parts = NewList<int32_t>();
    parts->assign(kAccessorySlots, 0);
    auto times = NewList<DateTime>();
    times->assign(kUpgradeSlots, t);
    auto ads = NewList<int32_t>();
    ads->assign(kUpgradeSlots, 0);
    auto rates = NewList<float>();
    rates->assign(kUpgradeSlots, 0.0f);
    auto info = New<CM::WeaponInfo>(item->ItemId, CE::WeaponState::None, parts, times, ammo, 0, ads, rates, 0);
    if (account && account->WeaponInfos) account->WeaponInfos->push_back(info);
  }
}

// Does the work of AddWeapon without an event. The new weapons start with empty lists and an empty
// ammo map, so rocket rewards for them go to the account's pool until the map gains a rocket
// entry.
void C_DataManager::StaticAddWeapon(const Ref<CM::RewardItem>& item) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return;
  if (item->Quantity < 1) {
    Ref<CM::RewardItem> cash =
        PaidOut(ConfigDataHelper::ConvertRewardItem(ConfigDataHelper::GetWeaponById(item->ItemId)), item->Quantity);
    if (cash) AddToBalance(account->AccountInfo, cash->ItemId, cash->Quantity);
    return;
  }
  if (!account->WeaponInfos) return;
  for (int32_t n = 0; n < item->Quantity; ++n)
    account->WeaponInfos->push_back(New<CM::WeaponInfo>(item->ItemId, CE::WeaponState::None, NewList<int32_t>(),
                                                        NewList<DateTime>(), NewMap<int32_t, int32_t>(), 0,
                                                        NewList<int32_t>(), NewList<float>(), 0));
}

// Serves both entry points, so it publishes nothing, not even when a quantity below 1 turns the
// turret into cash.
void C_DataManager::AddTurret(const Ref<CM::RewardItem>& item) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return;
  if (item->Quantity < 1) {
    Ref<CM::RewardItem> cash =
        PaidOut(ConfigDataHelper::ConvertRewardItem(ConfigDataHelper::GetTurretById(item->ItemId)), item->Quantity);
    if (cash) AddToBalance(account->AccountInfo, cash->ItemId, cash->Quantity);
    return;
  }
  if (!account->TurretInfos) return;
  for (int32_t n = 0; n < item->Quantity; ++n)
    account->TurretInfos->push_back(New<CM::TurretInfo>(item->ItemId, 0, CE::TurretState::None, DateTime::Now()));
}

void C_DataManager::UpdateCurrency(const Ref<CM::RewardItem>& item) {
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  AddToBalance(info, item->ItemId, item->Quantity);
  // Published after the change and with both balances, whichever of them moved.
  if (SocketO) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
}

void C_DataManager::StaticUpdateCurrency(const Ref<CM::RewardItem>& item) {
  AddToBalance(CachedInfo(), item->ItemId, item->Quantity);
}

// Merges through the static step, then publishes the whole booster list. The account is read again
// because that step returns silently when there is none.
void C_DataManager::UpdateBooster(const Ref<CM::RewardItem>& item) {
  StaticUpdateBoosterInfo(
      New<CM::BoosterInfo>(static_cast<CE::BoosterType>(item->ItemId), item->Quantity, CE::BoosterState::Equipped), 2);
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (account && SocketO) SocketO->OnBoosterChanged.Publish(account->BoosterInfos);
}

// Tries the weapon first and the pool second. The ItemId is used as it stands: the ids -4 and -3,
// which UpdateAmmo turns into a launcher, get no such treatment here.
void C_DataManager::StaticUpdateAmmo(const Ref<CM::RewardItem>& item) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return;
  if (AddToWeaponAmmo(account, item->ItemId, item->Quantity)) return;
  BookIntoPool(account->AccountInfo, item->ItemId, item->Quantity);
}

// Resolves two special ids before booking. For -4 the equipped rocket launcher is preferred, and a
// random configured one is taken if none is equipped; for -3 the pick is random from the start.
// The result is then booked like any other id: onto the owned weapon if it has a rocket entry,
// otherwise into the pool.
void C_DataManager::UpdateAmmo(const Ref<CM::RewardItem>& item) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->AccountInfo) return;
  int32_t id = item->ItemId;
  if (id == -4 || id == -3) {
    List<int32_t> launchers = ConfigDataHelper::GetRocketLaunchers();
    if (id == -4 && launchers) {
      Ref<CM::WeaponInfo> equipped;
      if (account->WeaponInfos)
        for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
          if (w && w->WeaponState == CE::WeaponState::Equipped &&
              std::find(launchers->begin(), launchers->end(), w->WeaponID) != launchers->end()) {
            equipped = w;
            break;
          }
      if (equipped) {
        // The equipped weapon's own entry is raised directly, so the rockets do not land on
        // another copy with the same id. For example, 2 rockets and a reward of 5 give 7, and
        // nothing goes to the pool.
        int32_t* rockets = equipped->AmmoAmount ? equipped->AmmoAmount->Find(kRocketAmmo) : nullptr;
        if (rockets) {
          *rockets += item->Quantity;
          return;
        }
        // Without a rocket entry on the equipped launcher, its WeaponID goes through the common
        // path below, which ends in the pool unless the first owned weapon with that id has such
        // an entry.
        id = equipped->WeaponID;
      } else if (!launchers->empty()) {
        // The pick comes from the configured launchers, not the owned ones. If the player does not
        // own it, the amount waits in the pool under that launcher's id.
        id = VMF_Helper::PickRandom(launchers);
      }
    } else if (id == -3) {
      // Without any launcher configured there is nothing to pick: the amount stays on the pool
      // entry of the reward's own id.
      if (launchers && !launchers->empty()) id = VMF_Helper::PickRandom(launchers);
    }
  }
  if (AddToWeaponAmmo(account, id, item->Quantity)) return;
  BookIntoPool(account->AccountInfo, id, item->Quantity);
}

// Recomputes Exp from the level-up records for a target level carried in Quantity. The cached
// Level is only read here, not changed.
void C_DataManager::UpdateLevel(const Ref<CM::RewardItem>& item) {
  try {
    Ref<CM::AccountInfo> info = CachedInfo();
    if (!info) return;
    int32_t target = item->Quantity;
    auto add = [&](int32_t level) {
      // A level for which the configuration returns no record adds nothing.
      if (Ref<CM::LevelUpReward> record = ConfigDataHelper::GetLevelUpRewardByLevel(level)) info->Exp += record->Exp;
    };
    if (info->Level < target) {
      // Exp restarts from zero and becomes the sum of the levels still to climb: at level 3 with
      // target 5, the records of levels 4 and 5.
      info->Exp = 0;
      for (int32_t n = info->Level + 1; n <= target; ++n) add(n);
    } else {
      // When the level already reaches the target, the ten records that end at the target are
      // added on top of the current Exp: for target 12, levels 3 to 12.
      for (int32_t n = target - 9; n <= target; ++n) add(n);
    }
    if (SocketO) SocketO->OnExpChanged.Publish(info->Exp);
  } catch (const std::exception&) {
  }
}

void C_DataManager::StaticUpdateEnergy(const Ref<CM::RewardItem>& item) {
  if (!GetEnergyResponseData || !GetEnergyResponseData->Data) return;
  GetEnergyResponseData->Data->Amount += item->Quantity;
  // The player data carries its own copy of the energy, so it is set to the new total to keep both
  // in step.
  if (Config::PlayerData) Config::PlayerData->Energy = GetEnergyResponseData->Data->Amount;
}

void C_DataManager::UpdateEnergy(const Ref<CM::RewardItem>& item) {
  try {
    // Repeats the test in StaticUpdateEnergy, because that one returns without a signal and the
    // event below reads Data.
    if (!GetEnergyResponseData || !GetEnergyResponseData->Data) return;
    StaticUpdateEnergy(item);
    if (SocketO) SocketO->OnEnergyChanged.Publish(GetEnergyResponseData->Data);
  } catch (const std::exception&) {
  }
}

void C_DataManager::StaticUpdateTicket(const Ref<CM::RewardItem>& item) {
  Grant<CM::TicketInfo>(PreparedBackpack()->TicketInfos, item);
}

void C_DataManager::UpdateTicket(const Ref<CM::RewardItem>& item) {
  try {
    StaticUpdateTicket(item);
    // Needs no null checks: PreparedBackpack has created the answer, its data and the list during
    // the step before. The event goes out even if Grant ignored the item.
    if (SocketO) SocketO->OnTicketChanged.Publish(GetBackpackItemsResponseData->Data->TicketInfos);
  } catch (const std::exception&) {
  }
}

void C_DataManager::StaticUpdateMaterial(const Ref<CM::RewardItem>& item) {
  Grant<CM::MaterialInfo>(PreparedBackpack()->MaterialInfos, item);
}

void C_DataManager::UpdateMaterial(const Ref<CM::RewardItem>& item) {
  try {
    StaticUpdateMaterial(item);
    if (SocketO) SocketO->OnMaterialChanged.Publish(GetBackpackItemsResponseData->Data->MaterialInfos);
  } catch (const std::exception&) {
  }
}

void C_DataManager::UpdateAvatar(const Ref<CM::RewardItem>& item) {
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  if (!info->AvatarAndBorder) info->AvatarAndBorder = NewList<int32_t>();
  // The list works as a set, so receiving the same avatar again leaves it unchanged. Quantity
  // plays no part.
  if (std::find(info->AvatarAndBorder->begin(), info->AvatarAndBorder->end(), item->ItemId) ==
      info->AvatarAndBorder->end())
    info->AvatarAndBorder->push_back(item->ItemId);
}

// Adds one accessory per reward item, whatever the quantity: 3 still gives a single entry, since
// the item carries only one ObjectId. Zero or less gives none, though the list may have been
// created by then.
void C_DataManager::StaticUpdateAccessory(const Ref<CM::RewardItem>& item) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return;
  if (!account->AccessoryInfos) account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  if (item->Quantity <= 0) return;
  // The values are copied into a new map, so that later changes to the accessory do not reach back
  // into the reward item.
  auto base = NewMap<int32_t, float>();
  if (item->Base)
    for (const auto& [key, value] : *item->Base) base->Set(key, value);
  auto accessory = New<CM::AccessoryInfo>(item->ObjectId, item->ItemId, 0, item->Level, base, item->Quality, 0);
  accessory->IsNew = true;
  account->AccessoryInfos->push_back(accessory);
}

// ---- merges

void C_DataManager::StaticUpdateBoosterInfo(Ref<CM::BoosterInfo> itemInfo, int32_t operation) {
  if (!itemInfo) return;
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return;
  if (!account->BoosterInfos) account->BoosterInfos = NewList<Ref<CM::BoosterInfo>>();
  bool matched = false;
  for (Ref<CM::BoosterInfo>& entry : *account->BoosterInfos) {
    // Boosters are matched by BoosterType, not by Id, and no IsNew flag is set, so this follows
    // the rules of Merge without using it. All matching entries are updated.
    if (!entry || entry->BoosterType != itemInfo->BoosterType) continue;
    matched = true;
    if (operation == 1)
      entry = itemInfo;
    else
      entry->Amount += itemInfo->Amount;
  }
  if (!matched) account->BoosterInfos->push_back(itemInfo);
}

void C_DataManager::StaticUpdateTicketInfo(Ref<CM::TicketInfo> itemInfo, int32_t operation) {
  if (!itemInfo) return;
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData) {
    GetBackpackItemsResponseData = New<HttpResponse<Ref<RS::GetBackpackItemsResponseData>>>();
    GetBackpackItemsResponseData->IsLocal = true;
  }
  auto& data = GetBackpackItemsResponseData->Data;
  if (!data) data = New<RS::GetBackpackItemsResponseData>();
  if (!data->TicketInfos) data->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  Merge(data->TicketInfos, itemInfo, operation);
}

void C_DataManager::UpdateTicketInfo(Ref<CM::TicketInfo> itemInfo, int32_t operation) {
  // Taken again inside the static step; holding it here as well keeps other holders of the lock
  // from changing the list between the merge and the event.
  std::lock_guard lock(StoreLock());
  StaticUpdateTicketInfo(itemInfo, operation);
  if (SocketO && GetBackpackItemsResponseData && GetBackpackItemsResponseData->Data)
    SocketO->OnTicketChanged.Publish(GetBackpackItemsResponseData->Data->TicketInfos);
}

void C_DataManager::StaticUpdateMaterialInfo(Ref<CM::MaterialInfo> itemInfo, int32_t operation) {
  if (!itemInfo) return;
  std::lock_guard lock(StoreLock());
  // A material that arrives before any backpack answer is dropped, whereas StaticUpdateTicketInfo
  // creates the missing answer.
  if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data) return;
  auto& data = GetBackpackItemsResponseData->Data;
  if (!data->MaterialInfos) data->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  Merge(data->MaterialInfos, itemInfo, operation);
}

void C_DataManager::UpdateMaterialInfo(Ref<CM::MaterialInfo> materialInfo, int32_t operation) {
  std::lock_guard lock(StoreLock());
  StaticUpdateMaterialInfo(materialInfo, operation);
  // The static step can return without a backpack, so the chain is tested again before the list is
  // published.
  if (SocketO && GetBackpackItemsResponseData && GetBackpackItemsResponseData->Data)
    SocketO->OnMaterialChanged.Publish(GetBackpackItemsResponseData->Data->MaterialInfos);
}

void C_DataManager::UpdateMaterialInfos(List<Ref<CM::MaterialInfo>> materialInfos) {
  if (!materialInfos) return;
  std::lock_guard lock(StoreLock());
  // Operation 1 makes each entry replace the held one, so the amounts are taken as new totals.
  // Null entries are skipped by the static step, and one event covers the whole batch.
  for (const Ref<CM::MaterialInfo>& entry : *materialInfos) StaticUpdateMaterialInfo(entry, 1);
  if (SocketO && GetBackpackItemsResponseData && GetBackpackItemsResponseData->Data)
    SocketO->OnMaterialChanged.Publish(GetBackpackItemsResponseData->Data->MaterialInfos);
}

// ---- ad rewards and level-up

RecordAnswer<RS::AdXRewardResponseData> C_DataManager::AdXReward(Ref<RQ::AdXRewardRequestData> arg) {
  // The follow-up step ignores the answer's content and starts a second request, AdRewardFree,
  // which takes the store lock itself.
  return Request(
      {ApplyLock::Own}, AdXRewardResponseData, [&] { return SocketI ? SocketI->AdXReward.Call(arg) : nullptr; },
      [&](const auto&) { AdRewardFree(); });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::AdRewardFree() {
  {
    std::lock_guard lock(StoreLock());  // the count is lowered under this lock
    // With no free ad left the method returns null without calling the server.
    if (Config::FreeAdRemain < 1) return nullptr;
  }
  // The claim names no ad unit: an empty id, not a missing one. The server's lowered count goes
  // to the device's account file too, so that the device does not hand the reward out again.
  return Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Account}, AdRewardFreeResponseData,
      [&] { return SocketI ? SocketI->AdRewardFree.Call(Str("")) : nullptr; }, [&](const auto&) { UpdateAdFree(); });
}

CodeAnswer C_DataManager::AdRewardNewMap(Str AdUnitID) {
  return Request(
      {.lock = ApplyLock::Store, .replay = false},
      [&] { return AdRewardNewMapResponseData = SocketI ? SocketI->AdRewardNewMap.Call(AdUnitID) : nullptr; },
      [](const auto&) {
        // Lowers the cached count relative to its present value, so running this step twice for
        // one answer would take off two.
        if (Ref<CM::AccountInfo> info = CachedInfo()) info->NewMapAdRemain -= 1;
      });
}

RecordAnswer<RS::AdRewardFreeCrateResponseData> C_DataManager::AdRewardFreeCrate(Str AdUnitID) {
  return Request(
      {ApplyLock::Own},
      [&] { return AdRewardFreeCrateResponseData = SocketI ? SocketI->AdRewardFreeCrate.Call(AdUnitID) : nullptr; },
      [&](const auto& answer) {
        // An answer without any reward item does not touch the last-time record. The step reads
        // answer->Data directly, so it relies on Request passing a non-null answer.
        if (answer->Data && answer->Data->QuantityReward && !answer->Data->QuantityReward->empty())
          UpdateLastTimeGetAdFreeCrate();
      });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::AdRewardFreeGold(Str AdUnitID) {
  return Request(
      {ApplyLock::Own},
      [&] { return AdRewardFreeGoldResponseData = SocketI ? SocketI->AdRewardFreeGold.Call(AdUnitID) : nullptr; },
      [&](const auto& answer) {
        if (answer->Data && answer->Data->QuantityReward && !answer->Data->QuantityReward->empty())
          UpdateLastTimeGetAdFreeGold();
        // Runs for empty rewards too, unlike the last-time update above.
        UpdateAdFree();
      });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::AdRewardEndGame(Str AdUnitID) {
  // Runs before the claim is sent. The answer is then stored and returned as it came, even if it
  // failed, and no reward is booked here.
  C_LocalDatabaseManager::SendLocalData2();
  AdRewardEndGameResponseData = SocketI ? SocketI->AdRewardEndGame.Call(AdUnitID) : nullptr;
  return AdRewardEndGameResponseData;
}

RecordAnswer<RS::IntResponseData> C_DataManager::CheckLevelUp() {
  CheckLevelUpResponseData = SocketI ? SocketI->CheckLevelUp.Call() : nullptr;
  // The field keeps the answer even when it failed, while the caller gets null in that case.
  return IsOk(CheckLevelUpResponseData) ? CheckLevelUpResponseData : nullptr;
}

void C_DataManager::UpdateRewardLevelUp(const RecordAnswer<RS::LevelUpRewardResponseData>& answer,
                                        C_DataManager* self) {
  if (!answer->Data || !answer->Data->QuantityReward || answer->Data->QuantityReward->empty()) return;
  Ref<CM::AccountInfo> info = CachedInfo();
  // Taken before UpdateExpAndLevel receives the new level: a cached level 7 and NewLevel 9 count
  // as 2 levels for the quest. Without account info the count starts from 0.
  int32_t levels = answer->Data->NewLevel - (info ? info->Level : 0);
  self->UpdateQuest_ReachLevel(ReachPointType::Level, levels);
  self->UpdateExpAndLevel(answer->Data->NewExp, answer->Data->NewLevel);
}

RecordAnswer<RS::LevelUpRewardResponseData> C_DataManager::LevelUpReward() {
  return Request(
      {ApplyLock::Store, DataSaves::Account},
      [&] { return LevelUpRewardResponseData = SocketI ? SocketI->LevelUpReward.Call() : nullptr; },
      [&](const auto& answer) {
        // The helper ignores an answer without rewards, but the tutorial check below still runs
        // and moves the step only from 1 to 2.
        UpdateRewardLevelUp(answer, this);
        Ref<ExtendedPlayerData> player = Config::PlayerData;
        if (!ConfigDataHelper::NotUseTutorial() && player && player->TutStep == 1) player->TutStep = 2;
      });
}
