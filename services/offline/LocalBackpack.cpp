// The backpack offline: its two reads, ticket and material purchases, equipping a ticket. Every
// operation reads the backpack file first, so it works on what the last save wrote.
#include <cstdint>
#include <utility>
#include <vector>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

List<Ref<CM::TicketInfo>> CopyTickets(const List<Ref<CM::TicketInfo>>& tickets) {
  if (!tickets) return nullptr;
  auto copy = NewList<Ref<CM::TicketInfo>>();
  for (const Ref<CM::TicketInfo>& t : *tickets)
    if (t) copy->push_back(New<CM::TicketInfo>(t->Id, t->Amount, t->State));
  return copy;
}

List<Ref<CM::MaterialInfo>> CopyMaterials(const List<Ref<CM::MaterialInfo>>& materials) {
  if (!materials) return nullptr;
  auto copy = NewList<Ref<CM::MaterialInfo>>();
  for (const Ref<CM::MaterialInfo>& m : *materials)
    if (m) copy->push_back(New<CM::MaterialInfo>(m->Id, m->Amount));
  return copy;
}

Ref<CM::TicketInfo> FindTicket(const Ref<RS::GetBackpackItemsResponseData>& backpack, int32_t id) {
  for (const Ref<CM::TicketInfo>& t : *backpack->TicketInfos)
    if (t && t->Id == id) return t;
  return nullptr;
}

Ref<CM::MaterialInfo> FindMaterial(const Ref<RS::GetBackpackItemsResponseData>& backpack, int32_t id) {
  for (const Ref<CM::MaterialInfo>& m : *backpack->MaterialInfos)
    if (m && m->Id == id) return m;
  return nullptr;
}

// The cached account's record, or null.
Ref<CM::AccountInfo> Info() {
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  return account ? account->AccountInfo : nullptr;
}

// Checks a purchase of `count` units at the entry's price against the chosen balance; answers the
// price, or -1 after refusing. Prices are worked out in 64 bits, so a large count cannot wrap round
// to a small price. A negative count is refused, and so is a currency the entry prices below 1:
// the item is not sold in it, where a price of 0 would give it away.
template <class Call>
int64_t CheckPrice(Call& call, const CM::AccountInfo& info, const CM::BuyInfo& entry, bool cashBy, int32_t count) {
  const int64_t unit = cashBy ? entry.CashPrice : entry.GoldPrice;
  const int64_t price = unit * count;
  if (count < 0 || !ConfigDataHelper::IsSoldFor(unit)) {
    call.Refuse(ReturnCode::InvalidArguments);
    return -1;
  }
  if (price > (cashBy ? info.Cash : info.Gold)) {
    call.Refuse(cashBy ? ReturnCode::NotEnoughCash : ReturnCode::NotEnoughGold);
    return -1;
  }
  return price;
}

void Pay(CM::AccountInfo& info, bool cashBy, int64_t price) {
  if (cashBy)
    info.Cash -= price;
  else
    info.Gold -= price;
}

}  // namespace

DB::RecordAnswer<RS::GetBackpackItemsResponseData> C_LocalDatabaseManager::GetBackpackItems() {
  return RunOffline<Ref<RS::GetBackpackItemsResponseData>>("GetBackpackItems", [](auto& call) {
    LoadBackpackData();
    const Ref<RS::GetBackpackItemsResponseData>& backpack = GetBackpackItemsResponseData;
    call.Succeed(New<RS::GetBackpackItemsResponseData>(CopyTickets(backpack->TicketInfos),
                                                       CopyMaterials(backpack->MaterialInfos)));
  });
}

DB::RecordAnswer<RS::GetTicketResponseData> C_LocalDatabaseManager::GetTicket() {
  return RunOffline<Ref<RS::GetTicketResponseData>>("GetTicket", [](auto& call) {
    LoadBackpackData();
    call.Succeed(New<RS::GetTicketResponseData>(CopyTickets(GetBackpackItemsResponseData->TicketInfos)));
  });
}

DB::RecordAnswer<RS::BuyTicketResponseData> C_LocalDatabaseManager::BuyTicket(Ref<RQ::BuyTicketRequestData> reqData) {
  return RunOffline<Ref<RS::BuyTicketResponseData>>("BuyTicket", [&](auto& call) {
    LoadBackpackData();
    Ref<CM::AccountInfo> info = Info();
    if (!reqData || !info) return;
    Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(reqData->TicketID);
    if (!ticket) return call.Refuse(ReturnCode::InvalidArguments);
    // A ticket that calls a supporter is priced by that supporter's level.
    Ref<CM::BuyInfo> entry = ticket->GetSupporterIdByTicket() != 0 ? ticket->GetBuyInfoByLevel(reqData->SupporterLevel)
                                                                   : ticket->GetBuyInfoByLevel(info->Level);
    if (!entry) return call.Refuse(ReturnCode::LockedItem);
    if (info->Level < entry->LevelUnlock) return call.Refuse(ReturnCode::InternalServerError);
    int64_t price = CheckPrice(call, *info, *entry, reqData->CashBy, reqData->Amount);
    if (price < 0) return;
    Pay(*info, reqData->CashBy, price);
    const Ref<RS::GetBackpackItemsResponseData>& backpack = GetBackpackItemsResponseData;
    Ref<CM::TicketInfo> held = FindTicket(backpack, ticket->Id);
    if (held) {
      if (held->Amount == 0 && held->State == CE::TicketState::Equipped) held->State = CE::TicketState::None;
      held->Amount += reqData->Amount;
    } else {
      held = New<CM::TicketInfo>(ticket->Id, reqData->Amount, CE::TicketState::None);
      backpack->TicketInfos->push_back(held);
    }
    call.Queue(AnyObject(reqData), api_detail::kBuyTicket);
    call.Changed(OfflineFiles::Backpack | OfflineFiles::Account);
    call.Succeed(New<RS::BuyTicketResponseData>(New<CM::TicketInfo>(held->Id, held->Amount, held->State)));
  });
}

DB::RecordAnswer<RS::EquipTicketResponseData> C_LocalDatabaseManager::EquipTicket(
    Ref<RQ::EquipTicketRequestData> reqData) {
  return RunOffline<Ref<RS::EquipTicketResponseData>>("EquipTicket", [&](auto& call) {
    LoadBackpackData();
    if (!reqData) return;
    Ref<CM::TicketInfo> held = FindTicket(GetBackpackItemsResponseData, reqData->TicketID);
    if (!held) return call.Refuse(ReturnCode::InvalidArguments);
    int32_t step = 0;
    if (held->State == CE::TicketState::None && !reqData->NoUpdateStep && !ConfigDataHelper::NotUseTutorial())
      step = ConfigDataHelper::GetEquipTicketStepId();
    if (held->State == CE::TicketState::Equipped) {
      held->State = CE::TicketState::None;
    } else if (held->State == CE::TicketState::None) {
      held->State = CE::TicketState::Equipped;
      // The account reaches its file with its next save.
      if (Ref<CM::AccountInfo> info = Info(); info && step != 0) info->TutStep = step;
    }
    call.Queue(AnyObject(reqData), api_detail::kEquipTicket);
    call.Changed(OfflineFiles::Backpack);
    call.Succeed(New<RS::EquipTicketResponseData>());
  });
}

DB::RecordAnswer<RS::BuyMaterialResponseData> C_LocalDatabaseManager::BuyMaterial(
    Ref<RQ::BuyMaterialRequestData> reqData) {
  return RunOffline<Ref<RS::BuyMaterialResponseData>>("BuyMaterial", [&](auto& call) {
    LoadBackpackData();
    Ref<CM::AccountInfo> info = Info();
    if (!reqData || !info) return;
    Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(reqData->MaterialID);
    if (!material) return call.Refuse(ReturnCode::InvalidArguments);
    Ref<CM::BuyInfo> entry = material->GetBuyInfoByLevel(info->Level);
    if (!entry) return call.Refuse(ReturnCode::LockedItem);
    if (info->Level < entry->LevelUnlock) return call.Refuse(ReturnCode::InternalServerError);
    int64_t price = CheckPrice(call, *info, *entry, reqData->CashBy, reqData->Amount);
    if (price < 0) return;
    Pay(*info, reqData->CashBy, price);
    // A material entry sells packs of its own amount.
    int32_t quantity = entry->Amount * reqData->Amount;
    const Ref<RS::GetBackpackItemsResponseData>& backpack = GetBackpackItemsResponseData;
    Ref<CM::MaterialInfo> held = FindMaterial(backpack, material->Id);
    if (held) {
      held->Amount += quantity;
    } else {
      held = New<CM::MaterialInfo>(material->Id, quantity);
      backpack->MaterialInfos->push_back(held);
    }
    call.Queue(AnyObject(reqData), api_detail::kBuyMaterial);
    call.Changed(OfflineFiles::Backpack | OfflineFiles::Account);
    call.Succeed(New<RS::BuyMaterialResponseData>(New<CM::MaterialInfo>(held->Id, held->Amount)));
  });
}

DB::RecordAnswer<RS::BuyMaterialUpgradeResponseData> C_LocalDatabaseManager::BuyMaterialUpgrade(
    Ref<RQ::BuyMaterialUpgradeRequestData> reqData) {
  return RunOffline<Ref<RS::BuyMaterialUpgradeResponseData>>("BuyMaterialUpgrade", [&](auto& call) {
    // Answered as the server would: the data manager then keeps the account and backpack it
    // applied the purchase to, as after a server's answer.
    call.Answer().IsLocal = false;
    LoadBackpackData();
    Ref<CM::AccountInfo> info = Info();
    if (!reqData || !reqData->Materials || !info) return;
    std::vector<std::pair<int32_t, int32_t>> known;
    int64_t total = 0;
    for (auto entry : *reqData->Materials) {
      Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(entry.Key);
      if (!material) continue;
      if (entry.Value < 0) return call.Refuse(ReturnCode::InvalidArguments);
      // Each material is sold at its own gold price: one without a price is not for sale, and
      // a request naming it is refused whole rather than handing it out beside the others.
      const int64_t price = material->GetGoldUpgradeItemWithLevel(info->Level);
      if (price < 1) return call.Refuse(ReturnCode::InternalServerError);
      total += price * entry.Value;
      known.emplace_back(entry.Key, entry.Value);
    }
    if (total < 1) return call.Refuse(ReturnCode::InternalServerError);
    if (info->Gold < total) return call.Refuse(ReturnCode::NotEnoughGold);
    info->Gold -= total;
    const Ref<RS::GetBackpackItemsResponseData>& backpack = GetBackpackItemsResponseData;
    auto bought = NewList<Ref<CM::MaterialInfo>>();
    for (const auto& [id, amount] : known) {
      Ref<CM::MaterialInfo> held = FindMaterial(backpack, id);
      if (held) {
        held->Amount += amount;
      } else {
        held = New<CM::MaterialInfo>(id, amount);
        backpack->MaterialInfos->push_back(held);
      }
      bought->push_back(held);
    }
    call.Queue(AnyObject(reqData), api_detail::kBuyMaterialUpgrade);
    call.Changed(OfflineFiles::Backpack | OfflineFiles::Account);
    call.Succeed(New<RS::BuyMaterialUpgradeResponseData>(bought));
  });
}
