#pragma once
// What the arsenal screen fixtures share beside the boot: the two accounts a test sets alike (the
// data manager's cached one and the offline database's), the first weapon a new account owns, the
// twelve-slot part lists, price-table rows, and the keeper that puts back the packaged
// configuration a fixture changed.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "base/Base.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/meta/ArsenalBoot.h"

namespace meta_test {

using ArsenalAccount = Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>;

// The account the data manager has cached.
inline ArsenalAccount CachedAccount(MenuDriver& d) { return d.Router().SocketI->GetAccount->Call()->Data; }

// The cached account and the offline database's, which a test changes alike.
inline std::array<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData*, 2> BothAccounts(
    MenuDriver& d) {
  return {CachedAccount(d).Get(), C_LocalDatabaseManager::NeedAccount().Get()};
}

// The id of the first weapon the cached account owns; 0, and a failure, when it owns none.
inline int32_t FirstOwnedWeaponId(MenuDriver& d) {
  ArsenalAccount account = CachedAccount(d);
  const bool owns = account && account->WeaponInfos && !account->WeaponInfos->empty();
  EXPECT_TRUE(owns) << "a new account owns a weapon";
  return owns ? (*account->WeaponInfos)[0]->WeaponID : 0;
}

// The cached account's record of the weapon, null when it is not owned.
inline Ref<Korvane::ConfigData::Models::WeaponInfo> OwnedWeapon(MenuDriver& d, int32_t weaponId) {
  for (const Ref<Korvane::ConfigData::Models::WeaponInfo>& w : *CachedAccount(d)->WeaponInfos)
    if (w->WeaponID == weaponId) return w;
  return nullptr;
}

// Takes the weapon off both accounts and puts it on the data manager's one weapon event: `percent`
// off, ending `secondsLeft` from now on the server's clock. False when the menus have no data
// manager.
inline bool OnDiscount(MenuDriver& d, int32_t weaponId, int32_t percent, double secondsLeft) {
  namespace CM = Korvane::ConfigData::Models;
  for (auto* a : BothAccounts(d))
    std::erase_if(*a->WeaponInfos, [&](const Ref<CM::WeaponInfo>& w) { return w && w->WeaponID == weaponId; });
  auto event = New<CM::EventData>();
  event->Id = 7;
  event->EventType = Korvane::ConfigData::Enums::EventType::NotBuyWeapons;
  event->TimeStart = RequestResponeHandler::UtcNow().AddHours(-1).AddSeconds(secondsLeft);
  event->LifeTimeHour = 1;
  event->Parameters = NewList<int32_t>({0, weaponId});
  auto effect = New<CM::RewardItem>();
  effect->QuantityMin = percent;
  event->ItemEffects = NewList<Ref<CM::RewardItem>>({effect});
  Ref<C_DataManager> data = d.Root().DataManager;
  if (!data) return false;
  std::lock_guard lock(C_DataManager::StoreLock());
  data->ListWeaponEvent = NewList<Ref<CM::EventData>>({event});
  return true;
}

// 25% off, ending two seconds from now.
inline bool OnDiscountEndingSoon(MenuDriver& d, int32_t weaponId) { return OnDiscount(d, weaponId, 25, 2); }

// A list of the twelve part slots, each `value`.
template <class T>
List<T> Twelve(T value) {
  List<T> list = NewList<T>();
  list->assign(12, value);
  return list;
}

// Row `key` of a price table replaced by `row`.
template <class V>
void SetRow(const Ref<OrderedMap<int32_t, List<V>>>& table, int32_t key, std::initializer_list<V> row) {
  table->Remove(key);
  table->Add(key, NewList<V>(row));
}

// The packaged configuration is shared by the whole test program: a fixture keeps each record it
// changes here and gets it back, last kept first, when the keeper ends. Declared after the menu
// driver, it ends before the menus close, as a TearDown would.
class ConfigKeeper {
 public:
  ConfigKeeper() = default;
  ConfigKeeper(const ConfigKeeper&) = delete;
  ConfigKeeper& operator=(const ConfigKeeper&) = delete;
  ~ConfigKeeper() {
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
  }

  // Keeps a copy of the record; its lists are the record's own, so a test replaces a list rather
  // than editing it in place (the price tables below are copied deep for that).
  template <class T>
  const Ref<T>& Keep(const Ref<T>& record) {
    if (record) restore_.push_back([record, copy = *record] { *record = copy; });
    return record;
  }

  // The gun price system, kept with its level-rate, base-cash and cash-maximum tables copied deep;
  // null when the configuration has none of them.
  Ref<Korvane::ConfigData::Models::GunPriceSystem> KeepPrices() {
    Ref<Korvane::ConfigData::Models::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
    if (!prices || !prices->LevelUpradeTree || !prices->CashUpradeBase || !prices->CashUpradeMax) return nullptr;
    Korvane::ConfigData::Models::GunPriceSystem copy = *prices;
    copy.LevelUpradeTree = New<OrderedMap<int32_t, List<float>>>(*prices->LevelUpradeTree);
    copy.CashUpradeBase = New<OrderedMap<int32_t, List<int32_t>>>(*prices->CashUpradeBase);
    copy.CashUpradeMax = New<OrderedMap<int32_t, List<int32_t>>>(*prices->CashUpradeMax);
    restore_.push_back([prices, copy] { *prices = copy; });
    return prices;
  }

 private:
  std::vector<std::function<void()>> restore_;
};

}  // namespace meta_test
