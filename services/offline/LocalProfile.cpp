// The profile offline: avatar and border purchases, the region, avatar and border shown (with
// free changes first), and the exchange of gold for cash.
#include <algorithm>
#include <cstdint>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Applies account changes directly to the local account record, so the player sees the result at
// once. Each public call runs as a lambda inside RunOffline and follows one order: find the config
// and the account, refuse if a condition fails, edit the AccountInfo, then queue the request, mark
// the account file as changed and report success. Info and At hide missing data behind null and 0,
// and HasFree decides whether a counter pays instead of gold.
Ref<CM::AccountInfo> Info() {
  Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
  return account ? account->AccountInfo : nullptr;
}

// Element `index` of a list, 0 when the list is missing or too short.
int32_t At(const List<int32_t>& list, size_t index) { return list && index < list->size() ? (*list)[index] : 0; }

// Whether a change is free: counter `index` still has a free change left.
bool HasFree(const List<int32_t>& counters, size_t index, bool changes) {
  return changes && counters && index < counters->size() && (*counters)[index] > 0;
}

}  // namespace

DB::RecordAnswer<RS::BuyAvatarResponseData> C_LocalDatabaseManager::BuyAvatar(Ref<RQ::BuyAvatarRequestData> reqData) {
  return RunOffline<Ref<RS::BuyAvatarResponseData>>("BuyAvatar", [&](auto& call) {
    if (!reqData) return;
    Ref<CM::AvatarItem> item = ConfigDataHelper::GetAvatarItemById(reqData->AvatarId);
    // An item priced below 1 gold cannot be bought here, so the subtraction further down always
    // lowers the balance.
    if (!item || item->Gold < 1) return;
    Ref<CM::AccountInfo> info = Info();
    if (!info) return;
    if (!info->AvatarAndBorder) info->AvatarAndBorder = NewList<int32_t>();
    auto& owned = *info->AvatarAndBorder;
    // Avatars and borders share this one list, so ownership goes by id alone. The test comes
    // before the price, so an owned item is reported as owned even when gold is short.
    if (std::find(owned.begin(), owned.end(), reqData->AvatarId) != owned.end())
      return call.Refuse(ReturnCode::AlreadyBuyAvatar);
    if (info->Gold < item->Gold) return call.Refuse(ReturnCode::NotEnoughGold);
    owned.push_back(reqData->AvatarId);
    // Buying also puts the item on: type 0 replaces the shown avatar, type 1 the border. Any other
    // type only joins the owned list.
    if (item->Type == 0) info->AvatartId = reqData->AvatarId;
    if (item->Type == 1) info->BorderId = reqData->AvatarId;
    info->Gold -= item->Gold;
    call.Queue(AnyObject(reqData), api_detail::kBuyAvatar);
    call.Changed(OfflineFiles::Account);
    call.Succeed(nullptr);
  });
}

DB::CodeAnswer C_LocalDatabaseManager::UpdateNickNameAndRegionWithGold(
    Ref<RQ::UpdateNicknameAndRegionRequestData> reqData) {
  return RunOffline<AnyObject>("UpdateNickNameAndRegionWithGold", [&](auto& call) {
    if (!reqData) return;
    Ref<CM::AccountInfo> info = Info();
    if (!info) return;
    // A new nickname must be checked by the server.
    if (!reqData->Nickname.IsNullOrEmpty() && !(reqData->Nickname == info->NickName))
      return call.Refuse(ReturnCode::OfflineMode);
    // An empty region or a negative id means "leave as it is", while id 0 counts as a real choice.
    // A value equal to the current one is no change, so it costs neither gold nor a free change.
    bool region = !reqData->Region.IsNullOrEmpty() && !(reqData->Region == info->Region);
    bool avatar = reqData->AvatarId >= 0 && reqData->AvatarId != info->AvatartId;
    bool border = reqData->BorderId >= 0 && reqData->BorderId != info->BorderId;
    Ref<CM::FeatureConfig> feature = ConfigOrNull(&ConfigDataHelper::GetFeatureConfig);
    List<int32_t> prices = feature ? feature->E_LUpdateNameRegion : nullptr;
    const List<int32_t>& counters = info->UpdateNameRegion;
    // Counter slots 1, 2 and 3 belong to region, avatar and border; their prices sit in slots 1, 4
    // and 6, so the two lists cannot share an index.
    bool freeRegion = HasFree(counters, 1, region);
    bool freeAvatar = HasFree(counters, 2, avatar);
    bool freeBorder = HasFree(counters, 3, border);
    // With a region price of 100 and no free region change, an avatar change that is free and an
    // unchanged border, the total is 100 + 0 + 0. The sum is 64-bit, so three large 32-bit prices
    // cannot overflow it.
    int64_t total = (region && !freeRegion ? int64_t{At(prices, 1)} : 0) +
                    (avatar && !freeAvatar ? int64_t{At(prices, 4)} : 0) +
                    (border && !freeBorder ? int64_t{At(prices, 6)} : 0);
    // The whole price is checked before anything changes, so a refusal leaves the account as it was.
    if (info->Gold < total) return call.Refuse(ReturnCode::NotEnoughGold);
    // A true flag already proves that the list exists, reaches this slot and holds more than 0, so
    // no further check is needed.
    if (freeRegion) (*counters)[1] -= 1;
    if (freeAvatar) (*counters)[2] -= 1;
    if (freeBorder) (*counters)[3] -= 1;
    info->Gold -= total;
    if (region) info->Region = reqData->Region;
    if (avatar) info->AvatartId = reqData->AvatarId;
    if (border) info->BorderId = reqData->BorderId;
    call.Queue(AnyObject(reqData), api_detail::kUpdateNickNameAndRegionWithGold);
    call.Changed(OfflineFiles::Account);
    call.Succeed(AnyObject());
  });
}

DB::RecordAnswer<RS::ShopCashResponseData> C_LocalDatabaseManager::UpdateCash(int32_t cashID) {
  return RunOffline<Ref<RS::ShopCashResponseData>>("UpdateCash", [&](auto& call) {
    auto data = New<RS::ShopCashResponseData>();
    call.Answer().Data = data;
    Ref<CM::CurencyExchange> exchange;
    if (List<Ref<CM::CurencyExchange>> all = ConfigOrNull(&ConfigDataHelper::GetCurrencyExchange))
      for (const Ref<CM::CurencyExchange>& e : *all)
        if (e && e->ID == cashID) {
          exchange = e;
          break;
        }
    Ref<CM::AccountInfo> info = Info();
    // An unknown id, a missing account and too little gold all get the same code. Gold equal to
    // the price is enough and leaves 0.
    if (!exchange || !info || info->Gold < exchange->SourceAmount) return call.Refuse(ReturnCode::NotAllowed);
    info->Gold -= exchange->SourceAmount;
    info->Cash += exchange->TargetAmount;
    // The caller passes a bare id, so the record to queue is built here.
    auto request = New<RQ::UpdateCashRequestData>();
    request->cashID = cashID;
    call.Queue(AnyObject(request), api_detail::kUpdateCash);
    call.Changed(OfflineFiles::Account);
    // Reports the amount added, not the new balance: trading 50 gold for 500 cash gives 500,
    // whatever cash was there before.
    data->CashReward = exchange->TargetAmount;
    call.Succeed(data);
  });
}
