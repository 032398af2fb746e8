// Reward grants: the quantity roll and one rule per reward type over the cached account, backpack
// and energy record.
//
// A list is applied in two passes so that it is all or nothing: the first pass rolls the
// quantities and makes every lookup that can fail (configuration, the backpack file); the second
// only changes records and cannot fail. A failure therefore reaches the caller with nothing
// applied, instead of leaving the first rewards of a list granted and unsaved.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/VMF_Helper.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using CE::RewardType;

namespace {

// What the second pass needs of the configuration for one reward.
struct Resolved {
  // The caller's own object and not a copy, so it carries the Quantity rolled just before.
  Ref<CM::RewardItem> item;
  // Weapon or turret already owned (Quantity below 1): the currency reward it converts to.
  Ref<CM::RewardItem> converted;
  // A new weapon: its ammunition kinds with their starting rounds, and whether the account-level
  // stock moves into it.
  std::vector<std::pair<int32_t, int32_t>> ammo;
  // Set only together with the ammo list above, and false for a weapon that is converted to
  // currency.
  bool takesStock = false;
  bool knownAvatar = false;
};

// A null list counts as one that holds nothing, so callers need no check of their own.
bool Contains(const List<int32_t>& list, int32_t value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Gathers what Apply will need for one reward. A new reward type whose lookup can fail needs its
// lookup here, because by the time Apply runs, earlier rewards of the list may already be in the
// records.
Resolved Resolve(const Ref<CM::RewardItem>& item) {
  Resolved r;
  r.item = item;
  switch (item->RewardType) {
    case RewardType::Weapon: {
      Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(item->ItemId);
      if (item->Quantity < 1) {
        r.converted = ConfigDataHelper::ConvertRewardItem(weapon);
      } else if (weapon && weapon->AmmoInfos && !weapon->AmmoInfos->empty() &&
                 !Contains(ConfigDataHelper::GetPrimaries(), item->ItemId)) {
        // Reached only for a weapon that has ammunition and is not among the primaries. Any other
        // new weapon is granted with an empty ammunition map and leaves the account-level stock
        // alone.
        r.takesStock = true;
        for (const Ref<CM::Ammo>& ammo : *weapon->AmmoInfos) {
          if (!ammo) continue;
          // A kind without BuyInfo is still listed, with 0 rounds. The weapon then has an entry
          // for it, which StaticUpdateAmmo needs to find before it can add rockets to the weapon.
          r.ammo.emplace_back(static_cast<int32_t>(ammo->AmmoType), ammo->BuyInfo ? ammo->BuyInfo->DefaultAmmo : 0);
        }
      }
      break;
    }
    case RewardType::Turret:
      if (item->Quantity < 1)
        r.converted = ConfigDataHelper::ConvertRewardItem(ConfigDataHelper::GetTurretById(item->ItemId));
      break;
    case RewardType::Avatar:
      // Only the existence of the avatar matters later, so the lookup is kept as a flag.
      r.knownAvatar = static_cast<bool>(ConfigDataHelper::GetAvatarItemById(item->ItemId));
      break;
    case RewardType::Ticket:
    case RewardType::Material:
      // The result is dropped on purpose: the call stands here so that a failure to get the
      // backpack stops the list before anything is applied. The ticket and material rules later
      // read the cached pointer.
      DB::NeedBackpack();
      break;
    default:
      break;
  }
  return r;
}

// Gives null when either the account or its inner record is missing; the callers then credit
// nothing.
Ref<CM::AccountInfo> Info() {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  return account ? account->AccountInfo : nullptr;
}

// Item 2 is cash and item 1 is gold. Any other id changes nothing and raises no error, which also
// holds for Scale rewards, since they arrive here too.
void AddCurrency(int32_t itemId, int64_t amount) {
  Ref<CM::AccountInfo> info = Info();
  if (!info) return;
  if (itemId == 2) info->Cash += amount;
  if (itemId == 1) info->Gold += amount;
}

// An owned item paid out as its price, once per unit of the (negative) quantity.
void PayConverted(const Resolved& r) {
  if (!r.converted) return;
  // A Quantity of -2 with a converted QuantityMin of 500 pays 1000, and a Quantity of 0 pays
  // nothing. Both factors are widened first, so neither the absolute value nor the product can
  // overflow 32 bits.
  AddCurrency(r.converted->ItemId, int64_t{r.converted->QuantityMin} * std::abs(int64_t{r.item->Quantity}));
}

// Handles both outcomes of a weapon reward: an owned one is paid out through PayConverted, a new
// one becomes a record in WeaponInfos.
void StaticAddWeapon(const Resolved& r) {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  if (!account || !account->AccountInfo) return;
  const CM::RewardItem& item = *r.item;
  if (item.Quantity < 1) {
    PayConverted(r);
    return;
  }
  if (!account->WeaponInfos) account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  const Ref<CM::AccountInfo>& info = account->AccountInfo;
  // Every unit gets its own record with its own lists, so a later upgrade of one cannot show up in
  // another.
  for (int32_t n = 0; n < item.QuantityMin; ++n) {
    DateTime now = DateTime::UtcNow();
    auto weapon = New<CM::WeaponInfo>();
    weapon->WeaponID = item.ItemId;
    weapon->WeaponState = CE::WeaponState::None;
    weapon->AccessoryLevel = New<ListVec<int32_t>>(11, 0);
    ListVec<DateTime> times(11, now);
    // Adds a twelfth entry, already 1000 minutes in the past, to the eleven set to now.
    // UpgradeTime is then as long as Ads and UpgradeRate, while AccessoryLevel has eleven entries.
    times.push_back(now.AddMinutes(-1000));
    weapon->UpgradeTime = New<ListVec<DateTime>>(std::move(times));
    weapon->Ads = New<ListVec<int32_t>>(12, 0);
    weapon->UpgradeRate = New<ListVec<float>>(12, 0.0f);
    weapon->AmmoAmount = NewMap<int32_t, int32_t>();
    if (r.takesStock) {
      int32_t stock = 0;
      // The stock is removed as it is taken, so it is handed out once. With 5 rockets in stock and
      // two units granted, the first weapon starts with its default plus 5 and the second with the
      // default alone.
      if (info->AmmoAmount && info->AmmoAmount->TryGetValue(item.ItemId, stock)) info->AmmoAmount->Remove(item.ItemId);
      for (const auto& [kind, rounds] : r.ammo) {
        // Only the rocket kind receives the stock; the other kinds start with their configured
        // rounds.
        int32_t amount = rounds + (kind == static_cast<int32_t>(CE::AmmoType::Rocket) ? stock : 0);
        weapon->AmmoAmount->TryAdd(kind, amount);
      }
    }
    account->WeaponInfos->push_back(weapon);
  }
}

// Splits owned from new in the same way as StaticAddWeapon, but a turret has no ammunition or
// stock to move.
void StaticAddTuret(const Resolved& r) {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  if (!account || !account->AccountInfo) return;
  const CM::RewardItem& item = *r.item;
  if (item.Quantity < 1) {
    PayConverted(r);
    return;
  }
  if (!account->TurretInfos) account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
  for (int32_t n = 0; n < item.QuantityMin; ++n)
    account->TurretInfos->push_back(New<CM::TurretInfo>(item.ItemId, 0, CE::TurretState::None, DateTime::Now()));
}

void StaticUpdateCurrency(const CM::RewardItem& item) { AddCurrency(item.ItemId, item.QuantityMin); }

void StaticUpdateExp(const CM::RewardItem& item) {
  if (Ref<CM::AccountInfo> info = Info()) info->Exp += item.QuantityMin;
}

// No cap is applied here, so a reward can lift Amount above the refill limit. Without a cached
// record nothing is added, and ApplyRewards then leaves the energy file out of its result.
void StaticUpdateEnergy(const CM::RewardItem& item) {
  if (Ref<RS::GetEnergyResponseData> energy = DB::GetEnergyResponseData) energy->Amount += item.QuantityMin;
}

// ItemId names the weapon here, not the kind of ammunition. The rounds go to the rocket entry of
// the first owned weapon with that id, or to the account-level stock.
void StaticUpdateAmmo(const CM::RewardItem& item) {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  if (!account || !account->AccountInfo) return;
  constexpr int32_t rocket = static_cast<int32_t>(CE::AmmoType::Rocket);
  if (account->WeaponInfos) {
    for (const Ref<CM::WeaponInfo>& weapon : *account->WeaponInfos) {
      if (!weapon || weapon->WeaponID != item.ItemId) continue;
      if (weapon->AmmoAmount) {
        if (int32_t* rounds = weapon->AmmoAmount->Find(rocket)) {
          *rounds += item.QuantityMin;
          return;
        }
      }
      // Only the first matching weapon is tried. If it has no rocket entry, the rounds go to the
      // stock below and not to another weapon of the same id.
      break;
    }
  }
  // Kept at account level until the weapon is granted (StaticAddWeapon moves it in).
  Ref<CM::AccountInfo> info = account->AccountInfo;
  // The stock is keyed by weapon id, and StaticAddWeapon looks it up by the same id. A change of
  // key in one place must be made in the other.
  if (!info->AmmoAmount) info->AmmoAmount = NewMap<int32_t, int32_t>();
  if (int32_t* stock = info->AmmoAmount->Find(item.ItemId))
    *stock += item.QuantityMin;
  else
    info->AmmoAmount->Set(item.ItemId, item.Quantity);
}

// Keeps one entry per ticket id: a ticket already held grows and is marked new again, and only an
// unknown id adds an entry.
void StaticUpdateTicket(const CM::RewardItem& item) {
  Ref<RS::GetBackpackItemsResponseData> backpack = DB::GetBackpackItemsResponseData;
  if (!backpack || item.Quantity < 1) return;
  if (!backpack->TicketInfos) backpack->TicketInfos = NewList<Ref<CM::TicketInfo>>();
  for (const Ref<CM::TicketInfo>& ticket : *backpack->TicketInfos) {
    if (ticket && ticket->Id == item.ItemId) {
      ticket->IsNew = true;
      ticket->Amount += item.QuantityMin;
      return;
    }
  }
  backpack->TicketInfos->push_back(New<CM::TicketInfo>(item.ItemId, item.Quantity, CE::TicketState::None, true));
}

// Follows the ticket rule. HandleMaterialChange works on the same list but does not mark an
// existing entry as new.
void StaticUpdateMaterial(const CM::RewardItem& item) {
  Ref<RS::GetBackpackItemsResponseData> backpack = DB::GetBackpackItemsResponseData;
  if (!backpack || item.Quantity < 1) return;
  if (!backpack->MaterialInfos) backpack->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  for (const Ref<CM::MaterialInfo>& material : *backpack->MaterialInfos) {
    if (material && material->Id == item.ItemId) {
      material->IsNew = true;
      material->Amount += item.QuantityMin;
      return;
    }
  }
  backpack->MaterialInfos->push_back(New<CM::MaterialInfo>(item.ItemId, item.Quantity, true));
}

// An avatar is either owned or not, so a repeated grant changes nothing, and an id unknown to the
// configuration is ignored.
void StaticUpdateAvatar(const Resolved& r) {
  Ref<CM::AccountInfo> info = Info();
  if (!info || !r.knownAvatar) return;
  if (!info->AvatarAndBorder) info->AvatarAndBorder = NewList<int32_t>();
  if (!Contains(info->AvatarAndBorder, r.item->ItemId)) info->AvatarAndBorder->push_back(r.item->ItemId);
}

// Accessories do not stack by id as tickets do: each unit becomes its own entry with its own level
// and base values.
void StaticUpdateAccessory(const CM::RewardItem& item) {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  if (!account || !account->AccountInfo) return;
  if (!account->AccessoryInfos) account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  if (item.Quantity < 1) return;
  for (int32_t n = 0; n < item.QuantityMin; ++n) {
    Map<int32_t, float> base;
    // The base values are copied for each unit, so that the entries share no map with the reward
    // or with one another.
    if (item.Base) base = New<OrderedMap<int32_t, float>>(*item.Base);
    account->AccessoryInfos->push_back(
        New<CM::AccessoryInfo>(item.ObjectId, item.ItemId, 0, item.Level, base, item.Quality, 0));
  }
}

// Rewards take effect in list order. Ammunition listed before its new weapon goes to the stock and
// is then moved in by StaticAddWeapon; listed after it, it goes straight to the weapon's rocket
// entry if there is one.
void Apply(const Resolved& r) {
  const CM::RewardItem& item = *r.item;
  switch (item.RewardType) {
    case RewardType::Weapon:
      StaticAddWeapon(r);
      break;
    case RewardType::Currency:
    case RewardType::Scale:
      StaticUpdateCurrency(item);
      break;
    case RewardType::Exp:
      StaticUpdateExp(item);
      break;
    case RewardType::Ammo:
      StaticUpdateAmmo(item);
      break;
    case RewardType::Energy:
      StaticUpdateEnergy(item);
      break;
    case RewardType::Ticket:
      StaticUpdateTicket(item);
      break;
    case RewardType::Turret:
      StaticAddTuret(r);
      break;
    case RewardType::Avatar:
      StaticUpdateAvatar(r);
      break;
    case RewardType::Material:
      StaticUpdateMaterial(item);
      break;
    case RewardType::Accessory:
      StaticUpdateAccessory(item);
      break;
    default:
      // Equipment, boosters, levels, store products, rank points, ad removal and chests are
      // granted by the server only.
      break;
  }
}

}  // namespace

// Writes into the items it is given, so a caller that must keep its source list unchanged should
// pass the result of CopyRewards.
void C_LocalDatabaseManager::SetRewardQuantity(const List<Ref<CM::RewardItem>>& rewards, int32_t amount) {
  if (!rewards) return;
  for (const Ref<CM::RewardItem>& item : *rewards) {
    if (!item) continue;
    // A QuantityMax of 0 marks a fixed reward: with a QuantityMin of 3, an amount of 0 gives 3 and
    // an amount of 10 gives 10. A QuantityMax that is not 0 but lies below QuantityMin leaves
    // Quantity as it was.
    if (item->QuantityMax == 0)
      item->Quantity = amount != 0 ? amount : item->QuantityMin;
    else if (item->QuantityMax >= item->QuantityMin)
      item->Quantity = VMF_Helper::Random(item->QuantityMin, item->QuantityMax);
  }
}

// Returns the set of files that need saving and saves nothing itself; a caller that drops the
// result leaves the changes in memory only. An empty or null list gives 0.
uint16_t C_LocalDatabaseManager::ApplyRewards(const List<Ref<CM::RewardItem>>& rewards) {
  std::lock_guard lock(StoreLock());
  if (!rewards || rewards->empty()) return 0;
  // Must run before Resolve, which reads Quantity to tell an owned item from a new one. A fixed
  // weapon reward with a QuantityMin of -1 gets a Quantity of -1 here and is then converted to
  // currency.
  SetRewardQuantity(rewards, 0);
  std::vector<Resolved> plan;
  plan.reserve(rewards->size());
  bool ticket = false, material = false, energy = false;
  for (const Ref<CM::RewardItem>& item : *rewards) {
    if (!item) continue;
    plan.push_back(Resolve(item));
    ticket |= item->RewardType == RewardType::Ticket;
    material |= item->RewardType == RewardType::Material;
    energy |= item->RewardType == RewardType::Energy;
  }
  // Starts only when the whole list has been resolved. Merging the two loops would lose the
  // all-or-nothing rule.
  for (const Resolved& r : plan) Apply(r);
  // The account is reported for any list that is not empty, even one that holds only tickets.
  uint16_t files = OfflineFiles::Account;
  if (ticket || material) files |= OfflineFiles::Backpack;
  // Uses the same condition as StaticUpdateEnergy, so the energy file is reported only if there
  // was a record to change.
  if (energy && GetEnergyResponseData) files |= OfflineFiles::Energy;
  return files;
}

void C_LocalDatabaseManager::StaticAddItemProcess(const List<Ref<CM::RewardItem>>& rewards) {
  // Held over both the change and the save, so no other holder of the lock can alter the records
  // in between. ApplyRewards takes the same lock again, so it must be one that a thread can take
  // twice.
  std::lock_guard lock(StoreLock());
  if (uint16_t files = ApplyRewards(rewards)) OfflineFiles::Save(files);
}

// The amount is added with its sign, so a negative one spends material. Nothing is saved here: the
// caller has to save the backpack file.
void C_LocalDatabaseManager::HandleMaterialChange(int32_t ticketId, int32_t amount) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetBackpackItemsResponseData> backpack = NeedBackpack();
  if (!backpack->MaterialInfos) backpack->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
  for (const Ref<CM::MaterialInfo>& material : *backpack->MaterialInfos) {
    if (material && material->Id == ticketId) {
      material->Amount += amount;
      return;
    }
  }
  backpack->MaterialInfos->push_back(New<CM::MaterialInfo>(ticketId, amount, false));
}

// Never returns null: a null list gives an empty one. Null items are left out, so positions in the
// copy can differ from those in the source.
List<Ref<CM::RewardItem>> C_LocalDatabaseManager::CopyRewards(const List<Ref<CM::RewardItem>>& rewards) {
  auto copy = NewList<Ref<CM::RewardItem>>();
  if (rewards)
    for (const Ref<CM::RewardItem>& item : *rewards)
      if (item) copy->push_back(New<CM::RewardItem>(item));
  return copy;
}

// ---- free ad rewards

DB::RecordAnswer<RS::ClaimRewardsResponseData> C_LocalDatabaseManager::AdRewardFree(
    Ref<RQ::AdRewardFreeCrateRequestData> reqData) {
  return RunOffline<Ref<RS::ClaimRewardsResponseData>>("AdRewardFree", [&](auto& call) {
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    if (!account || !account->AccountInfo) return;
    // The count is the account's: kept in its file, so that a restart offline does not give the
    // spent rewards back, and told to the server by the queued claim.
    if (account->AccountInfo->FreeAdRemain < 1) return call.Refuse(ReturnCode::CannotGetReward);
    // The check above keeps the count from going below zero: a count of 1 drops to 0 here, and the
    // next call is refused before anything is queued.
    account->AccountInfo->FreeAdRemain -= 1;
    // A missing request is replaced by one built from an empty string, so the queued claim has an
    // object in either case.
    call.Queue(AnyObject(reqData ? reqData : New<RQ::AdRewardFreeCrateRequestData>(Str(""))),
               api_detail::kStaticAdRewardFree);
    call.Changed(OfflineFiles::Account);
    // The answer carries an empty reward list, and ApplyRewards is not called: the count is the
    // only part of the account this call changes.
    call.Succeed(New<RS::ClaimRewardsResponseData>(NewList<Ref<CM::RewardItem>>(), false));
  });
}
