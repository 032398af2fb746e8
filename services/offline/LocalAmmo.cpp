// Offline special ammunition: buying rounds in packs and spending one.
#include <cstdint>

#include "config/gen/arsenal.h"
#include "config/helper/AmmoPrice.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalArsenalRules.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

DB::RecordAnswer<RS::BuyAmmoResponseData> C_LocalDatabaseManager::BuyAmmo(Ref<RQ::BuyAmmoRequestData> reqData) {
  using Data = Ref<RS::BuyAmmoResponseData>;
  return RunOffline<Data>("BuyAmmo", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    // The server sees every purchase attempt, refused ones included.
    call.Queue(AnyObject(reqData), api_detail::kBuyAmmo);
    call.Changed(OfflineFiles::Account);
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    Ref<CM::AccountInfo> info = AccountOf(account);
    Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(reqData->WeaponID);
    Ref<CM::Ammo> ammo = weapon ? GetAmmo(reqData->AccessoryType, weapon) : nullptr;
    if (!ammo || !ammo->BuyInfo) return call.RefuseQueued(ReturnCode::InvalidArguments);
    // Rounds need a place: an unowned weapon, or one without a stock of this kind, is refused
    // before anything is paid.
    Ref<CM::WeaponInfo> record = FindWeapon(account, reqData->WeaponID);
    if (!record || !record->AmmoAmount || !record->AmmoAmount->ContainsKey(reqData->AccessoryType))
      return call.RefuseQueued(ReturnCode::InvalidArguments);
    const Ref<CM::BuyInfo>& buy = ammo->BuyInfo;
    if (info->Level < buy->LevelUnlock) return call.RefuseQueued(ReturnCode::LockedItem);
    // A currency the rounds are priced below 1 in is not one they are sold in: nothing for nothing.
    if (!ConfigDataHelper::IsSoldFor(reqData->CashBy ? buy->CashPrice : buy->GoldPrice))
      return call.RefuseQueued(ReturnCode::InvalidArguments);
    const int64_t price =
        ammo_price::Price(reqData->Scale, buy->Amount, reqData->CashBy ? buy->CashPrice : buy->GoldPrice);
    if (reqData->CashBy) {
      if (info->Cash < price) return call.RefuseQueued(ReturnCode::NotEnoughCash);
      info->Cash -= price;
    } else {
      if (info->Gold < price) return call.RefuseQueued(ReturnCode::NotEnoughGold);
      info->Gold -= price;
    }
    record->AmmoAmount->Get(reqData->AccessoryType) += reqData->Scale;
    auto data = New<RS::BuyAmmoResponseData>();
    data->WeaponInfos = NewList<Ref<CM::WeaponInfo>>({CopyWeapon(record)});
    data->CurrentGold = info->Gold;
    data->CurrentCash = info->Cash;
    call.Succeed(data);
  });
}

DB::RecordAnswer<RS::UseAmmoResponseData> C_LocalDatabaseManager::UseAmmo(Ref<RQ::UseAmmoRequestData> reqData) {
  using Data = Ref<RS::UseAmmoResponseData>;
  return RunOffline<Data>("UseAmmo", [&](OfflineCall<Data>& call) {
    if (!reqData) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::WeaponInfo> record = FindWeapon(NeedAccount(), reqData->WeaponID);
    int32_t* count = record && record->AmmoAmount ? record->AmmoAmount->Find(reqData->AccessoryType) : nullptr;
    // Nothing to spend: answered as failed, nothing changes.
    if (!count || *count <= 0) return;
    *count -= 1;
    call.Succeed(nullptr);
    call.Queue(AnyObject(reqData), api_detail::kUseAmmo);
    call.Changed(OfflineFiles::Account);
  });
}
