// Offline quality accessories: feeding accessories into one to level it, selling, fitting.
//
// The answers are local like every other offline answer, so the data manager leaves the account
// to this database: it removes the consumed and sold accessories itself, and a sale's answer
// carries the cash it paid.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Each of the four handlers works on the live account record from NeedAccount inside RunOffline
// and follows the same order: check the request, look everything up, refuse if something is wrong,
// and only then change cash, levels or fitting. An accepted request ends with Succeed, Queue and
// Changed, so the answer, the queued request and the altered account file go together. Refused
// requests return before those three calls. Upgrading and selling both collect the affected
// records first and take them out of the account's list afterwards through one shared helper.
constexpr int32_t kTopLevel = 5;

// A null list names nothing, so a request without ids ends with nothing consumed or sold.
bool Named(const List<Str>& ids, const Str& id) { return ids && std::find(ids->begin(), ids->end(), id) != ids->end(); }

// Entries are matched by comparing the references, not the ObjectID, so the callers pass the very
// records they found in the account. The remaining accessories keep their order.
void RemoveAccessories(const Ref<RS::GetAccountResponseData>& account,
                       const std::vector<Ref<CM::AccessoryInfo>>& gone) {
  auto& list = *account->AccessoryInfos;
  list.erase(std::remove_if(
                 list.begin(), list.end(),
                 [&](const Ref<CM::AccessoryInfo>& a) { return std::find(gone.begin(), gone.end(), a) != gone.end(); }),
             list.end());
}

// The sale price of an owned accessory of the given kind.
int32_t SalePrice(const Ref<CM::AccessoryInfo>& accessory, const Ref<CM::AccessoryItem>& kind) {
  // This lookup counts from zero while the records count from one: quality 3, type 2, level 1 is
  // read as (2, 1, 0). The lookups in UpgradeAccessory take the record's values unshifted, so the
  // two styles must not be mixed.
  return ConfigDataHelper::GetCashSellAccessory(accessory->Quality - 1, kind->Type - 1, accessory->Level - 1);
}

// The common start: a missing request is logged and refused.
template <class Data>
bool MissingRequest(OfflineCall<Ref<Data>>& call, bool missing, const char* op) {
  if (!missing) {
    // The handlers later take this empty object back from the answer and fill it, so this check
    // has to run before anything else. A true result means the call is already refused and the
    // handler must return.
    call.Answer().Data = New<Data>();
    return false;
  }
  Debug::LogError(std::string(op) + "_req_error null");
  call.Refuse(ReturnCode::InvalidArguments);
  return true;
}

}  // namespace

DB::RecordAnswer<RS::UpgradeAccessoryResponseData> C_LocalDatabaseManager::UpgradeAccessory(
    Ref<RQ::UpgradeAccessoryRequestData> reqData) {
  using Data = Ref<RS::UpgradeAccessoryResponseData>;
  return RunOffline<Data>("UpgradeAccessory", [&](OfflineCall<Data>& call) {
    if (MissingRequest(call, !reqData, "UpgradeAccessory")) return;
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::AccessoryItem> kind = ConfigDataHelper::GetAccessoryById(reqData->ItemID);
    Ref<CM::AccessoryInfo> target = FindAccessory(account, reqData->ObjectID);
    if (!kind || !target) return call.Refuse(ReturnCode::InvalidArguments);
    // Level 4 is the last that can still be raised. Refusing here, before anything is collected,
    // keeps the player from feeding accessories into one that cannot grow.
    if (target->Level > kTopLevel - 1) return call.Refuse(ReturnCode::MaxUpgrade);
    std::vector<Ref<CM::AccessoryInfo>> consumed;
    // Walking the owned list instead of the ids means an id given twice counts once and an unknown
    // id is ignored. The target is left out even if the request names it, so it cannot be fed to
    // itself.
    for (const Ref<CM::AccessoryInfo>& a : *account->AccessoryInfos)
      if (a && a != target && Named(reqData->ConsumeIds, a->ObjectID)) consumed.push_back(a);
    if (consumed.empty()) return call.Refuse(ReturnCode::InvalidArguments);
    int64_t exp = 0, cost = 0;
    for (const Ref<CM::AccessoryInfo>& c : consumed) {
      Ref<CM::AccessoryItem> consumedKind = ConfigDataHelper::GetAccessoryById(c->ItemID);
      // This is thrown before cash, experience or the list is touched, so the account stays as it
      // was.
      if (!consumedKind) throw InvalidOperationError("A consumed accessory's kind is not configured.");
      // The experience of a consumed accessory does not depend on its kind.
      exp += ConfigDataHelper::GetExpSellAccessory(c->Quality, 1, c->Level);
      cost += ConfigDataHelper::GetCashUpgradeAccessory(c->Quality, consumedKind->Type, c->Level);
    }
    // A total below 1 is treated as free: the balance is not checked, and the amount taken is set
    // to 0 below, so a negative total can never add cash.
    if (cost >= 1 && info->Cash < cost) return call.Refuse(ReturnCode::NotEnoughCash);
    // The thresholds are read before anything changes, so a failing lookup changes nothing.
    std::vector<int32_t> thresholds;
    // A target at level 3 collects two thresholds, for levels 3 and 4. The level check above
    // guarantees at least one.
    for (int32_t k = target->Level; k < kTopLevel; ++k)
      thresholds.push_back(ConfigDataHelper::GetExpUpgradeAccessory(target->Quality, k));
    int64_t spent = cost >= 1 ? cost : 0;
    info->Cash -= spent;
    // Without experience the level stays, yet the cash is still spent and the accessories are
    // still removed.
    if (exp >= 1) {
      target->Exp += static_cast<int32_t>(exp);
      // Each step from the level at this moment up to the top is tried once: one that is not met
      // is skipped and the next is still tried.
      for (int32_t threshold : thresholds) {
        // With 250 experience and thresholds of 300 and 200, the first is skipped and the second
        // is met, giving one level and 50 left over. With 100 and 200, the first is met, and the
        // remaining 150 misses the second.
        if (target->Exp < threshold) continue;
        target->Exp -= threshold;
        target->Level += 1;
      }
    }
    RemoveAccessories(account, consumed);
    Data data = call.Answer().Data;
    // The answer gets a record of its own, with its own Base map, so changing one later does not
    // alter the other.
    data->AccessoryInfo = New<CM::AccessoryInfo>();
    data->AccessoryInfo->ObjectID = target->ObjectID;
    data->AccessoryInfo->ItemID = target->ItemID;
    data->AccessoryInfo->WeaponID = target->WeaponID;
    data->AccessoryInfo->Level = target->Level;
    if (target->Base) {
      data->AccessoryInfo->Base = NewMap<int32_t, float>();
      *data->AccessoryInfo->Base = *target->Base;
    }
    data->AccessoryInfo->Quality = target->Quality;
    data->AccessoryInfo->Exp = target->Exp;
    data->CashSpend = spent;
    call.Succeed(data);
    // Only a completed upgrade is queued, unlike BuyAmmo, which queues its refused attempts as
    // well.
    call.Queue(AnyObject(reqData), api_detail::kUpgradeAccessory);
    call.Changed(OfflineFiles::Account);
  });
}

// A batch sale takes what it can: named accessories without a configured kind or a price are
// passed over and stay owned. With prices of 40, 0 and 25, two are sold for 65.
DB::RecordAnswer<RS::SellAccessoryResponseData> C_LocalDatabaseManager::SellAccessories(
    Ref<RQ::SellAccessoriesRequestData> reqData) {
  using Data = Ref<RS::SellAccessoryResponseData>;
  return RunOffline<Data>("SellAccessories", [&](OfflineCall<Data>& call) {
    if (MissingRequest(call, !reqData, "SellAccessories")) return;
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    std::vector<Ref<CM::AccessoryInfo>> sold;
    int64_t cash = 0;
    if (account->AccessoryInfos) {
      for (const Ref<CM::AccessoryInfo>& a : *account->AccessoryInfos) {
        if (!a || !Named(reqData->ObjectIDs, a->ObjectID)) continue;
        Ref<CM::AccessoryItem> kind = ConfigDataHelper::GetAccessoryById(a->ItemID);
        if (!kind) continue;
        int32_t price = SalePrice(a, kind);
        if (price < 1) continue;
        cash += price;
        sold.push_back(a);
      }
    }
    // Nothing sold: answered as failed, nothing changes.
    if (sold.empty()) return;
    info->Cash += cash;
    // Erasing waits until the loop is over, because removing entries during the walk would
    // invalidate its iterators.
    RemoveAccessories(account, sold);
    Data data = call.Answer().Data;
    data->Cash = cash;
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kSellAccessories);
    call.Changed(OfflineFiles::Account);
  });
}

// Where the batch sale skips an accessory it cannot price, this one refuses the whole request with
// InvalidArguments, and the accessory stays owned.
DB::RecordAnswer<RS::SellAccessoryResponseData> C_LocalDatabaseManager::SellAccessory(
    Ref<RQ::SellAccessoryRequestData> reqData) {
  using Data = Ref<RS::SellAccessoryResponseData>;
  return RunOffline<Data>("SellAccessory", [&](OfflineCall<Data>& call) {
    if (MissingRequest(call, !reqData, "SellAccessory")) return;
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::AccessoryItem> kind = ConfigDataHelper::GetAccessoryById(reqData->ItemID);
    Ref<CM::AccessoryInfo> accessory = FindAccessory(account, reqData->ObjectID);
    if (!kind || !accessory) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t price = SalePrice(accessory, kind);
    if (price < 1) return call.Refuse(ReturnCode::InvalidArguments);
    info->Cash += price;
    RemoveAccessories(account, {accessory});
    Data data = call.Answer().Data;
    data->Cash = price;
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kSellAccessory);
    call.Changed(OfflineFiles::Account);
  });
}

// Fitting is stored only as the WeaponID on the accessory's own record, with 0 meaning fitted to
// nothing. No cash is involved.
DB::RecordAnswer<RS::EquipAccessoryResponseData> C_LocalDatabaseManager::EquipAccessory(
    Ref<RQ::EquipAccessoryRequestData> reqData) {
  using Data = Ref<RS::EquipAccessoryResponseData>;
  return RunOffline<Data>("EquipAccessory", [&](OfflineCall<Data>& call) {
    if (MissingRequest(call, !reqData, "EquipAccessory")) return;
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::AccessoryItem> kind = ConfigDataHelper::GetAccessoryById(reqData->ItemID);
    Ref<CM::AccessoryInfo> accessory = FindAccessory(account, reqData->ObjectID);
    if (!kind || !accessory) return call.Refuse(ReturnCode::InvalidArguments);
    // Here -1 means that TutStep is left alone. The step is worked out before the first change, so
    // a failing lookup leaves the fitting untouched.
    int32_t step = -1;
    if (!reqData->NoUpdateStep && reqData->IsEquip && ConfigDataHelper::PassEquipAccessoryId(reqData->ItemID)) {
      // The step only moves forward: with a target of 7, a TutStep of 4 becomes 7 and one of 9
      // stays.
      int32_t target = ConfigDataHelper::GetEquipAccessoryStepId();
      if (info->TutStep < target) step = target;
    }
    Data data = call.Answer().Data;
    if (reqData->IsEquip) {
      accessory->WeaponID = reqData->WeaponID;
      bool named = !reqData->UnequipObjectID.IsNull() && !reqData->UnequipObjectID.Value().empty();
      // An accessory to take off is optional. If none is named or the named one is not owned, the
      // fitting still succeeds and the answer's UnequipObjectID is not filled in.
      if (Ref<CM::AccessoryInfo> other = named ? FindAccessory(account, reqData->UnequipObjectID) : nullptr) {
        other->WeaponID = 0;
        data->UnequipObjectID = reqData->UnequipObjectID;
      }
    } else {
      accessory->WeaponID = 0;
    }
    if (step >= 0) info->TutStep = step;
    call.Succeed(data);
    call.Queue(AnyObject(reqData), api_detail::kEquipAccessory);
    call.Changed(OfflineFiles::Account);
  });
}
