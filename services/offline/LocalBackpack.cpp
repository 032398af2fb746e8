// The backpack offline: its two reads, ticket and material purchases, equipping a ticket. Every
// operation reads the backpack file first, so it works on what the last save wrote.
#include "config/helper/ConfigDataHelper.h"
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
