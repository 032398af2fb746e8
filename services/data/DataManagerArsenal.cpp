// The weapons and accessories of the data manager.
#include <algorithm>
#include <optional>
#include <string>

#include "config/gen/api.h"
#include "config/gen/arsenal.h"
#include "config/gen/server.h"
#include "config/helper/AmmoPrice.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// The slot count an owned weapon's part levels are padded to before a slot past them is priced.
constexpr int32_t kPartSlots = 11;
// Slots of this type and above are ammunition kinds, below it weapon parts.
constexpr int32_t kFirstAmmoSlot = 9;

// The cached account, or null (hold the store lock).
Ref<CM::WeaponInfo> OwnedWeapon(int32_t weaponId) {
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->WeaponInfos) return nullptr;
  // The entry returned is the cached one itself, not a copy, so what a caller changes through it
  // changes the account. UpdateCurrencyUpgradeWeapon relies on this when it pads the weapon's
  // level list, and the store lock must therefore be held for as long as the result is used.
  for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
    if (w && w->WeaponID == weaponId) return w;
  return nullptr;
}

// A null id matches nothing, not even another null one, so a request without an id can never hit a
// cached record that also lacks one.
bool SameObject(const Str& id, const Str& other) { return !id.IsNull() && !other.IsNull() && id == other; }

}  // namespace

// ---- weapons

void C_DataManager::UpdateWeaponInfo(List<Ref<CM::WeaponInfo>> weaponInfos) {
  // Declared outside the locked block so that the merged list can be published once the store lock
  // is released.
  List<Ref<CM::WeaponInfo>> merged;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    // The merge works on a new list and leaves the old one as it was, so code still walking the
    // previous list does not see it grow. Only the list is copied; the weapon records in it are
    // shared with the old one.
    merged = account->WeaponInfos ? New<ListVec<Ref<CM::WeaponInfo>>>(*account->WeaponInfos)
                                  : NewList<Ref<CM::WeaponInfo>>();
    if (weaponInfos) {
      for (const Ref<CM::WeaponInfo>& incoming : *weaponInfos) {
        if (!incoming) continue;
        // Merges by WeaponID: cached weapons 1 and 2 with incoming 2 and 3 give 1, the new 2, and
        // 3. Weapons the answer does not mention stay, so an answer may carry just the changed
        // ones. Null entries on either side are passed over.
        auto at = std::find_if(merged->begin(), merged->end(),
                               [&](const Ref<CM::WeaponInfo>& w) { return w && w->WeaponID == incoming->WeaponID; });
        if (at != merged->end())
          *at = incoming;
        else
          merged->push_back(incoming);
      }
    }
    account->WeaponInfos = merged;
  }
  if (SocketO) SocketO->OnWeaponChanged.Publish(merged);
}

namespace {

// Puts item in place of every cached entry with its id; the list as it stands after, or nothing
// when there is no account.
template <class T, class Id>
std::optional<List<Ref<T>>> ReplaceCachedById(List<Ref<T>> RS::GetAccountResponseData::*list, const Ref<T>& item,
                                              Id T::*id) {
  // The lock covers only the search and the replacement. The list is handed back so that the
  // caller can publish it after the lock is gone.
  std::lock_guard lock(C_DataManager::StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account) return std::nullopt;
  // The member pointers pick the list and the id field, so weapons and turrets share this code.
  // The list may be null while the account exists; the result then holds a null list, which
  // differs from the empty result for no account, and callers still publish it.
  List<Ref<T>> cached = (*account).*list;
  if (cached)
    for (Ref<T>& entry : *cached)
      if (entry && (*entry).*id == (*item).*id) entry = item;
  return cached;
}

}  // namespace

// Replaces a weapon that is already cached and never adds one: with an unknown WeaponID the list
// stays as it is, though it is still published. The overload that takes a list is the one that
// appends new weapons.
void C_DataManager::UpdateWeaponInfo(Ref<CM::WeaponInfo> weaponInfo) {
  if (!weaponInfo) return;
  auto cached = ReplaceCachedById(&RS::GetAccountResponseData::WeaponInfos, weaponInfo, &CM::WeaponInfo::WeaponID);
  if (cached && SocketO) SocketO->OnWeaponChanged.Publish(*cached);
}

// Writes the scope level straight into the cached record, as there is no weapon record to merge.
// Subscribers get the account's own list, also when the weapon was not found in it.
void C_DataManager::UpdateEquipScope(int32_t weaponId, int32_t scopeLevel) {
  List<Ref<CM::WeaponInfo>> cached;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    cached = account->WeaponInfos;
    if (cached)
      for (const Ref<CM::WeaponInfo>& w : *cached)
        if (w && w->WeaponID == weaponId) w->ScopeLevel = scopeLevel;
  }
  if (SocketO) SocketO->OnWeaponChanged.Publish(cached);
}

// Takes the balances left after the purchase, not a price. A weapon that the configuration does
// not know changes no balance.
void C_DataManager::UpdateCurrencyBuyWeapon(int32_t weaponID, bool byWithCash, int64_t currentCash,
                                            int64_t currentGold) {
  if (!ConfigDataHelper::GetWeaponById(weaponID)) return;
  int64_t spent;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account || !account->AccountInfo) return;
    // The amount spent is the cached balance less the one the answer reports: with 5000 cash
    // cached and 3800 reported, 1200 goes to UpdateCurrency. The cached balance must still be the
    // one from before the purchase here, or the difference comes out wrong.
    spent = byWithCash ? account->AccountInfo->Cash - currentCash : account->AccountInfo->Gold - currentGold;
  }
  UpdateCurrency(New<CM::Currency>(byWithCash ? CE::CurrencyId::Cash : CE::CurrencyId::Gold, spent));
}

// Works out the price of an upgrade from the configuration and the level still held in the cache,
// then passes it to UpdateCurrency. It must run before the answer's weapon replaces the cached
// one, since the new level would give another price. The request must not be null; UpgradeWeapon
// checks that first.
void C_DataManager::UpdateCurrencyUpgradeWeapon(const Ref<RQ::UpgradeWeaponRequestData>& reqData) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
  if (!weapon) return;
  int32_t price = 0;
  {
    std::lock_guard lock(StoreLock());
    Ref<CM::WeaponInfo> owned = OwnedWeapon(reqData->WeaponID);
    if (!owned) return;
    int32_t parts = weapon->AccessoryInfos ? static_cast<int32_t>(weapon->AccessoryInfos->size()) : 0;
    int32_t ammo = weapon->AmmoInfos ? static_cast<int32_t>(weapon->AmmoInfos->size()) : 0;
    // AccessoryType counts from 1 and the level list from 0, so type 3 reads index 2. Type 0 gives
    // -1, which the range test below catches.
    int32_t slot = reqData->AccessoryType - 1;
    if (!owned->AccessoryLevel) owned->AccessoryLevel = NewList<int32_t>();
    if (!owned->UpgradeTime) owned->UpgradeTime = NewList<DateTime>();
    int32_t level = 0;
    // A slot the list does not reach is priced from level 0, and the list is filled up with zeros.
    // With 8 levels stored and type 10, slot 9 lies past the end, so three zeros are added to make
    // 11. A list that already has 11 or more entries is not touched.
    if (slot < 0 || slot >= static_cast<int32_t>(owned->AccessoryLevel->size())) {
      while (static_cast<int32_t>(owned->AccessoryLevel->size()) < kPartSlots) {
        owned->AccessoryLevel->push_back(0);
        // One time is added for each level added, so both lists grow by the same number of
        // entries.
        owned->UpgradeTime->push_back(DateTime::UtcNow());
      }
    } else {
      level = (*owned->AccessoryLevel)[slot];
    }
    int32_t count = 0;
    // The type decides which configured list holds the item's upgrade steps. Only their number is
    // taken, and it stays 0 when no entry of that type is configured.
    if (reqData->AccessoryType < kFirstAmmoSlot) {
      if (weapon->AccessoryInfos)
        for (const Ref<CM::Accessory>& a : *weapon->AccessoryInfos)
          if (a && static_cast<int32_t>(a->AccessoryType) == reqData->AccessoryType) {
            count = a->AccessoryUpgradeInfos ? static_cast<int32_t>(a->AccessoryUpgradeInfos->size()) : 0;
            break;
          }
    } else if (weapon->AmmoInfos) {
      for (const Ref<CM::Ammo>& a : *weapon->AmmoInfos)
        if (a && static_cast<int32_t>(a->AmmoType) == reqData->AccessoryType) {
          // Ammunition is priced one above its stored level, while a part is priced at the stored
          // level itself: a stored 2 is passed on as 3 for ammunition and as 2 for a part.
          level += 1;
          count = a->AmmoUpgradeInfos ? static_cast<int32_t>(a->AmmoUpgradeInfos->size()) : 0;
          break;
        }
    }
    // Both price functions also take the number of upgradable items on the weapon, parts and
    // ammunition together: 5 parts and 3 kinds of ammunition pass 8.
    price = reqData->CashBy ? ConfigDataHelper::GetWeaponCashUpgrade(weapon, level, count, parts + ammo)
                            : ConfigDataHelper::GetWeaponGoldUpgrade(weapon, level, count, parts + ammo);
  }
  // Called after the locked block has ended, with the price carried out of it in a local variable.
  UpdateCurrency(reqData->CashBy, price);
}

RecordAnswer<RS::BuyAmmoResponseData> C_DataManager::BuyAmmo(Ref<RQ::BuyAmmoRequestData> reqData) {
  // The answer brings the new weapon records but its balances are not read here, so the price is
  // worked out from the configuration and the request.
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->BuyAmmo.Call(reqData) : nullptr; },
      [&](const auto& answer) {
        if (!reqData) return false;
        if (Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID); weapon && weapon->AmmoInfos) {
          for (const Ref<CM::Ammo>& ammo : *weapon->AmmoInfos) {
            // An entry of the right type but without BuyInfo is passed over and the search goes
            // on. When none fits, nothing is charged, yet the weapons of the answer are still
            // merged below.
            if (!ammo || static_cast<int32_t>(ammo->AmmoType) != reqData->AccessoryType || !ammo->BuyInfo) continue;
            const Ref<CM::BuyInfo>& buy = ammo->BuyInfo;
            // CashBy picks both the currency and the price that goes with it, so the two must be
            // switched together. The break after this charge keeps a second entry of the same type
            // from being charged too.
            UpdateCurrency(New<CM::Currency>(
                reqData->CashBy ? CE::CurrencyId::Cash : CE::CurrencyId::Gold,
                ammo_price::Price(reqData->Scale, buy->Amount, reqData->CashBy ? buy->CashPrice : buy->GoldPrice)));
            break;
          }
        }
        if (answer->Data) UpdateWeaponInfo(answer->Data->WeaponInfos);
        return true;
      });
}

RecordAnswer<RS::BuyWeaponResponseData> C_DataManager::BuyWeapon(Ref<RQ::BuyWeaponRequestData> request) {
  return Request(
      {.lock = ApplyLock::Own, .saves = DataSaves::Account, .record = true},
      [&] {
        auto answer = SocketI ? SocketI->BuyWeapon.Call(request) : nullptr;
        // A missing answer, one without data, or one whose balances are both 0 or more passes
        // through unchanged; a balance of exactly 0 is a valid result of spending everything. Gold
        // 120 with cash -5 is turned into a failure before the cache is touched.
        if (!answer || !answer->Data || (answer->Data->CurrentGold >= 0 && answer->Data->CurrentCash >= 0))
          return answer;
        return ImpossibleAsFailed(answer, "the answer leaves a balance below 0 (gold " +
                                              std::to_string(answer->Data->CurrentGold) + ", cash " +
                                              std::to_string(answer->Data->CurrentCash) + ")");
      },
      [&](const auto& answer) {
        // The data is required here because the amount spent can only be worked out from the
        // balances in it.
        if (!request || !answer->Data) return false;
        if (SocketO) SocketO->ReShowWeapon.Publish();
        UpdateCurrencyBuyWeapon(request->WeaponID, request->CashBy, answer->Data->CurrentCash,
                                answer->Data->CurrentGold);
        UpdateWeaponInfo(answer->Data->WeaponInfos);
        UpdateQuest_CollectItem(CollectItemType::Weapon, request->WeaponID, 1);
        UpdateWeaponEvent(request->WeaponID);
        UpdateTryWeaponEvent(request->WeaponID);
        LogWeaponPurchased(request->WeaponID);
        return true;
      });
}

RecordAnswer<RS::EquipWeaponResponseData> C_DataManager::EquipWeapon(int32_t arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->EquipWeapon.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        // The merge adds or replaces the weapons that the answer names. An answer without data
        // leaves the cached weapons as they are and publishes nothing.
        if (answer->Data) UpdateWeaponInfo(answer->Data->WeaponInfos);
      });
}

RecordAnswer<RS::EquipScopeResponseData> C_DataManager::EquipScope(int32_t arg1, int32_t arg2) {
  // The answer's content is not used: once the request is accepted, the weapon id and scope level
  // that were sent are written to the cache.
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->EquipScope.Call(arg1, arg2) : nullptr; },
      [&](const auto&) { UpdateEquipScope(arg1, arg2); });
}

RecordAnswer<RS::AdUpgradeRateWeaponResponseData> C_DataManager::AdUpgradeRateWeapon(
    Ref<RQ::AdUpgradeRateWeaponRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->AdUpgradeRateWeapon.Call(req) : nullptr; },
      [&](const auto& answer) {
        // UpdateWeaponInfo publishes the weapon list itself, so the other branch publishes only
        // when there is no weapon to store. Subscribers thus hear of the list in both cases, and
        // not twice.
        if (answer->Data && answer->Data->WeaponInfo)
          UpdateWeaponInfo(answer->Data->WeaponInfo);
        else if (SocketO)
          SocketO->OnWeaponChanged.Publish(GetAccountData() ? GetAccountData()->WeaponInfos : nullptr);
      });
}

RecordAnswer<RS::UpgradeWeaponResponseData> C_DataManager::UpgradeWeapon(Ref<RQ::UpgradeWeaponRequestData> reqData) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeWeapon.Call(reqData) : nullptr; },
      [&](const auto& answer) {
        if (!reqData) return false;
        // The charge comes first because it reads the old level from the cached weapon, which the
        // next line replaces with the upgraded one.
        UpdateCurrencyUpgradeWeapon(reqData);
        if (answer->Data) UpdateWeaponInfo(answer->Data->WeaponInfo);
        LogWeaponPartUpgraded(reqData->WeaponID, reqData->AccessoryType);
        return true;
      });
}

// ---- accessories

RecordAnswer<RS::EquipAccessoryResponseData> C_DataManager::EquipAccessory(Ref<RQ::EquipAccessoryRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        // Set before the call so that the request carries it, and read again when the answer is
        // applied to decide whether the tutorial step moves.
        if (req) req->NoUpdateStep = ConfigDataHelper::IsMaxChestTutorialStep();
        return EquipAccessoryResponseData = SocketI ? SocketI->EquipAccessory.Call(req) : nullptr;
      },
      [&](const auto& answer) {
        if (!req) return false;
        List<Ref<CM::AccessoryInfo>> list;
        {
          std::lock_guard lock(StoreLock());
          Ref<RS::GetAccountResponseData> account = CachedAccount();
          if (!account || !account->AccessoryInfos) return false;
          list = account->AccessoryInfos;
          for (const Ref<CM::AccessoryInfo>& a : *list)
            if (a && SameObject(a->ObjectID, req->ObjectID)) {
              // Taking an accessory off stores weapon 0, the value for an accessory that is on no
              // weapon.
              a->WeaponID = req->IsEquip ? req->WeaponID : 0;
              break;
            }
          // The answer may name an accessory that had to make room. If A is on weapon 7 and B is
          // equipped there, B gets 7 above and A, named in the answer, goes back to 0 here.
          // Without this both would count as mounted.
          if (answer->Data && !answer->Data->UnequipObjectID.IsNullOrEmpty())
            for (const Ref<CM::AccessoryInfo>& a : *list)
              if (a && SameObject(a->ObjectID, answer->Data->UnequipObjectID)) {
                a->WeaponID = 0;
                break;
              }
          // The tutorial step moves only for an equip, with an item the tutorial accepts, and when
          // the request was not marked to leave the step alone. Taking an accessory off never
          // moves it.
          if (!req->NoUpdateStep && req->IsEquip && ConfigDataHelper::PassEquipAccessoryId(req->ItemID) &&
              account->AccountInfo)
            account->AccountInfo->ChestTutStep = ConfigDataHelper::GetEquipAccessoryStepId();
        }
        if (SocketO) SocketO->OnAccessoryChanged.Publish(list);
        return true;
      });
}

RecordAnswer<RS::UpgradeAccessoryResponseData> C_DataManager::UpgradeAccessory(
    Ref<RQ::UpgradeAccessoryRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        auto answer = SocketI ? SocketI->UpgradeAccessory.Call(req) : nullptr;
        if (answer && answer->Data) {
          // The lock is taken after the call has returned and covers the reading of the cached
          // cash balance, against which the spend is checked. The check comes before the answer is
          // applied, so a refused one costs no accessories.
          std::lock_guard lock(StoreLock());
          answer = ImpossibleAsFailed(answer, ImpossibleSpend(answer->Data->CashSpend, CachedBalance(true), "cash"));
        }
        return UpgradeAccessoryResponseData = answer;
      },
      [&](const auto& answer) {
        if (!req) return false;
        List<Ref<CM::AccessoryInfo>> list;
        Ref<CM::AccountInfo> info;
        {
          std::lock_guard lock(StoreLock());
          Ref<RS::GetAccountResponseData> account = CachedAccount();
          if (!account || !account->AccessoryInfos) return false;
          list = account->AccessoryInfos;
          // The consumed accessories are known from the request, not from the answer. Entries
          // without an id are never removed, as SameObject rejects a null id.
          if (req->ConsumeIds)
            std::erase_if(*list, [&](const Ref<CM::AccessoryInfo>& a) {
              return a && std::any_of(req->ConsumeIds->begin(), req->ConsumeIds->end(),
                                      [&](const Str& id) { return SameObject(a->ObjectID, id); });
            });
          if (answer->Data && answer->Data->AccessoryInfo)
            for (const Ref<CM::AccessoryInfo>& a : *list)
              if (a && SameObject(a->ObjectID, req->ObjectID)) {
                // Only the level and experience are taken over, so the other fields of the cached
                // record, such as the weapon it is on, keep their values.
                a->Level = answer->Data->AccessoryInfo->Level;
                a->Exp = answer->Data->AccessoryInfo->Exp;
                break;
              }
          info = account->AccountInfo;
          // The answer gives the amount spent and not the new balance, so it is subtracted: 1000
          // cash and a spend of 250 leave 750.
          if (info && answer->Data) info->Cash -= answer->Data->CashSpend;
        }
        if (SocketO) {
          SocketO->OnAccessoryChanged.Publish(list);
          if (info) SocketO->OnCurrencyChanged.Publish(info->Gold, info->Cash);
        }
        return true;
      });
}

namespace {

// Removes the sold accessories (hold the store lock). The sale's cash is not credited here: the
// selling screen shows it as a reward, and taking that reward credits it (and, for a server's
// answer, saves it), so crediting it here too would count it twice.
List<Ref<CM::AccessoryInfo>> ApplySale(const Ref<RS::GetAccountResponseData>& account,
                                       const std::function<bool(const Str&)>& sold) {
  List<Ref<CM::AccessoryInfo>> list = account->AccessoryInfos;
  // Edits the account's own list in place and returns that same list, which must not be null;
  // SellAndShow checks this. Entries without an id stay, so the predicate is never asked about a
  // null one.
  std::erase_if(*list,
                [&](const Ref<CM::AccessoryInfo>& a) { return a && !a->ObjectID.IsNull() && sold(a->ObjectID); });
  return list;
}

// The apply lines of a sale: the cached account loses the sold accessories, which are then shown.
// False when no accessories are cached.
bool SellAndShow(const Ref<SocketO_DataManager>& out, const std::function<bool(const Str&)>& sold) {
  List<Ref<CM::AccessoryInfo>> list;
  {
    std::lock_guard lock(C_DataManager::StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account || !account->AccessoryInfos) return false;
    list = ApplySale(account, sold);
  }
  if (out) out->OnAccessoryChanged.Publish(list);
  return true;
}

}  // namespace

RecordAnswer<RS::SellAccessoryResponseData> C_DataManager::SellAccessories(Ref<RQ::SellAccessoriesRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        auto answer = SocketI ? SocketI->SellAccessories.Call(req) : nullptr;
        // The cash is checked even though it is not credited here, so a sale with an impossible
        // amount fails before any accessory is removed.
        if (answer && answer->Data) answer = ImpossibleAsFailed(answer, ImpossibleGrant(answer->Data->Cash, "cash"));
        return SellAccessoriesResponseData = answer;
      },
      [&](const auto& answer) {
        if (!answer->Data || !req) return false;
        // A request without an id list matches nothing: the cached list stays complete but is
        // still published.
        List<Str> ids = req->ObjectIDs;
        return SellAndShow(SocketO,
                           [&](const Str& id) { return ids && std::find(ids->begin(), ids->end(), id) != ids->end(); });
      });
}

RecordAnswer<RS::SellAccessoryResponseData> C_DataManager::SellAccessory(Ref<RQ::SellAccessoryRequestData> req) {
  return Request(
      {ApplyLock::Own, DataSaves::Account},
      [&] {
        auto answer = SocketI ? SocketI->SellAccessory.Call(req) : nullptr;
        if (answer && answer->Data) answer = ImpossibleAsFailed(answer, ImpossibleGrant(answer->Data->Cash, "cash"));
        return SellAccessoryResponseData = answer;
      },
      [&](const auto& answer) {
        if (!answer->Data || !req) return false;
        return SellAndShow(SocketO, [&](const Str& id) { return SameObject(id, req->ObjectID); });
      });
}

// Null means that no account or no accessory list is cached; an empty list means that nothing is
// on this weapon. The list is new on each call, but its entries are the cached records. Weapon id
// 0 yields the accessories that are on no weapon.
List<Ref<CM::AccessoryInfo>> C_DataManager::GetEquippedAccessory(int32_t weaponId) {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = CachedAccount();
  if (!account || !account->AccessoryInfos) return nullptr;
  auto mounted = NewList<Ref<CM::AccessoryInfo>>();
  for (const Ref<CM::AccessoryInfo>& a : *account->AccessoryInfos)
    if (a && a->WeaponID == weaponId) mounted->push_back(a);
  return mounted;
}

// ---- turrets and supporters

namespace {

// The next level's price of an item at `level` with `steps` configured steps; nothing beyond them.
template <class Item, class CashFn, class GoldFn>
std::optional<int32_t> NextLevelPrice(const Ref<Item>& item, int32_t level, bool cashBy, CashFn cash, GoldFn gold) {
  // Steps are indexed by the level they lead to. With 4 steps, level 2 is priced from index 3,
  // while level 3 would need index 4 and gives nothing. The item must not be null, but its step
  // list may be.
  int32_t next = level + 1;
  int32_t steps = item->UpgradeInfos ? static_cast<int32_t>(item->UpgradeInfos->size()) : 0;
  if (next >= steps || !(*item->UpgradeInfos)[next]) return std::nullopt;
  return cashBy ? cash(item, next, steps, 1) : gold(item, next, steps, 1);
}

}  // namespace

// Must run before UpdateTurretInfo stores the upgraded turret, because the price depends on the
// level held until then. A turret the account does not own leaves the price unset, so nothing is
// charged.
void C_DataManager::UpdateCurrencyUpgradeTurret(const Ref<RQ::UpgradeTurretRequestData>& req) {
  Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(req->ItemID);
  if (!turret) return;
  std::optional<int32_t> price;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account || !account->TurretInfos) return;
    for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
      if (t && t->TurretID == req->ItemID) {
        price = NextLevelPrice(turret, t->Level, req->CashBy, &ConfigDataHelper::GetTurretCashUpgrade,
                               &ConfigDataHelper::GetTurretGoldUpgrade);
        break;
      }
  }
  if (price) UpdateCurrency(req->CashBy, *price);
}

void C_DataManager::UpdateCurrencyUpgradeSupporter(const Ref<RQ::UpgradeSupporterRequestData>& req) {
  Ref<CM::Supporter> supporter = ConfigDataHelper::GetSupporterById(req->ItemID);
  if (!supporter) return;
  // Unlike a turret, a supporter missing from the account still gets a price: it counts as level 0
  // and is charged for step 1. UpdateSupporterInfo likewise adds a supporter it does not find.
  int32_t level = 0;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (account && account->SupporterInfos)
      for (const Ref<CM::SupporterInfo>& s : *account->SupporterInfos)
        if (s && s->Id == req->ItemID) {
          level = s->Level;
          break;
        }
  }
  std::optional<int32_t> price =
      NextLevelPrice(supporter, level, req->CashBy, &ConfigDataHelper::GetSupporterCashUpgrade,
                     &ConfigDataHelper::GetSupporterGoldUpgrade);
  if (price) UpdateCurrency(req->CashBy, *price);
}

void C_DataManager::UpdateTurretInfo(Ref<CM::TurretInfo> itemInfo) {
  if (!itemInfo) return;
  auto cached = ReplaceCachedById(&RS::GetAccountResponseData::TurretInfos, itemInfo, &CM::TurretInfo::TurretID);
  if (cached && SocketO) SocketO->OnTurretChanged.Publish(*cached);
}

void C_DataManager::UpdateSupporterInfo(Ref<CM::SupporterInfo> itemInfo) {
  if (!itemInfo) return;
  List<Ref<CM::SupporterInfo>> cached;
  {
    std::lock_guard lock(StoreLock());
    Ref<RS::GetAccountResponseData> account = CachedAccount();
    if (!account) return;
    // The first supporter may arrive before the account has any list, so one is created and stored
    // in the account, not just held locally.
    if (!account->SupporterInfos) account->SupporterInfos = NewList<Ref<CM::SupporterInfo>>();
    cached = account->SupporterInfos;
    bool found = false;
    for (Ref<CM::SupporterInfo>& s : *cached)
      if (s && s->Id == itemInfo->Id) {
        s = itemInfo;
        found = true;
      }
    // Appended only after the whole list has been searched, so an owned supporter is replaced and
    // not listed twice.
    if (!found) cached->push_back(itemInfo);
  }
  if (SocketO) SocketO->OnSupporterChanged.Publish(cached);
  // The live player record keeps its own view of the supporters and must be told as well as the
  // subscribers. There may be no such record, in which case only the event goes out.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->UpdateSuppoters(cached);
}

RecordAnswer<RS::UpgradeTurretResponseData> C_DataManager::UpgradeTurret(Ref<RQ::UpgradeTurretRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeTurret.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        // The price is taken from the cached level, so this has to come before the upgraded turret
        // is stored.
        UpdateCurrencyUpgradeTurret(arg1);
        if (answer->Data) UpdateTurretInfo(answer->Data->TurretInfo);
        UpdateQuest_UpgradeItem(UpgradeType::Turret, arg1->ItemID, -1, 1);
        if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
          analytics->LogEvent(KorvaneAnalytics::EventName::ArsenalArmorUpgrade);
        return true;
      });
}

RecordAnswer<RS::UpgradeSupporterResponseData> C_DataManager::UpgradeSupporter(
    Ref<RQ::UpgradeSupporterRequestData> arg1) {
  return Request(
      {ApplyLock::Own, DataSaves::Account}, [&] { return SocketI ? SocketI->UpgradeSupporter.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!arg1) return false;
        // As with turrets, the charge reads the level from before the upgrade and so precedes the
        // storing of the new record.
        UpdateCurrencyUpgradeSupporter(arg1);
        if (answer->Data) UpdateSupporterInfo(answer->Data->SupporterInfo);
        if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
          analytics->LogEvent(KorvaneAnalytics::EventName::ArsenalSupporterUpgrade);
        return true;
      });
}
