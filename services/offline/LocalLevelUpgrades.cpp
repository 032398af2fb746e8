// Offline timed level upgrades of weapons, turrets and supporters: start one (gold at once, cash
// with materials and a timer), finish the running one now, and buy every step left.
#include <algorithm>
#include <cstdint>

#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/RequestResponeHandler.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/LocalItemKinds.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// The end of a level upgrade that starts now: a cash step with a duration runs for it; anything
// else is in effect at once (the end lies 15 hours back).
DateTime LevelUpgradeEnd(bool cashBy, const Ref<CM::UpgradeInfo>& step, DateTime now) {
  // A missing step counts as time 0 and so falls to the past end. For a step with Time 600, a cash
  // start ends ten minutes from now, while a gold start of the same step ends 15 hours ago and
  // needs no waiting.
  int32_t time = step ? step->Time : 0;
  return cashBy && time > 0 ? now.AddSeconds(time) : now.AddHours(-15);
}

constexpr int32_t kTimeIsOver = 1000;  // days: buying everything puts every end this far back

// ---- turrets and supporters, written once over the kind -----------------------------------

template <class Kind, class Data, class Req, class Put>
Answer<Ref<Data>> UpgradeItemLevel(const PathRow& row, const Ref<Req>& reqData, Put put) {
  // Every refusal below comes before the first change to the account or the backpack, so a refused
  // upgrade costs nothing and leaves the record as it was. Keep new checks above the point where
  // cash or gold is taken.
  return RunOffline<Ref<Data>>(row.twin, [&](OfflineCall<Ref<Data>>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<typename Kind::Item> item = Kind::Config(reqData->ItemID);
    if (!item) return call.Refuse(ReturnCode::InvalidArguments);
    bool created = false;
    // An unowned turret gives null here and is refused two lines down. An unowned supporter gives
    // a fresh record at level 0 that is not yet in the account, so the refusals that follow can
    // simply drop it.
    Ref<typename Kind::Record> record = RecordOrNew<Kind>(account, reqData->ItemID, created);
    int32_t c = LevelCount(item);
    if (!record || !item->UpgradeInfos) return call.Refuse(ReturnCode::InvalidArguments);
    // The level table is indexed by the level being reached, so element 0 is not sold. With six
    // elements, a record at level 0 buys element 1, one at level 4 buys element 5, and one at
    // level 5 asks for element 6 and is refused.
    int32_t k = record->Level + 1;
    if (k >= c) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::UpgradeInfo> step = LevelStep(item, k);
    // The player level is checked for cash only: gold buys a step that is still locked. A step
    // without UpgradeInfo has no lock to check, no material list and no duration, but it can still
    // be bought.
    if (reqData->CashBy && step && info->Level < step->LevelUnlock) return call.Refuse(ReturnCode::LockedItem);
    Ref<RS::GetBackpackItemsResponseData> backpack;
    List<Ref<CM::RewardItem>> needs = step ? step->ItemRequires : nullptr;
    int32_t price;
    if (reqData->CashBy) {
      backpack = DB::NeedBackpack();
      // Materials are checked before cash, so a player short of both is told about the materials.
      if (!HasMaterials(backpack, needs)) return call.Refuse(ReturnCode::NotEnoughMaterial);
      price = Kind::CashStep(item, k, c);
      if (info->Cash < price) return call.Refuse(ReturnCode::NotEnoughCash);
    } else {
      price = Kind::GoldStep(item, k, c);
      if (info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    }
    DateTime now = DateTime::UtcNow();
    auto data = New<Data>();
    if (reqData->CashBy) {
      info->Cash -= price;
      // Amount is the balance left in the currency that paid, not the price: 500 cash less a price
      // of 120 answers 380. The gold branch answers the gold left in the same field.
      data->Amount = info->Cash;
      ConsumeMaterials(backpack, needs);
      call.Changed(OfflineFiles::Backpack);
      // The copy is made after the materials were taken, so it shows what is left. A step that
      // needs none leaves MaterialInfos unset.
      if (needs && !needs->empty()) data->MaterialInfos = CopyMaterials(backpack);
    } else {
      info->Gold -= price;
      data->Amount = info->Gold;
    }
    // Only now, with every refusal behind, does a new supporter record join the account. The
    // account then holds this same record, so the level and end time written below reach it. For
    // turrets the call does nothing.
    if (created) KeepNewRecord(account, record);
    // The new level is stored at once, even when a timer still has to run; UpgradeTime alone tells
    // when the upgrade ends. FinishItemLevel relies on this to find the running step.
    record->Level = k;
    Kind::OnNewLevel(*record);
    record->UpgradeTime = LevelUpgradeEnd(reqData->CashBy, step, now);
    // The copy must come after the level, the ads or bonus reset and the end time are set, because
    // the answer carries the record as it stands here.
    put(*data, Kind::Copy(record));
    call.Succeed(data);
    // Refused calls return earlier, so only an upgrade that was really made on the device is
    // queued for the server.
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Account);
  });
}

// Ends a running upgrade now; the level was already raised at its start, so only the end time
// moves. The meaning of flag depends on the kind. For turrets true means an ad was watched, which
// costs nothing, and false takes gold. For supporters true takes gold and false is free.
// Kind::FinishPays and Kind::FinishByVideo turn it into the two decisions made here, so do not
// test flag directly.
template <class Kind, class Data, class Req, class Put>
Answer<Ref<Data>> FinishItemLevel(const PathRow& row, const Ref<Req>& reqData, bool flag, Put put) {
  return RunOffline<Ref<Data>>(row.twin, [&](OfflineCall<Ref<Data>>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<typename Kind::Item> item = Kind::Config(reqData->ItemID);
    // Without the item's level table there is nothing to finish; the call is answered as failed.
    if (!item || !item->UpgradeInfos) return;
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<typename Kind::Record> record = Kind::Find(account, reqData->ItemID);
    // The finish is priced by the time left on the server's clock, the one the screens price it by:
    // the price shown is the price taken, whatever the device's clock says.
    DateTime now = RequestResponeHandler::UtcNow();
    // An end equal to now already counts as over. Purchases made with gold get an end in the past,
    // so they are refused here too: there is nothing left to finish.
    if (!record || now >= record->UpgradeTime) return call.Refuse(ReturnCode::InvalidArguments);
    // The running step is the element at the record's present level, not the next one: an upgrade
    // started at level 2 has already stored level 3 and runs on element 3.
    Ref<CM::UpgradeInfo> step = LevelStep(item, record->Level);
    if (!step) throw InvalidOperationError("The running level step is not configured.");
    int32_t cost = 0;
    if (Kind::FinishPays(flag)) {
      // The finish is worked out from the step's gold price even though the running upgrade was
      // started with cash. The step's full Time and the time left go into the same calculation.
      int32_t stepPrice = Kind::GoldStep(item, record->Level, LevelCount(item));
      // The figure the screens show is the figure charged (see GetFinishNowGold).
      cost = ConfigDataHelper::GetFinishNowGold(stepPrice, ConfigDataHelper::GetDownTimePercent(), step->Time,
                                                record->UpgradeTime - now);
      // A price below 1 is no price (a share of 0, a cheap step): the screens offer no finish
      // then, and one sent all the same is answered as failed, as buying nothing is.
      if (cost < 1) return;
      if (info->Gold < cost) return call.Refuse(ReturnCode::NotEnoughGold);
    }
    // Amount is filled only when gold was taken; a free finish leaves it at its initial value.
    auto data = New<Data>();
    if (Kind::FinishPays(flag)) {
      info->Gold -= cost;
      data->Amount = info->Gold;
    }
    // Both ends are counted from now, not from the old end, so one call is enough however much
    // time was left. With Time1Video at 30 the stored end is 30 seconds ago; otherwise it is a day
    // ago.
    record->UpgradeTime = Kind::FinishByVideo(flag) ? now.AddSeconds(-step->Time1Video) : now.AddDays(-1);
    put(*data, Kind::Copy(record));
    call.Succeed(data);
    call.Answer().IsLocal = false;
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Account);
  });
}

// Sells every remaining step at once for the item's configured total less the gold value of the
// steps already paid. With a total of 1000 and paid steps worth 100 and 150, the call takes 750
// gold. Material needs and level locks are not looked at.
template <class Kind, class Data, class Req, class Put>
Answer<Ref<Data>> BuyAllItemLevels(const PathRow& row, const Ref<Req>& reqData, Put put) {
  return RunOffline<Ref<Data>>(row.twin, [&](OfflineCall<Ref<Data>>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<typename Kind::Item> item = Kind::Config(reqData->ItemID);
    if (!item || !item->UpgradeInfos) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    bool created = false;
    Ref<typename Kind::Record> record = RecordOrNew<Kind>(account, reqData->ItemID, created);
    // Only a kind that does not create its records can get here with null, which is an unowned
    // turret. It throws, where the single step upgrade refuses with InvalidArguments.
    if (!record) throw InvalidOperationError("The item is not owned.");
    int32_t paidCount = 0, totalCount = 0;
    int32_t paid = 0, total = 0;
    // The choice is made at compile time because each pair of functions accepts only its own
    // kind's record and config types; an ordinary if would not compile for either kind.
    if constexpr (Kind::kCreatesRecord) {
      paid = DB::GetSupporterPurchasedCost(record, item, paidCount);
      total = DB::GetSupporterTotalCost(item, totalCount);
    } else {
      paid = DB::GetTurretPurchasedCost(record, item, paidCount);
      total = DB::GetTurretTotalCost(item, totalCount);
    }
    int32_t price = total - paid;
    // Nothing left to buy: answered as failed, nothing changes.
    if (total == 0 || price <= 0) return;
    if (info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    info->Gold -= price;
    if (created) KeepNewRecord(account, record);
    // The top level is written as 5 and not read from the table's size, so a change to the number
    // of levels has to be made here and in UpgradeAllWeapon as well.
    record->Level = 5;
    // This also overwrites the end of an upgrade still running, so no timer outlives the purchase
    // and a later finish call is refused.
    record->UpgradeTime = DateTime::UtcNow().AddDays(-kTimeIsOver);
    auto data = New<Data>();
    put(*data, Kind::Copy(record));
    // Gold is the price taken, unlike Amount in the single step answers, which is the balance
    // left.
    data->Gold = price;
    // Five steps in all with two paid answers 3. The floor of 1 matters when the counts leave
    // nothing although gold was still due, as when the paid steps add up to less than the
    // configured total.
    data->UnlockAmount = std::max(1, totalCount - paidCount);
    call.Succeed(data);
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Account);
  });
}

// Adds up the gold prices of elements 1 to the effective level and counts them in unlock_amount.
// At effective level 3 in a table of six it adds elements 1, 2 and 3. A step bought with cash
// counts at its gold price too, since the record does not keep how it was paid. Both references
// are used unchecked, so the caller must pass a record and a config.
template <class Kind>
int32_t PurchasedLevelCost(const Ref<typename Kind::Record>& itemInDB, const Ref<typename Kind::Item>& itemInSD,
                           int32_t& unlock_amount) {
  unlock_amount = 0;
  int32_t c = LevelCount(itemInSD);
  int32_t effective = itemInDB->GetLevel(Kind::PaidClock());
  int64_t sum = 0;
  for (int32_t k = 1; k < c && k <= effective; ++k) {
    const auto& element = (*itemInSD->UpgradeInfos)[k];
    // The two kinds differ here: a supporter's element without UpgradeInfo is still priced and
    // counted, a turret's is skipped. TotalLevelCost leaves such elements out of its count for
    // both kinds.
    if (!element || (Kind::kPaidStepNeedsInfo && !element->UpgradeInfo)) continue;
    sum += Kind::GoldStep(itemInSD, k, c);
    ++unlock_amount;
  }
  return static_cast<int32_t>(sum);
}

// The cost returned is the configured price for the whole item, not a sum over the steps; the loop
// only counts the steps that can be bought. It starts at 1 to match PurchasedLevelCost, so the two
// counts can be subtracted.
template <class Item>
int32_t TotalLevelCost(const Ref<Item>& itemInSD, int32_t& total_unlock) {
  total_unlock = 0;
  if (itemInSD->UpgradeInfos) {
    for (size_t k = 1; k < itemInSD->UpgradeInfos->size(); ++k) {
      const auto& element = (*itemInSD->UpgradeInfos)[k];
      if (element && element->UpgradeInfo) ++total_unlock;
    }
  }
  return itemInSD->UpgradeGoldPrice;
}

}  // namespace

// ---- weapons ---------------------------------------------------------------------------------

DB::RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_LocalDatabaseManager::UpgradeWeaponLevel(
    Ref<RQ::UpgradeWeaponLevelRequestData> reqData) {
  using Data = Ref<RS::UpgradeWeaponLevelResponseData>;
  return RunOffline<Data>("UpgradeWeaponLevel", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    if (!weapon || !record) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t c = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
    // For weapons the element at the present level is the step to the next one, so level 0 buys
    // element 0. With five elements, levels 0 to 4 can upgrade and level 5 is refused. The test
    // for a negative level protects the indexing below.
    if (record->Level >= c || record->Level < 0) return call.Refuse(ReturnCode::InvalidArguments);
    const Ref<CM::WeaponUpgradeLevelInfo>& element = (*weapon->LevelUpgradeInfos)[record->Level];
    Ref<CM::UpgradeInfo> step = element ? element->UpgradeInfo : nullptr;
    if (!step) return call.Refuse(ReturnCode::InvalidArguments);
    // Unlike turrets and supporters, a weapon checks the player level for gold purchases as well,
    // and a step without UpgradeInfo has already been refused.
    if (info->Level < step->LevelUnlock) return call.Refuse(ReturnCode::LockedItem);
    Ref<RS::GetBackpackItemsResponseData> backpack;
    int32_t price;
    if (reqData->CashBy) {
      backpack = NeedBackpack();
      if (!HasMaterials(backpack, step->ItemRequires)) return call.Refuse(ReturnCode::NotEnoughMaterial);
      price = ConfigDataHelper::GetWeaponCashUpgrade(weapon, record->Level, c, 1);
      if (info->Cash < price) return call.Refuse(ReturnCode::NotEnoughCash);
    } else {
      price = ConfigDataHelper::GetWeaponGoldUpgrade(weapon, record->Level, c, 1);
      if (info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    }
    // The tutorial step is worked out before anything is charged and written only with the other
    // changes below. A negative result means that TutStep stays as it is.
    int32_t tutorialStep = UpgradeTutorialStep(reqData->NoUpdateStep, reqData->WeaponID, {38});
    DateTime now = DateTime::UtcNow();
    auto data = New<RS::UpgradeWeaponLevelResponseData>();
    if (reqData->CashBy) {
      info->Cash -= price;
      data->Amount = info->Cash;
      ConsumeMaterials(backpack, step->ItemRequires);
      call.Changed(OfflineFiles::Backpack);
      if (step->ItemRequires && !step->ItemRequires->empty()) data->MaterialInfos = CopyMaterials(backpack);
    } else {
      info->Gold -= price;
      data->Amount = info->Gold;
    }
    // Raised only after the step and its price were read from the old level.
    // UnlockUpgradeWeaponLevel therefore looks one element below the stored level.
    record->Level += 1;
    // Slot 0 holds the end of the weapon's level upgrade, and the finish call reads the same slot.
    // A record may come without the list or with an empty one, so the slot has to exist before it
    // is written; further slots are left alone.
    if (!record->UpgradeTime) record->UpgradeTime = NewList<DateTime>();
    if (record->UpgradeTime->empty()) record->UpgradeTime->push_back(now);
    (*record->UpgradeTime)[0] = LevelUpgradeEnd(reqData->CashBy, step, now);
    if (tutorialStep >= 0) info->TutStep = tutorialStep;
    data->WeaponInfo = CopyWeapon(record);
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kUpgradeWeaponLevel);
    call.Changed(OfflineFiles::Account);
  });
}

DB::RecordAnswer<RS::UpgradeWeaponLevelResponseData> C_LocalDatabaseManager::UnlockUpgradeWeaponLevel(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  using Data = Ref<RS::UpgradeWeaponLevelResponseData>;
  // Works as FinishItemLevel does, but the end time sits in slot 0 of a list and the step is found
  // one element lower. AdmobBy makes the finish free; without it gold is taken.
  return RunOffline<Data>("UnlockUpgradeWeaponLevel", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    if (!weapon || !weapon->LevelUpgradeInfos) return;
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    // Priced on the server's clock, as the screen prices it (see FinishItemLevel).
    DateTime now = RequestResponeHandler::UtcNow();
    // The order of the tests matters: the list must be known to exist and to hold a slot before
    // slot 0 is read.
    if (!record || !record->UpgradeTime || record->UpgradeTime->empty() || now >= (*record->UpgradeTime)[0])
      return call.Refuse(ReturnCode::InvalidArguments);
    int32_t c = static_cast<int32_t>(weapon->LevelUpgradeInfos->size());
    // An upgrade started at level 2 bought element 2 and stored level 3, so the running step is
    // the stored level less one. At level 0 this gives -1, which is no step, and the call throws
    // before anything changes.
    int32_t k = record->Level - 1;
    if (k < 0 || k >= c || !(*weapon->LevelUpgradeInfos)[k] || !(*weapon->LevelUpgradeInfos)[k]->UpgradeInfo)
      throw InvalidOperationError("The running level step is not configured.");
    Ref<CM::UpgradeInfo> step = (*weapon->LevelUpgradeInfos)[k]->UpgradeInfo;
    int32_t cost = 0;
    if (!reqData->AdmobBy) {
      int32_t stepPrice = ConfigDataHelper::GetWeaponGoldUpgrade(weapon, k, c, 1);
      cost = ConfigDataHelper::GetFinishNowGold(stepPrice, ConfigDataHelper::GetDownTimePercent(), step->Time,
                                                (*record->UpgradeTime)[0] - now);
      // No finish for nothing, as for turrets and supporters.
      if (cost < 1) return;
      if (info->Gold < cost) return call.Refuse(ReturnCode::NotEnoughGold);
    }
    auto data = New<RS::UpgradeWeaponLevelResponseData>();
    if (!reqData->AdmobBy) {
      info->Gold -= cost;
      data->Amount = info->Gold;
    }
    (*record->UpgradeTime)[0] = reqData->AdmobBy ? now.AddSeconds(-step->Time1Video) : now.AddDays(-1);
    data->WeaponInfo = CopyWeapon(record);
    call.Succeed(data);
    call.Answer().IsLocal = false;
    call.Queue(AnyObject(reqData), api_detail::kUnlockUpgradeWeaponLevel);
    call.Changed(OfflineFiles::Account);
  });
}

DB::RecordAnswer<RS::UpgradeWeaponResponseData> C_LocalDatabaseManager::UpgradeAllWeapon(
    Ref<RQ::UpgradeAllWeaponRequestData> reqData) {
  using Data = Ref<RS::UpgradeWeaponResponseData>;
  // Sells the remaining level steps for the configured total less what GetWeaponPurchasedCost
  // finds paid, and raises the accessories in the same purchase. With a total of 2000 and paid
  // steps worth 300, it takes 1700 gold.
  return RunOffline<Data>("UpgradeAllWeapon", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    if (!weapon || !weapon->LevelUpgradeInfos) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    if (!record) throw InvalidOperationError("The weapon is not owned.");
    int32_t price = weapon->UpgradeGoldPrice - GetWeaponPurchasedCost(record, weapon);
    // A weapon with no configured total, or with nothing left to pay, is answered as failed and
    // stays unchanged.
    if (weapon->UpgradeGoldPrice == 0 || price <= 0) return;
    if (info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    int32_t tutorialStep = UpgradeTutorialStep(reqData->NoUpdateStep, reqData->WeaponID, {7, 18, 26, 38});
    DateTime over = DateTime::UtcNow().AddDays(-kTimeIsOver);
    info->Gold -= price;
    if (!record->AccessoryLevel) record->AccessoryLevel = NewList<int32_t>();
    // The three lists can differ in length, so each is checked against its own size. With four
    // accessory levels and two end times, all four levels are raised but only the first two ends
    // are moved. No list grows here.
    for (size_t i = 0; i < record->AccessoryLevel->size(); ++i) {
      (*record->AccessoryLevel)[i] = 5;
      if (record->UpgradeTime && i < record->UpgradeTime->size()) (*record->UpgradeTime)[i] = over;
      if (record->Ads && i < record->Ads->size()) (*record->Ads)[i] = 0;
    }
    // The scope level comes from the weapon's configured accessories, not from what the record
    // held before.
    record->ScopeLevel = GetLevelScope(weapon->AccessoryInfos);
    record->Level = 5;
    if (tutorialStep >= 0) info->TutStep = tutorialStep;
    auto data = New<RS::UpgradeWeaponResponseData>();
    data->WeaponInfo = CopyWeapon(record);
    call.Succeed(data);
    call.Answer().IsLocal = false;
    call.Queue(AnyObject(reqData), api_detail::kUpgradeAllWeapon);
    call.Changed(OfflineFiles::Account);
  });
}

// Adds up the gold value of the level steps in effect on the server's clock; accessories are not
// counted. With step prices 100, 150 and 200, a weapon at effective level 2 has paid 250. Missing
// elements are passed over, and a level above the table's size stops at its last element.
int32_t C_LocalDatabaseManager::GetWeaponPurchasedCost(const Ref<CM::WeaponInfo>& weaponInDB,
                                                       const Ref<CM::Weapon>& weaponInSD) {
  if (!weaponInSD->LevelUpgradeInfos) return 0;
  int32_t c = static_cast<int32_t>(weaponInSD->LevelUpgradeInfos->size());
  int32_t effective = weaponInDB->GetLevel(RequestResponeHandler::UtcNow());
  // The level upgrade from level k is priced by step k, so a weapon at level L has paid steps 0
  // to L - 1: the same steps the data manager counts, so both sides reach the same gold.
  int64_t sum = 0;
  for (int32_t k = 0; k < c && k < effective; ++k)
    if ((*weaponInSD->LevelUpgradeInfos)[k]) sum += ConfigDataHelper::GetWeaponGoldUpgrade(weaponInSD, k, c, 1);
  return static_cast<int32_t>(sum);
}

// ---- turrets -----------------------------------------------------------------------------------

DB::RecordAnswer<RS::UpgradeTurretLevelResponseData> C_LocalDatabaseManager::UpgradeTurretLevel(
    Ref<RQ::UpgradeTurretRequestData> reqData) {
  // The kind and the answer type are named here and the rest is deduced. The small function passed
  // last tells the shared code which field of the answer takes the copied record.
  return UpgradeItemLevel<TurretKind, RS::UpgradeTurretLevelResponseData>(
      api_detail::kUpgradeTurretLevel, reqData,
      [](RS::UpgradeTurretLevelResponseData& d, Ref<CM::TurretInfo> r) { d.TurretInfo = std::move(r); });
}

DB::RecordAnswer<RS::UpgradeTurretLevelResponseData> C_LocalDatabaseManager::UnlockUpgradeTurretLevel(
    Ref<RQ::UnlockUpgradeTurretRequestData> reqData) {
  // The flag is worked out before FinishItemLevel can test the request, so a null request has to
  // be caught here as well; it then passes false and is refused inside.
  return FinishItemLevel<TurretKind, RS::UpgradeTurretLevelResponseData>(
      api_detail::kUnlockUpgradeTurretLevel, reqData, reqData && reqData->AdmobBy,
      [](RS::UpgradeTurretLevelResponseData& d, Ref<CM::TurretInfo> r) { d.TurretInfo = std::move(r); });
}

DB::RecordAnswer<RS::UpgradeAllTurretResponseData> C_LocalDatabaseManager::UpgradeAllTurret(
    Ref<RQ::UpgradeAllTurretRequestData> reqData) {
  return BuyAllItemLevels<TurretKind, RS::UpgradeAllTurretResponseData>(
      api_detail::kUpgradeAllTurret, reqData,
      [](RS::UpgradeAllTurretResponseData& d, Ref<CM::TurretInfo> r) { d.TurretInfo = std::move(r); });
}

int32_t C_LocalDatabaseManager::GetTurretPurchasedCost(const Ref<CM::TurretInfo>& itemInDB,
                                                       const Ref<CM::Turret>& itemInSD, int32_t& unlock_amount) {
  // Turrets take their effective level from DateTime::UtcNow(), where supporters and weapons use
  // RequestResponeHandler::UtcNow().
  return PurchasedLevelCost<TurretKind>(itemInDB, itemInSD, unlock_amount);
}

int32_t C_LocalDatabaseManager::GetTurretTotalCost(const Ref<CM::Turret>& itemInSD, int32_t& total_unlock) {
  return TotalLevelCost(itemInSD, total_unlock);
}

// ---- supporters --------------------------------------------------------------------------------

DB::RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_LocalDatabaseManager::UpgradeSupporterLevel(
    Ref<RQ::UpgradeSupporterRequestData> reqData) {
  // A first upgrade of a supporter the account does not hold creates its record at level 1, the
  // first step of the table being element 1.
  return UpgradeItemLevel<SupporterKind, RS::UpgradeSupporterLevelResponseData>(
      api_detail::kUpgradeSupporterLevel, reqData,
      [](RS::UpgradeSupporterLevelResponseData& d, Ref<CM::SupporterInfo> r) { d.SupporterInfo = std::move(r); });
}

DB::RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_LocalDatabaseManager::UnlockUpgradeSupporterLevel(
    Ref<RQ::UnlockUpgradeSupporterRequestData> reqData) {
  // GoldBy has the opposite sense to the turrets' AdmobBy: true here takes gold and ends the
  // upgrade by Time1Video, while false ends it for free, a day back.
  return FinishItemLevel<SupporterKind, RS::UpgradeSupporterLevelResponseData>(
      api_detail::kUnlockUpgradeSupporterLevel, reqData, reqData && reqData->GoldBy,
      [](RS::UpgradeSupporterLevelResponseData& d, Ref<CM::SupporterInfo> r) { d.SupporterInfo = std::move(r); });
}

DB::RecordAnswer<RS::UpgradeAllSupporterResponseData> C_LocalDatabaseManager::UpgradeAllSupporter(
    Ref<RQ::UpgradeAllSupporterRequestData> reqData) {
  // The supporter does not have to be in the account: its record is created and kept once the gold
  // is known to be enough.
  return BuyAllItemLevels<SupporterKind, RS::UpgradeAllSupporterResponseData>(
      api_detail::kUpgradeAllSupporter, reqData,
      [](RS::UpgradeAllSupporterResponseData& d, Ref<CM::SupporterInfo> r) { d.SupporterInfo = std::move(r); });
}

int32_t C_LocalDatabaseManager::GetSupporterPurchasedCost(const Ref<CM::SupporterInfo>& itemInDB,
                                                          const Ref<CM::Supporter>& itemInSD, int32_t& unlock_amount) {
  return PurchasedLevelCost<SupporterKind>(itemInDB, itemInSD, unlock_amount);
}

int32_t C_LocalDatabaseManager::GetSupporterTotalCost(const Ref<CM::Supporter>& itemInSD, int32_t& total_unlock) {
  // Both item kinds share the one template because it reads only UpgradeInfos and
  // UpgradeGoldPrice, which both config types have. The config must not be null.
  return TotalLevelCost(itemInSD, total_unlock);
}
