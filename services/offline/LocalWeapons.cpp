// Offline weapons: buying, equipping one weapon per class, the scope in use, and the lookups over
// a weapon's configuration that the upgrade operations share.
#include <algorithm>
#include <mutex>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/RecordsLock.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// A weapon as a purchase creates it: no part levels yet, every slot's wait long over, and the
// configured starting rounds of each ammunition kind that can be bought.
Ref<CM::WeaponInfo> NewWeaponRecord(const Ref<CM::Weapon>& weapon, DateTime now) {
  auto record = New<CM::WeaponInfo>();
  record->WeaponID = weapon->Id;
  record->WeaponState = CE::WeaponState::None;
  record->AccessoryLevel = NewList<int32_t>();
  record->AccessoryLevel->assign(11, 0);
  record->UpgradeTime = NewList<DateTime>();
  // The waits, ad counters and rates all get kPartSlots entries, so one slot index is valid in
  // each of the three. The level list above has its own length of 11.
  record->UpgradeTime->assign(kPartSlots, now.AddMinutes(-1000));
  record->Ads = NewList<int32_t>();
  record->Ads->assign(kPartSlots, 0);
  record->UpgradeRate = NewList<float>();
  record->UpgradeRate->assign(kPartSlots, 0.0f);
  record->AmmoAmount = NewMap<int32_t, int32_t>();
  if (weapon->AmmoInfos) {
    for (const Ref<CM::Ammo>& ammo : *weapon->AmmoInfos) {
      // Ammunition that cannot be bought gets no entry at all, which differs from an entry of 0
      // rounds.
      if (!ammo || !ammo->BuyInfo) continue;
      int32_t key = static_cast<int32_t>(ammo->AmmoType);
      // If two entries share an ammunition type, the first one's rounds stay and the second is
      // ignored.
      record->AmmoAmount->TryAdd(key, ammo->BuyInfo->DefaultAmmo);
    }
  }
  record->ScopeLevel = 0;
  record->Level = 0;
  return record;
}

// The answer gets CopyWeapon results rather than the account's own references. The list must not
// be null.
List<Ref<CM::WeaponInfo>> Copies(const List<Ref<CM::WeaponInfo>>& records) {
  auto out = NewList<Ref<CM::WeaponInfo>>();
  for (const Ref<CM::WeaponInfo>& r : *records) out->push_back(CopyWeapon(r));
  return out;
}

// A null list, which is what ConfigOrNull gives before the configuration is loaded, contains
// nothing.
bool Contains(const List<int32_t>& list, int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// The player's weapon offers: written by the data manager's threads, read by the purchases.
struct Offers {
  // Guards the list reference below. A published list is not edited afterwards, only replaced, so
  // its contents can be read without the mutex.
  std::mutex m;
  List<Ref<CM::EventData>> list;
};
// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once.
Offers& WeaponOfferList() {
  static Offers offers;
  return offers;
}

}  // namespace

// Replaces the offers as a whole; null clears them. The new list and its event records are made
// before the mutex is taken, so readers wait only for the swap and never see a half-filled list.
void C_LocalDatabaseManager::SetWeaponOffers(const List<Ref<CM::EventData>>& offers) {
  List<Ref<CM::EventData>> copy;
  if (offers) {
    copy = NewList<Ref<CM::EventData>>();
    for (const Ref<CM::EventData>& e : *offers)
      if (e) copy->push_back(New<CM::EventData>(*e));
  }
  std::lock_guard lock(WeaponOfferList().m);
  WeaponOfferList().list = std::move(copy);
}

// Hands out the current list, possibly null. A later SetWeaponOffers puts another list in its
// place, so a caller keeps a consistent one for as long as it holds the reference.
List<Ref<CM::EventData>> C_LocalDatabaseManager::WeaponOffers() {
  std::lock_guard lock(WeaponOfferList().m);
  return WeaponOfferList().list;
}

// True when some class list holds both weapons, which is how EquipWeapon decides that one
// displaces the other. Two weapons from different lists, or a weapon in none of them, do not
// match. A new class has to be added to this table, or its weapons could be equipped side by side.
bool C_LocalDatabaseManager::ListContains(int32_t id, int32_t id2) {
  List<int32_t> (*const classes[])() = {&ConfigDataHelper::GetPrimaries,      &ConfigDataHelper::GetSecondaries,
                                        &ConfigDataHelper::GetTertiaries,     &ConfigDataHelper::GetMachineGun,
                                        &ConfigDataHelper::GetRocketLauncher, &ConfigDataHelper::GetSniperHunt,
                                        &ConfigDataHelper::GetShotguns,       &ConfigDataHelper::GetBows};
  for (auto get : classes) {
    // A class whose query throws ShoreholdError counts as empty, so the search carries on with the
    // others.
    List<int32_t> list = ConfigOrNull(get);
    if (Contains(list, id) && Contains(list, id2)) return true;
  }
  return false;
}

// With forceUpdate, takes off the other equipped weapons of the same class and equips the given
// one; without it, no state changes. The result lists the weapons taken off, then the given one.
// If A and B are equipped in different classes and C shares A's class, equipping C returns A, C
// and leaves B in use.
List<Ref<CM::WeaponInfo>> C_LocalDatabaseManager::EquipWeapon(const Ref<CM::WeaponInfo>& weaponInDB, bool forceUpdate) {
  auto changed = NewList<Ref<CM::WeaponInfo>>();
  if (forceUpdate) {
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    if (account && account->WeaponInfos) {
      for (const Ref<CM::WeaponInfo>& other : *account->WeaponInfos) {
        // The cheap tests come first, so the class lists are searched only for other weapons that
        // are in use.
        if (!other || other->WeaponID == weaponInDB->WeaponID || other->WeaponState == CE::WeaponState::None) continue;
        if (!ListContains(other->WeaponID, weaponInDB->WeaponID)) continue;
        other->WeaponState = CE::WeaponState::None;
        changed->push_back(other);
      }
    }
    weaponInDB->WeaponState = CE::WeaponState::Equipped;
  }
  changed->push_back(weaponInDB);
  return changed;
}

DB::RecordAnswer<RS::BuyWeaponResponseData> C_LocalDatabaseManager::BuyWeapon(Ref<RQ::BuyWeaponRequestData> reqData) {
  // The discount is worked out once, before the call starts. A null request gets 0 here and is
  // refused inside.
  const float discount = reqData ? ConfigDataHelper::GetWeaponDiscount(WeaponOffers(), reqData->WeaponID) : 0.0f;
  return RunOffline<Ref<RS::BuyWeaponResponseData>>(
      "BuyWeapon", [&](OfflineCall<Ref<RS::BuyWeaponResponseData>>& call) {
        if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
        // The server sees every purchase attempt, refused ones included.
        call.Queue(AnyObject(reqData), api_detail::kBuyWeapon);
        call.Changed(OfflineFiles::Account);
        Ref<RS::GetAccountResponseData> account = NeedAccount();
        Ref<CM::AccountInfo> info = AccountOf(account);
        Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
        if (!weapon) return call.RefuseQueued(ReturnCode::InvalidArguments);
        if (FindWeapon(account, reqData->WeaponID)) return call.RefuseQueued(ReturnCode::AlreadyExisted);
        // The unlock level holds only for cash; paying with gold gets round it.
        if (reqData->CashBy && info->Level < weapon->LevelUnlock) return call.RefuseQueued(ReturnCode::LockedItem);
        // The prices as they stand: a screen may withdraw the weapon's sale meanwhile. A weapon
        // without a price in the currency is not sold in it.
        bool priced = false;
        int64_t price = 0;
        {
          // Both values are read under one lock, so that a sale withdrawn in between cannot pair
          // the flag of one state with the price of another.
          std::lock_guard lock(config_records::Lock());
          // Tests the configured price, not the discounted one. The balance test alone would not
          // stop an unsold weapon: with a price of 0, even an empty balance is not below it.
          priced = (reqData->CashBy ? weapon->CashPrice : weapon->GoldPrice) >= 1;
          price = ConfigDataHelper::GetWeaponPrice(weapon, reqData->CashBy, discount);
        }
        // A reference, so that the subtraction below reaches the account itself and not a local
        // number.
        int64_t& balance = reqData->CashBy ? info->Cash : info->Gold;
        if (!priced || balance < price)
          return call.RefuseQueued(reqData->CashBy ? ReturnCode::NotEnoughCash : ReturnCode::NotEnoughGold);
        // Built before the payment, so that an exception while reading the configuration leaves
        // the balance as it was.
        Ref<CM::WeaponInfo> record = NewWeaponRecord(weapon, DateTime::UtcNow());
        balance -= price;
        if (!account->WeaponInfos) account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
        account->WeaponInfos->push_back(record);
        auto data = New<RS::BuyWeaponResponseData>();
        // The new record starts with state None, so the purchase passes true to have it equipped
        // and its class rivals taken off. It is already in the account's list by now, where it is
        // skipped by its id.
        data->WeaponInfos = Copies(EquipWeapon(record, true));
        // The balances are 64-bit on the account and in the answer; a cut to 32 bits would hand the
        // data manager a wrapped, negative balance for a large one.
        data->CurrentGold = info->Gold;
        data->CurrentCash = info->Cash;
        call.Succeed(data);
      });
}

DB::RecordAnswer<RS::EquipWeaponResponseData> C_LocalDatabaseManager::EquipWeapon(int32_t arg1) {
  return RunOffline<Ref<RS::EquipWeaponResponseData>>(
      "EquipWeapon", [&](OfflineCall<Ref<RS::EquipWeaponResponseData>>& call) {
        Ref<CM::WeaponInfo> weapon = FindWeapon(NeedAccount(), arg1);
        // A weapon already in use is refused, unlike a turret, for which the same request takes it
        // off.
        if (!weapon || weapon->WeaponState != CE::WeaponState::None) return call.Refuse(ReturnCode::InvalidArguments);
        auto data = New<RS::EquipWeaponResponseData>();
        data->WeaponInfos = Copies(EquipWeapon(weapon, true));
        call.Succeed(data);
        // The caller passes only an id, so the request that the queue needs is built here.
        call.Queue(AnyObject(New<RQ::EquipWeaponRequestData>(arg1)), api_detail::kEquipWeapon);
        call.Changed(OfflineFiles::Account);
      });
}

DB::RecordAnswer<RS::EquipScopeResponseData> C_LocalDatabaseManager::EquipScope(
    Ref<RQ::EquipScopeRequestData> reqData) {
  return RunOffline<Ref<RS::EquipScopeResponseData>>(
      "EquipScope", [&](OfflineCall<Ref<RS::EquipScopeResponseData>>& call) {
        Ref<CM::WeaponInfo> weapon = reqData ? FindWeapon(NeedAccount(), reqData->WeaponID) : nullptr;
        if (!weapon) return call.Refuse(ReturnCode::InvalidArguments);
        // Any level is taken as it is given: the server decides what a scope level means.
        weapon->ScopeLevel = reqData->ScopeLevel;
        // The answer carries no weapon data; the new level is only in the account's record.
        call.Succeed(New<RS::EquipScopeResponseData>());
        call.Queue(AnyObject(reqData), api_detail::kEquipScope);
        call.Changed(OfflineFiles::Account);
      });
}

// Returns the first part of that type as the configuration holds it, not a copy, so callers must
// treat it as read-only. Null covers a missing weapon, a missing list and no match alike.
Ref<CM::Accessory> C_LocalDatabaseManager::GetAccessory(int32_t accessoryType, const Ref<CM::Weapon>& weaponInSD) {
  if (!weaponInSD || !weaponInSD->AccessoryInfos) return nullptr;
  for (const Ref<CM::Accessory>& a : *weaponInSD->AccessoryInfos)
    if (a && static_cast<int32_t>(a->AccessoryType) == accessoryType) return a;
  return nullptr;
}

// Works like GetAccessory on the weapon's ammunition, with the same shared record and the same
// meaning of null.
Ref<CM::Ammo> C_LocalDatabaseManager::GetAmmo(int32_t ammoType, const Ref<CM::Weapon>& weaponInSD) {
  if (!weaponInSD || !weaponInSD->AmmoInfos) return nullptr;
  for (const Ref<CM::Ammo>& a : *weaponInSD->AmmoInfos)
    if (a && static_cast<int32_t>(a->AmmoType) == ammoType) return a;
  return nullptr;
}

namespace {
// The level is a zero-based index into the steps: with 5 steps, 0 to 4 are valid and 5 gives null,
// as do a negative level, a null list and an empty entry. Callers have to check for null before
// reading a cost or a wait.
template <class Step>
Ref<CM::UpgradeInfo> StepAt(const List<Ref<Step>>& steps, int32_t level) {
  if (!steps || level < 0 || level >= static_cast<int32_t>(steps->size())) return nullptr;
  const Ref<Step>& step = (*steps)[level];
  return step ? step->UpgradeInfo : nullptr;
}
}  // namespace

Ref<CM::UpgradeInfo> C_LocalDatabaseManager::GetUpgradeInfoAccessory(const Ref<CM::Weapon>& weaponInSD,
                                                                     int32_t accessoryType, int32_t accessoryLevel) {
  Ref<CM::Accessory> accessory = GetAccessory(accessoryType, weaponInSD);
  return accessory ? StepAt(accessory->AccessoryUpgradeInfos, accessoryLevel) : nullptr;
}

// Here accessoryType is compared with ammunition types, so a part's number would find the wrong
// entry or none.
Ref<CM::UpgradeInfo> C_LocalDatabaseManager::GetUpgradeInfoAmmo(const Ref<CM::Weapon>& weaponInSD,
                                                                int32_t accessoryType, int32_t accessoryLevel) {
  Ref<CM::Ammo> ammo = GetAmmo(accessoryType, weaponInSD);
  return ammo ? StepAt(ammo->AmmoUpgradeInfos, accessoryLevel) : nullptr;
}

// The number of upgrade steps of the first scope that has a step list. An empty step list gives 0;
// the 5 is used only when no such scope is found or the argument is null.
int32_t C_LocalDatabaseManager::GetLevelScope(const List<Ref<CM::Accessory>>& GetAllAccessory) {
  if (GetAllAccessory) {
    for (const Ref<CM::Accessory>& a : *GetAllAccessory)
      if (a && a->AccessoryType == CE::AccessoryType::Scope && a->AccessoryUpgradeInfos)
        return static_cast<int32_t>(a->AccessoryUpgradeInfos->size());
  }
  return 5;
}
