// Offline chance upgrades (weapon parts, turret and supporter levels), the success bonus an ad
// adds, and the unlock waits that an ad shortens and gold ends.
#include <algorithm>
#include <cstdint>

#include "base/Numeric.h"
#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/RequestResponeHandler.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/LocalItemKinds.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

constexpr int32_t kAmmoFirst = 9;  // part numbers 9..12 are special ammunition
constexpr int32_t kAmmoLast = 12;
// Both values are part types of a request, not slots. Full picks the branch of UnlockUpgradeWeapon
// that finishes the whole weapon, while Scope marks the part whose level is also kept in
// ScopeLevel, so that field has to be updated along with the slot's level.
constexpr int32_t kFull = static_cast<int32_t>(CE::AccessoryType::Full);
constexpr int32_t kScope = static_cast<int32_t>(CE::AccessoryType::Scope);

// Reads a per-slot list that may be missing or shorter than the slot asked for. The checks use it
// before PadPartLists has run, so a call that is refused need not pad the weapon's record first.
template <class T>
T SlotOr(const List<T>& list, int32_t s, T fallback) {
  return list && s >= 0 && s < static_cast<int32_t>(list->size()) ? (*list)[s] : fallback;
}

// The feature settings of the unlock waits (0 without a feature record).
struct WaitSettings {
  float reduceTimePercent = 0, timeR = 0, videoExchangeGold = 0;
  static WaitSettings Read() {
    WaitSettings w;
    if (Ref<CM::FeatureConfig> f = ConfigOrNull([] { return ConfigDataHelper::GetFeatureConfig(); })) {
      w.reduceTimePercent = f->ReduceTimePercent;
      w.timeR = f->TimeR;
      w.videoExchangeGold = f->VideoExchageGold;
    }
    return w;
  }
};

// One part step of a weapon: the step's UpgradeInfo, its index k in its table, the table's size C.
struct PartStep {
  Ref<CM::UpgradeInfo> info;
  int32_t k = 0, c = 0;
};

// The step that raises part `type` from level `level`: element L of an accessory's table, element
// L + 1 of an ammunition's (whose element 0 is the plain ammunition). Null info when there is none.
PartStep StepOfPart(const Ref<CM::Weapon>& weapon, int32_t type, int32_t level) {
  // The two branches differ only in the index. A part at level 2 gives k = 2 for an accessory and
  // k = 3 for ammunition. When the weapon has no such part, k and c stay 0 and info stays null, so
  // callers must test info before they use the numbers.
  PartStep step;
  if (type < kAmmoFirst) {
    Ref<CM::Accessory> accessory = DB::GetAccessory(type, weapon);
    if (!accessory) return step;
    step.k = level;
    step.c = accessory->AccessoryUpgradeInfos ? static_cast<int32_t>(accessory->AccessoryUpgradeInfos->size()) : 0;
    step.info = DB::GetUpgradeInfoAccessory(weapon, type, level);
  } else {
    Ref<CM::Ammo> ammo = DB::GetAmmo(type, weapon);
    if (!ammo) return step;
    step.k = level + 1;
    step.c = ammo->AmmoUpgradeInfos ? static_cast<int32_t>(ammo->AmmoUpgradeInfos->size()) : 0;
    step.info = DB::GetUpgradeInfoAmmo(weapon, type, level + 1);
  }
  return step;
}

// ---- turret and supporter levels, written once over the kind --------------------------------

template <class Kind, class Data, class Req, class Put>
Answer<Ref<Data>> UpgradeItemByChance(const PathRow& row, const Ref<Req>& reqData, Put put) {
  // Raises an item by one level. The refusals all come before the roll, and the payment and the
  // record's changes after it, so a refused call takes no money. Kind supplies the configuration,
  // prices and copying, and put stores the copied record in the field that the particular response
  // type has for it.
  return RunOffline<Ref<Data>>(row.twin, [&](OfflineCall<Ref<Data>>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<typename Kind::Item> item = Kind::Config(reqData->ItemID);
    if (!item || !item->UpgradeInfos) return call.Refuse(ReturnCode::InvalidArguments);
    // Set when the account had no record of the item and a new one was made. That record is handed
    // to KeepNewRecord only after the last refusal, so a refused attempt does not add an item to
    // the account.
    bool created = false;
    Ref<typename Kind::Record> record = RecordOrNew<Kind>(account, reqData->ItemID, created);
    if (!record) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t c = LevelCount(item);
    // The level being bought, which is also the index of its step. With c = 5, a record at level 3
    // gets k = 4 and may go on, while one at level 4 gets k = 5 and is refused as complete.
    int32_t k = record->Level + 1;
    if (k >= c) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::UpgradeInfo> step = LevelStep(item, k);
    // The account level is checked for cash only; gold buys a step that is still locked. A null
    // step has no lock to check and, further down, counts as having no upgrade time.
    if (reqData->CashBy && step && info->Level < step->LevelUnlock) return call.Refuse(ReturnCode::LockedItem);
    int32_t price = reqData->CashBy ? Kind::CashStep(item, k, c) : Kind::GoldStep(item, k, c);
    if (reqData->CashBy && info->Cash < price) return call.Refuse(ReturnCode::NotEnoughCash);
    if (!reqData->CashBy && info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    // A gold upgrade is certain. Only a cash upgrade is rolled, from the step's base chance and
    // the bonus that AdRateItem has stored in the record's Rate.
    bool success = true;
    if (reqData->CashBy) {
      int32_t base = ConfigDataHelper::GetUpgradeBase(k, c);
      success = kItemLevelRoll.Succeeds(static_cast<float>(base), record->Rate, DrawRoll(kItemLevelRoll));
    }
    DateTime now = DateTime::UtcNow();
    // The price is taken whether the roll was won or lost. The balance was compared with the same
    // price above, so it cannot fall below zero here.
    if (reqData->CashBy)
      info->Cash -= price;
    else
      info->Gold -= price;
    // Done for a lost roll too, so the account keeps the new record at its old level.
    if (created) KeepNewRecord(account, record);
    auto data = New<Data>();
    if (success) {
      record->Level = k;
      Kind::OnNewLevel(*record);
      // Only a cash upgrade with a configured time starts a wait: a Time of 600 puts UpgradeTime
      // ten minutes ahead. A gold upgrade, or a step without a time, gets a moment 15 hours in the
      // past instead.
      int32_t time = step ? step->Time : 0;
      record->UpgradeTime = reqData->CashBy && time > 0 ? now.AddSeconds(time) : now.AddHours(-15);
      put(*data, Kind::Copy(record));
      reqData->SS = true;
    } else {
      // The level, the bonus and the upgrade time stay as they were, and the response is left
      // without the item's record.
      reqData->FL = true;
    }
    // A lost roll is still a completed call: it is answered as a success, and the caller learns
    // the outcome from the request's flags and the missing record.
    call.Succeed(data);
    // The request must be queued after SS or FL is set, because the outcome was drawn here and
    // travels with it.
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Account);
  });
}

// Raises the bonus used by the item's next cash roll; no cash or gold moves. The bonus belongs to
// the step after the current level, so k is worked out exactly as in UpgradeItemByChance.
template <class Kind, class Data, class Req, class Put>
Answer<Ref<Data>> AdRateItem(const PathRow& row, const Ref<Req>& reqData, Put put) {
  return RunOffline<Ref<Data>>(row.twin, [&](OfflineCall<Ref<Data>>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    Ref<typename Kind::Item> item = Kind::Config(reqData->ItemID);
    if (!item || !item->UpgradeInfos) return call.Refuse(ReturnCode::InvalidArguments);
    bool created = false;
    Ref<typename Kind::Record> record = RecordOrNew<Kind>(account, reqData->ItemID, created);
    if (!record) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t c = LevelCount(item);
    int32_t k = record->Level + 1;
    // Worked out from the step's base chance, the bonus so far, the item's own Rate and the step's
    // maximum. This comes before the record is kept or changed, so an exception here leaves both
    // as they were.
    float next = BonusAfterAd(ConfigDataHelper::GetUpgradeBase(k, c), record->Rate, item->Rate,
                              ConfigDataHelper::GetUpgradeMax(k, c));
    if (created) KeepNewRecord(account, record);
    record->Rate = next;
    auto data = New<Data>();
    // The copy is made after the new bonus is written, so the response shows the raised value.
    put(*data, Kind::Copy(record));
    call.Succeed(data);
    call.Queue(AnyObject(reqData), row);
    call.Changed(OfflineFiles::Account);
  });
}

}  // namespace

// ---- weapon parts ------------------------------------------------------------------------------

DB::RecordAnswer<RS::UpgradeWeaponResponseData> C_LocalDatabaseManager::UpgradeWeapon(
    Ref<RQ::UpgradeWeaponRequestData> reqData) {
  using Data = Ref<RS::UpgradeWeaponResponseData>;
  // Checks, then the roll, then payment and record changes, in the same order as
  // UpgradeItemByChance. The weapon must already be owned: a missing record is refused here, not
  // created.
  return RunOffline<Data>("UpgradeWeapon", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    if (!weapon || !weapon->AccessoryInfos || !record) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t type = reqData->AccessoryType;
    int32_t s = type - 1;
    // Only the twelve part slots can be upgraded; the weapon itself (0) and "every part" (13) cannot.
    if (s < 0 || s >= kPartSlots) return call.Refuse(ReturnCode::InvalidArguments);
    // Lists in the weapon's record are indexed by slot, one below the part type. A slot with no
    // entry yet counts as level 0.
    int32_t level = SlotOr(record->AccessoryLevel, s, 0);
    PartStep step = StepOfPart(weapon, type, level);
    if (!step.info) return call.Refuse(ReturnCode::InvalidArguments);
    // Here the account level binds gold as well as cash, unlike for turrets and supporters.
    if (info->Level < step.info->LevelUnlock) return call.Refuse(ReturnCode::LockedItem);
    int32_t n = PartCount(weapon);
    int32_t price = reqData->CashBy ? ConfigDataHelper::GetWeaponCashUpgrade(weapon, step.k, step.c, n)
                                    : ConfigDataHelper::GetWeaponGoldUpgrade(weapon, step.k, step.c, n);
    if (reqData->CashBy && info->Cash < price) return call.Refuse(ReturnCode::NotEnoughCash);
    if (!reqData->CashBy && info->Gold < price) return call.Refuse(ReturnCode::NotEnoughGold);
    bool success = true;
    if (reqData->CashBy) {
      // A slot without a stored bonus is rolled on the base chance alone.
      float base = static_cast<float>(ConfigDataHelper::GetUpgradeBase(step.k, step.c));
      success = kWeaponPartRoll.Succeeds(base, SlotOr(record->UpgradeRate, s, 0.0f), DrawRoll(kWeaponPartRoll));
    }
    DateTime now = DateTime::UtcNow();
    if (reqData->CashBy)
      info->Cash -= price;
    else
      info->Gold -= price;
    // The writes below index the lists by slot without a bounds check, so the padding must come
    // first. It also has to follow the SlotOr reads of level and bonus, which are meant to see the
    // record as it was.
    PadPartLists(record, now, true);
    auto data = New<RS::UpgradeWeaponResponseData>();
    // A win raises the level by one and clears the ad count and the bonus. The upgrade time goes
    // 1000 days back, so a wait counted from it has already run out, if it is shorter than that. A
    // lost roll keeps the bonus for the next attempt and returns no weapon record.
    if (success) {
      // The index was taken before the level rises, so a scope going from level 2 to 3 has k = 2
      // and gets ScopeLevel 3, in step with its slot's level.
      if (type == kScope) record->ScopeLevel = step.k + 1;
      (*record->UpgradeTime)[s] = now.AddDays(-1000);
      (*record->Ads)[s] = 0;
      (*record->AccessoryLevel)[s] += 1;
      (*record->UpgradeRate)[s] = 0;
      data->WeaponInfo = CopyWeapon(record);
    }
    // The replayed call carries the outcome of the roll.
    reqData->SS = success;
    reqData->FL = !success;
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kUpgradeWeapon);
    call.Changed(OfflineFiles::Account);
  });
}

// Raises the bonus that UpgradeWeapon adds to the part's next cash roll. It is kept per slot in
// UpgradeRate and goes back to 0 when that part gains a level.
DB::RecordAnswer<RS::AdUpgradeRateWeaponResponseData> C_LocalDatabaseManager::AdUpgradeRateWeapon(
    Ref<RQ::AdUpgradeRateWeaponRequestData> reqData) {
  using Data = Ref<RS::AdUpgradeRateWeaponResponseData>;
  return RunOffline<Data>("AdUpgradeRateWeapon", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    if (!weapon || !weapon->AccessoryInfos) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::WeaponInfo> record = FindWeapon(NeedAccount(), reqData->WeaponID);
    // An unowned weapon leaves by an exception, not by a refusal as in UpgradeWeapon, so its
    // answer is decided by how RunOffline treats a throw.
    if (!record) throw InvalidOperationError("The weapon is not owned.");
    int32_t type = reqData->AccessoryType;
    int32_t s = type - 1;
    if (s < 0 || s >= kPartSlots) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t level = SlotOr(record->AccessoryLevel, s, 0);
    // The same indexing as in StepOfPart, so the bonus is worked out for the very step that
    // UpgradeWeapon will roll next: level 2 means k = 2 for an accessory and k = 3 for ammunition.
    int32_t k = level, c = 0;
    if (type < kAmmoFirst) {
      if (Ref<CM::Accessory> accessory = GetAccessory(type, weapon); accessory && accessory->AccessoryUpgradeInfos)
        c = static_cast<int32_t>(accessory->AccessoryUpgradeInfos->size());
    } else if (Ref<CM::Ammo> ammo = GetAmmo(type, weapon)) {
      k = level + 1;
      c = ammo->AmmoUpgradeInfos ? static_cast<int32_t>(ammo->AmmoUpgradeInfos->size()) : 0;
    }
    float next = BonusAfterAd(ConfigDataHelper::GetUpgradeBase(k, c), SlotOr(record->UpgradeRate, s, 0.0f),
                              weapon->Rate, ConfigDataHelper::GetUpgradeMax(k, c));
    // The new bonus is computed first, while the record is still untouched; the padding then makes
    // sure that slot s exists for the write that follows.
    PadPartLists(record, DateTime::UtcNow(), true);
    (*record->UpgradeRate)[s] = next;
    auto data = New<RS::AdUpgradeRateWeaponResponseData>();
    data->WeaponInfo = CopyWeapon(record);
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kAdUpgradeRateWeapon);
    call.Changed(OfflineFiles::Account);
  });
}

// Finishes a whole weapon for gold, or deals with the wait of one slot: an ad shortens it and gold
// ends it. The wait is never stored as a remaining time. It is counted from UpgradeTime, so both
// ways work by moving that moment into the past.
DB::RecordAnswer<RS::UnlockUpgradeWeaponResponseData> C_LocalDatabaseManager::UnlockUpgradeWeapon(
    Ref<RQ::UnlockUpgradeWeaponRequestData> reqData) {
  using Data = Ref<RS::UnlockUpgradeWeaponResponseData>;
  return RunOffline<Data>("UnlockUpgradeWeapon", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    // Every attempt reaches the server, refused and failed ones included.
    call.Queue(AnyObject(reqData), api_detail::kUnlockUpgradeWeapon);
    // From here on the request is already queued, so a refusal has to go through RefuseQueued;
    // plain Refuse fits only the null request above, which queued nothing.
    call.Changed(OfflineFiles::Account);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    if (!weapon || !weapon->AccessoryInfos || !record) return call.RefuseQueued(ReturnCode::InvalidArguments);
    // A wait is shortened and priced by the time left on the server's clock, the one the screens
    // show it by: the gold shown is the gold taken, whatever the device's clock says.
    DateTime now = RequestResponeHandler::UtcNow();
    WaitSettings wait = WaitSettings::Read();
    int32_t type = reqData->AccessoryType;

    // This type must be handled before the slot code, whose range check would refuse it.
    if (type == kFull) {
      int32_t paidCount = 0, totalCount = 0;
      int32_t paid = GetWeaponPurchasedCost(record, weapon, paidCount);
      int32_t total = GetWeaponTotalCost(weapon, weapon->AccessoryInfos, weapon->AmmoInfos, totalCount);
      // The price covers only what is left to buy, scaled and cut to a whole number. With a scale
      // of 0.5, a total of 1000 and 400 already paid, it is 300.
      int32_t cost = TruncToInt32(weapon->UnlockFullUpgradeScale * static_cast<float>(total - paid));
      // A cost of zero or less means that the steps already bought are worth the weapon's full
      // price, or that the scaled rest is below one gold, so there is nothing to sell.
      if (total == 0 || cost <= 0) return call.RefuseQueued(ReturnCode::InternalServerError);
      if (info->Gold < cost) return call.RefuseQueued(ReturnCode::NotEnoughGold);
      // Worked out before the first change but written only after the levels are set. A negative
      // result leaves the account's tutorial step alone.
      int32_t tutorialStep = UpgradeTutorialStep(reqData->NoUpdateStep, reqData->WeaponID, {7, 18, 26, 38});
      info->Gold -= cost;
      PadPartLists(record, now, false);
      // Every slot entry goes to level 5, whatever the length of its own table;
      // GetWeaponPurchasedCost copes with that by stopping at the table's end. The other two lists
      // are checked separately because their lengths may differ from the level list.
      for (int32_t s = 0; s < static_cast<int32_t>(record->AccessoryLevel->size()); ++s) {
        (*record->AccessoryLevel)[s] = 5;
        if (s < static_cast<int32_t>(record->UpgradeTime->size())) (*record->UpgradeTime)[s] = now.AddDays(-1000);
        if (s < static_cast<int32_t>(record->Ads->size())) (*record->Ads)[s] = 0;
      }
      record->ScopeLevel = GetLevelScope(weapon->AccessoryInfos);
      if (tutorialStep >= 0) info->TutStep = tutorialStep;
      auto data = New<RS::UnlockUpgradeWeaponResponseData>();
      data->WeaponInfo = CopyWeapon(record);
      data->Gold = cost;
      // The number of steps this purchase added, for example 40 in total less 12 owned gives 28.
      // It is reported as at least 1.
      data->UnlockAmount = std::max(1, totalCount - paidCount);
      return call.Succeed(data);
    }

    // One slot's wait: slot 11 is the weapon's own, the others are its parts.
    int32_t s = type == 0 ? 11 : type - 1;
    if (type < 0 || type > kAmmoLast) return call.RefuseQueued(ReturnCode::InvalidArguments);
    // A slot without a stored time is treated as having started just now, so its whole wait is
    // still ahead.
    DateTime t = SlotOr(record->UpgradeTime, s, now);
    int32_t partLevel = SlotOr(record->AccessoryLevel, s, 0);
    // The wait belongs to the step that was already bought, not to the next one as in StepOfPart.
    // A part at level 3 came from element 2 of an accessory's table but from element 3 of an
    // ammunition's. The weapon itself has no step, hence -1.
    int32_t levelBefore;
    Ref<CM::UnlockInfo> unlock;
    if (type == 0) {
      levelBefore = -1;
      unlock = weapon->UnlockInfo;
    } else if (type < kAmmoFirst) {
      levelBefore = partLevel - 1;
      Ref<CM::UpgradeInfo> step = GetUpgradeInfoAccessory(weapon, type, levelBefore);
      unlock = step ? step->UnlockInfo : nullptr;
    } else {
      levelBefore = partLevel;
      Ref<CM::UpgradeInfo> step = GetUpgradeInfoAmmo(weapon, type, levelBefore);
      unlock = step ? step->UnlockInfo : nullptr;
    }
    // A slot whose step has no wait configured has nothing to finish.
    if (!unlock) return call.RefuseQueued(ReturnCode::InvalidArguments);
    // The configured wait is in minutes and runs from t. With a wait of 30 minutes begun 10
    // minutes ago, 20 are left; once the wait is over, the value is negative.
    TimeSpan left = t.AddMinutes(ConfigDataHelper::GetWeaponTimeUpgrade(unlock)) - now;

    if (reqData->AdmobBy) {
      // The earliest date there is cannot be moved further back, so an ad has nothing to shorten
      // here.
      if (t == DateTime::MinValue()) return call.RefuseQueued(ReturnCode::InternalServerError);
      // Moving the start back brings the end nearer by the same amount: a 60-minute wait begun at
      // 10:00 and cut by 15 minutes starts at 9:45 and ends at 10:45. The slot's Ads count then
      // goes down by one.
      DateTime moved = EarlierBy(t, AdWaitReduction(left, wait.reduceTimePercent, wait.timeR));
      PadPartLists(record, now, false);
      (*record->UpgradeTime)[s] = moved;
      (*record->Ads)[s] -= 1;
    } else {
      int32_t videos = VideosForWait(unlock->VideoMin, left, wait.reduceTimePercent, wait.timeR);
      // A wait can be ended with gold but not with cash.
      if (reqData->CashBy) return call.RefuseQueued(ReturnCode::InternalServerError);
      // The time left is expressed as a number of videos and each is priced in gold, with the
      // fraction dropped: 3 videos at 2.5 gold cost 7.
      int32_t cost = TruncToInt32(wait.videoExchangeGold * static_cast<float>(videos));
      if (info->Gold < cost) return call.RefuseQueued(ReturnCode::NotEnoughGold);
      // Computed before the gold is taken, so a failure in the date arithmetic cannot leave the
      // player charged for a wait that did not end.
      DateTime moved = EarlierBy(t, TimeSpan::FromDays(10000));
      info->Gold -= cost;
      PadPartLists(record, now, false);
      // For an accessory, levelBefore + 1 is the level the slot already has; ending the wait
      // copies it to ScopeLevel and does not raise the part again.
      if (type == kScope) record->ScopeLevel = levelBefore + 1;
      (*record->UpgradeTime)[s] = moved;
      (*record->Ads)[s] = 0;
    }
    auto data = New<RS::UnlockUpgradeWeaponResponseData>();
    data->WeaponInfo = CopyWeapon(record);
    call.Succeed(data);
  });
}

// Adds up the gold price of the steps the weapon already has, including those that were bought
// with cash, and counts them in unlock_amount. Missing level lists, parts or tables add nothing.
int32_t C_LocalDatabaseManager::GetWeaponPurchasedCost(const Ref<CM::WeaponInfo>& weaponInDB,
                                                       const Ref<CM::Weapon>& weaponInSD, int32_t& unlock_amount) {
  unlock_amount = 0;
  int32_t n = PartCount(weaponInSD);
  int64_t sum = 0;
  if (!weaponInDB->AccessoryLevel) return 0;
  for (int32_t s = 0; s < static_cast<int32_t>(weaponInDB->AccessoryLevel->size()); ++s) {
    int32_t c = (*weaponInDB->AccessoryLevel)[s];
    if (c == 0) continue;
    int32_t type = s + 1;
    if (type < kAmmoFirst) {
      Ref<CM::Accessory> accessory = GetAccessory(type, weaponInSD);
      if (!accessory || !accessory->AccessoryUpgradeInfos) continue;
      int32_t count = static_cast<int32_t>(accessory->AccessoryUpgradeInfos->size());
      // Level 2 of an accessory stands for elements 0 and 1. The table's size also bounds the
      // loop, since a stored level may be higher than the table is long.
      for (int32_t k = 0; k <= c - 1 && k < count; ++k) {
        sum += ConfigDataHelper::GetWeaponGoldUpgrade(weaponInSD, k, count, n);
        ++unlock_amount;
      }
    } else {
      Ref<CM::Ammo> ammo = GetAmmo(type, weaponInSD);
      if (!ammo || !ammo->AmmoUpgradeInfos) continue;
      int32_t count = static_cast<int32_t>(ammo->AmmoUpgradeInfos->size());
      // Ammunition starts at element 1, because element 0 is the plain kind and was not bought:
      // level 2 stands for elements 1 and 2. These are the same indexes UpgradeWeapon uses to
      // price the steps.
      for (int32_t k = 1; k <= c && k < count; ++k) {
        sum += ConfigDataHelper::GetWeaponGoldUpgrade(weaponInSD, k, count, n);
        ++unlock_amount;
      }
    }
  }
  return static_cast<int32_t>(sum);
}

// The total is the weapon's configured price, not a sum over its steps. The loops only count the
// steps that hold an UpgradeInfo, for the amount reported by a full unlock.
int32_t C_LocalDatabaseManager::GetWeaponTotalCost(const Ref<CM::Weapon>& weaponInSD,
                                                   const List<Ref<CM::Accessory>>& GetAllAccessory,
                                                   const List<Ref<CM::Ammo>>& GetAllAmmo, int32_t& total_unlock) {
  total_unlock = 0;
  if (GetAllAccessory) {
    for (const Ref<CM::Accessory>& a : *GetAllAccessory) {
      if (!a || !a->AccessoryUpgradeInfos) continue;
      for (const auto& step : *a->AccessoryUpgradeInfos)
        if (step && step->UpgradeInfo) ++total_unlock;
    }
  }
  if (GetAllAmmo) {
    for (const Ref<CM::Ammo>& a : *GetAllAmmo) {
      if (!a || !a->AmmoUpgradeInfos) continue;
      for (const auto& step : *a->AmmoUpgradeInfos)
        if (step && step->UpgradeInfo) ++total_unlock;
    }
  }
  return weaponInSD->UpgradeGoldPrice;
}

// ---- turret and supporter levels ----------------------------------------------------------------

DB::RecordAnswer<RS::UpgradeTurretResponseData> C_LocalDatabaseManager::UpgradeTurret(
    Ref<RQ::UpgradeTurretRequestData> reqData) {
  // The lambda fills the one field whose name differs between the turret and supporter responses;
  // the remaining work is shared through the Kind type.
  return UpgradeItemByChance<TurretKind, RS::UpgradeTurretResponseData>(
      api_detail::kUpgradeTurret, reqData,
      [](RS::UpgradeTurretResponseData& d, Ref<CM::TurretInfo> r) { d.TurretInfo = std::move(r); });
}

DB::RecordAnswer<RS::AdUpgradeRateTurretResponseData> C_LocalDatabaseManager::AdUpgradeRateTurret(
    Ref<RQ::AdUpgradeRateTurretRequestData> reqData) {
  return AdRateItem<TurretKind, RS::AdUpgradeRateTurretResponseData>(
      api_detail::kAdUpgradeRateTurret, reqData,
      [](RS::AdUpgradeRateTurretResponseData& d, Ref<CM::TurretInfo> r) { d.TurretInfo = std::move(r); });
}

DB::RecordAnswer<RS::UpgradeSupporterResponseData> C_LocalDatabaseManager::UpgradeSupporter(
    Ref<RQ::UpgradeSupporterRequestData> reqData) {
  return UpgradeItemByChance<SupporterKind, RS::UpgradeSupporterResponseData>(
      api_detail::kUpgradeSupporter, reqData,
      [](RS::UpgradeSupporterResponseData& d, Ref<CM::SupporterInfo> r) { d.SupporterInfo = std::move(r); });
}

DB::RecordAnswer<RS::AdUpgradeRateSupporterResponseData> C_LocalDatabaseManager::AdUpgradeRateSupporter(
    Ref<RQ::AdUpgradeRateSupporterRequestData> reqData) {
  return AdRateItem<SupporterKind, RS::AdUpgradeRateSupporterResponseData>(
      api_detail::kAdUpgradeRateSupporter, reqData,
      [](RS::AdUpgradeRateSupporterResponseData& d, Ref<CM::SupporterInfo> r) { d.SupporterInfo = std::move(r); });
}

DB::RecordAnswer<RS::UnlockUpgradeTurretResponseData> C_LocalDatabaseManager::UnlockUpgradeTurret(
    Ref<RQ::UnlockUpgradeTurretRequestData> reqData) {
  using Data = Ref<RS::UnlockUpgradeTurretResponseData>;
  // Works on a turret's wait as UnlockUpgradeWeapon does on a slot's, but the request is queued
  // only after the change has been made, so refusals here use plain Refuse and queue nothing.
  return RunOffline<Data>("UnlockUpgradeTurret", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(reqData->ItemID);
    Ref<CM::TurretInfo> record = FindTurret(account, reqData->ItemID);
    if (!turret || !record) return call.Refuse(ReturnCode::InvalidArguments);
    DateTime t = record->UpgradeTime;
    Ref<CM::UnlockInfo> unlock;
    // At level 0 a turret that is still locked waits on its own unlock. Otherwise the wait is that
    // of the step for the current level, because the level was already raised when the step was
    // bought.
    if (record->Level == 0 && CheckTurretLocked(record, turret)) {
      unlock = turret->UnlockInfo;
    } else if (Ref<CM::UpgradeInfo> step = LevelStep(turret, record->Level)) {
      unlock = step->UnlockInfo;
    }
    if (!unlock) return call.Refuse(ReturnCode::InvalidArguments);
    // On the server's clock, as the screens show it (see UnlockUpgradeWeapon).
    DateTime now = RequestResponeHandler::UtcNow();
    TimeSpan left = t.AddMinutes(ConfigDataHelper::GetTurretTimeUpgrade(unlock)) - now;
    WaitSettings wait = WaitSettings::Read();
    auto data = New<RS::UnlockUpgradeTurretResponseData>();
    if (reqData->AdmobBy) {
      if (t == DateTime::MinValue()) return;
      // The start of the wait moves back, as for a weapon slot, and the ad count drops by one; the
      // response reports a price of 0.
      record->UpgradeTime = EarlierBy(t, AdWaitReduction(left, wait.reduceTimePercent, wait.timeR));
      record->Ad -= 1;
      data->Gold = 0;
    } else {
      int32_t videos = VideosForWait(unlock->VideoMin, left, wait.reduceTimePercent, wait.timeR);
      if (reqData->CashBy) return;
      int32_t cost = TruncToInt32(wait.videoExchangeGold * static_cast<float>(videos));
      if (info->Gold < cost) return call.Refuse(ReturnCode::NotEnoughGold);
      // Both the price check and the new date come before the gold is taken, so the charge and the
      // ended wait go together.
      DateTime moved = EarlierBy(t, TimeSpan::FromDays(1000));
      info->Gold -= cost;
      record->UpgradeTime = moved;
      record->Ad = 0;
      data->Gold = cost;
    }
    // Copied only now, so that the response carries the moved time and the new ad count.
    data->ItemInfo = CopyTurret(record);
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kUnlockUpgradeTurret);
    call.Changed(OfflineFiles::Account);
  });
}
