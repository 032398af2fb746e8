// Energy, subscription, daily gift, chests and backpack.
#include <algorithm>
#include <exception>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;

namespace {

// Adds `day` to the list of days, making the list when there is none.
void AddOnce(List<int32_t>& days, int32_t day) {
  if (!days) days = NewList<int32_t>();
  // A day already listed is left alone, so adding day 3 to {1, 3} changes nothing and a repeated
  // claim cannot list a day twice.
  if (std::find(days->begin(), days->end(), day) == days->end()) days->push_back(day);
}

// Shows the cached energy in the live player record and tells the menu's screens. Hold the store.
void ShowMenuEnergy(C_DataManager& dm, const Ref<RS::GetEnergyResponseData>& energy) {
  if (Config::PlayerData) Config::PlayerData->Energy = energy->Amount;
  if (dm.SocketO) dm.SocketO->OnEnergyChanged.Publish(energy);
}

}  // namespace

// ---- energy and subscription

RecordAnswer<RS::GetEnergyResponseData> C_DataManager::GetEnergy(bool forceCall) {
  // Without SocketI the fetch step yields null instead of being dereferenced; the other requests
  // here guard their calls in the same way.
  return KeepEnergy(
      forceCall, [this] { return SocketI ? SocketI->GetEnergy.Call() : nullptr; },
      [this](const Ref<RS::GetEnergyResponseData>& energy) { ShowMenuEnergy(*this, energy); });
}

// ShowMenuEnergy needs the store held, which is why this request asks for ApplyLock::Store: the
// apply step reaches it through TakeFreeEnergy.
RecordAnswer<RS::AdRewardFreeEnergyResponseData> C_DataManager::AdRewardFreeEnergy(Str arg) {
  auto answer = Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Energy}, AdRewardFreeEnergyResponseData,
      [&] { return SocketI ? SocketI->AdRewardFreeEnergy.Call(arg) : nullptr; },
      [this](const auto& granted) {
        return TakeFreeEnergy(granted,
                              [this](const Ref<RS::GetEnergyResponseData>& energy) { ShowMenuEnergy(*this, energy); });
      });
  // Runs once Request has returned, and only for an OK answer, so a refused ad reward does not
  // reach AdRewardFree.
  if (IsOk(answer)) AdRewardFree();
  return answer;
}

// A purchase changes two balances, energy and gold, so both the energy and the account are marked
// for saving. The server's answer goes through PossibleEnergy before Request sees it.
RecordAnswer<RS::BuyEnergyResponseData> C_DataManager::BuyEnergy(Ref<RQ::BuyEnergyRequestData> requestData) {
  return Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Energy | DataSaves::Account, .record = true},
      BuyEnergyResponseData, [&] { return PossibleEnergy(SocketI ? SocketI->BuyEnergy.Call(requestData) : nullptr); },
      [this](const auto& answer) {
        return TakeBoughtEnergy(
            answer, [this](const Ref<RS::GetEnergyResponseData>& energy) { ShowMenuEnergy(*this, energy); },
            [this](int32_t gold) { UpdateCurrency(false, gold); });
      });
}

// ApplyLock::Own leaves locking to the apply step, which holds the store just long enough to copy
// the subscription count and calls UpdateSub after letting it go.
RecordAnswer<RS::GetSubscriptionResponseData> C_DataManager::GetSubscription(
    Ref<RQ::GetSubscriptionRequestData> requestData) {
  return Request(
      {.lock = ApplyLock::Own},
      [&] { return GetSubscriptionResponseData = SocketI ? SocketI->GetSubscription.Call(requestData) : nullptr; },
      [&](const auto& answer) {
        {
          std::lock_guard lock(StoreLock());
          if (GetAccountResponseData && GetAccountResponseData->Data && GetAccountResponseData->Data->AccountInfo &&
              answer->Data)
            GetAccountResponseData->Data->AccountInfo->SubAmount = answer->Data->Subscriptions;
        }
        // An exception from UpdateSub stops here, so the answer still reaches the caller and the
        // count copied above stays in place.
        try {
          UpdateSub();
        } catch (const std::exception&) {
        }
      });
}

// ---- daily gift

RecordAnswer<RS::GetDailyGiftResponseData> C_DataManager::GetDailyGift() {
  // Comes before the cache check, so it happens on every call, even one that the cache answers.
  C_LocalDatabaseManager::SendLocalData2();
  {
    std::lock_guard lock(StoreLock());
    // Any non-null record counts as cached, whatever its return code. A null answer leaves the
    // field empty, so the next call asks again.
    if (GetDailyGiftResponseData) return GetDailyGiftResponseData;
  }
  auto answer = SocketI ? SocketI->GetDailyGift.Call() : nullptr;
  // The server's state is today's. Undated, the offline database, which starts a new gift day
  // when the date it keeps is not today's, would take it for an old day on its next read and
  // offer today's gift again after it was claimed here.
  if (answer && !answer->IsLocal && answer->Data && answer->Data->LastDate.Ticks() == 0)
    answer->Data->LastDate = DateTime::UtcNow().Date();
  {
    std::lock_guard lock(StoreLock());
    GetDailyGiftResponseData = answer;
  }
  if (answer && !answer->IsLocal) UpdateLocalDailyGiftData();
  return answer;
}

// The first non-null answer is kept and reused, so calling again does not send a second claim
// while the field is set. UpdateDailyGift reads that same field, so it has to be filled before the
// update.
RecordAnswer<RS::ClaimDailyGiftResponseData> C_DataManager::ClaimDailyGift() {
  C_LocalDatabaseManager::SendLocalData2();
  if (!ClaimDailyGiftResponseData) ClaimDailyGiftResponseData = SocketI ? SocketI->ClaimDailyGift.Call() : nullptr;
  auto answer = ClaimDailyGiftResponseData;
  if (!answer) return answer;
  // AlreadyClaimRewards is handled like OK because in both cases today's gift is gone and the
  // cached gift must show it as claimed.
  if (answer->ReturnCode == ReturnCode::OK || answer->ReturnCode == ReturnCode::AlreadyClaimRewards) UpdateDailyGift();
  // Placed after UpdateDailyGift so that the cached gift is already marked when the local data is
  // updated.
  if (!answer->IsLocal) UpdateLocalDailyGiftData();
  return answer;
}

void C_DataManager::UpdateDailyGift() {
  std::lock_guard lock(StoreLock());
  if (!GetDailyGiftResponseData || !GetDailyGiftResponseData->Data) return;
  const Ref<RS::GetDailyGiftResponseData>& gift = GetDailyGiftResponseData->Data;
  // Set before the try block, so the gift stays claimed even if a step below throws.
  gift->Claim = true;
  try {
    const auto& claim = ClaimDailyGiftResponseData;
    // A claim whose Pass is set marks the gift as claimed but adds no day to DayClaims.
    if (claim && claim->Data && !claim->Data->Pass) AddOnce(gift->DayClaims, gift->Current);
    // A day the offline database granted is among the offline claims, as in its own record: the
    // popup shows such a day with the offline gift it paid.
    if (claim && claim->IsLocal && claim->ReturnCode == ReturnCode::OK) AddOnce(gift->OffClaims, gift->Current);
    if (SocketO) SocketO->OnDailyGiftChanged.Publish(gift);
  } catch (const std::exception&) {
  }
}

// ---- chests

RecordAnswer<RS::GetChestResponseData> C_DataManager::GetChest() {
  // The record cached here is the one OpenChest edits in place and HavePlatitumChest searches.
  return CachedQuery<Ref<RS::GetChestResponseData>>(lock_GetChest, GetChestResponseData,
                                                    [&] { return SocketI ? SocketI->GetChest.Call() : nullptr; });
}

RecordAnswer<RS::OpenChestResponseData> C_DataManager::OpenChest(Ref<RQ::OpenChestRequestData> req) {
  // The store is taken by hand in an inner block so that it is free again before AdRewardFree
  // runs.
  return Request(
      {.lock = ApplyLock::Own},
      [&] { return OpenChestResponseData = SocketI ? SocketI->OpenChest.Call(req) : nullptr; },
      [&](const auto&) {
        if (!req) return;
        {
          std::lock_guard lock(StoreLock());
          if (!GetChestResponseData || !GetChestResponseData->Data || !GetChestResponseData->Data->Chests) return;
          const auto& chests = *GetChestResponseData->Data->Chests;
          auto it = std::find_if(chests.begin(), chests.end(), [&](const auto& c) { return c && c->Id == req->Id; });
          // A chest the cached list does not hold cannot be mirrored: the answer goes back as it came.
          if (it == chests.end()) return;
          // The chest's position in the cached list is also its index into NextChest, so the two
          // lists must keep the same order. A default chest at index 2 takes the id NextChest[2];
          // other chests keep their id, but the time and amount change for both kinds.
          size_t i = static_cast<size_t>(it - chests.begin());
          Ref<CM::ChestConfig> config = ConfigDataHelper::GetChestConfig();
          if (config && config->DefaultChest && config->NextChest &&
              std::find(config->DefaultChest->begin(), config->DefaultChest->end(), req->Id) !=
                  config->DefaultChest->end() &&
              i < config->NextChest->size())
            (*it)->Id = (*config->NextChest)[i];
          (*it)->DateTime = RequestResponeHandler::UtcNow();
          (*it)->Amount -= 1;
        }
        // Reached only after a cached chest was updated, since the early returns above leave the
        // whole apply step.
        AdRewardFree();
      });
}

bool C_DataManager::HavePlatitumChest() {
  std::lock_guard lock(StoreLock());
  Ref<CM::ChestConfig> config = ConfigDataHelper::GetChestConfig();
  if (!config || !GetChestResponseData || !GetChestResponseData->Data || !GetChestResponseData->Data->Chests)
    return false;
  // Only the id is compared, so a platinum chest counts whatever its Amount is.
  for (const auto& c : *GetChestResponseData->Data->Chests)
    if (c && c->Id == config->DefaultPlatinumChest) return true;
  return false;
}

// ---- backpack and tickets

RecordAnswer<RS::GetBackpackItemsResponseData> C_DataManager::GetBackpackItems() {
  C_LocalDatabaseManager::SendLocalData2();
  {
    std::lock_guard lock(StoreLock());
    // A server record is served from the cache at any time, a local one only while there is no
    // internet. Once the network is back, the local record is fetched anew.
    if (GetBackpackItemsResponseData && !(GetBackpackItemsResponseData->IsLocal && !ConfigDataHelper::NoInternet()))
      return GetBackpackItemsResponseData;
  }
  auto answer = SocketI ? SocketI->GetBackpackItems.Call() : nullptr;
  {
    std::lock_guard lock(StoreLock());
    GetBackpackItemsResponseData = answer;
    // Gives an OK answer both lists, so that GetTicket passes on an empty list rather than null.
    if (IsOk(answer) && answer->Data) {
      if (!answer->Data->TicketInfos) answer->Data->TicketInfos = NewList<Ref<CM::TicketInfo>>();
      if (!answer->Data->MaterialInfos) answer->Data->MaterialInfos = NewList<Ref<CM::MaterialInfo>>();
    }
  }
  if (answer && !answer->IsLocal) UpdateLocalBackpackData();
  return answer;
}

RecordAnswer<RS::GetTicketResponseData> C_DataManager::GetTicket() {
  C_LocalDatabaseManager::SendLocalData2();
  {
    std::lock_guard lock(StoreLock());
    if (GetTicketResponseData) return GetTicketResponseData;
  }
  // Tickets have no request of their own here: they are taken from the backpack. GetBackpackItems
  // locks the store itself, so it is called between the two locked sections.
  RecordAnswer<RS::GetBackpackItemsResponseData> backpack = GetBackpackItems();
  std::lock_guard lock(StoreLock());
  auto tickets = New<HttpResponse<Ref<RS::GetTicketResponseData>>>();
  // With no backpack answer the result still exists, with a default return code and no ticket
  // list, so callers get a record and not null.
  tickets->ReturnCode = backpack ? backpack->ReturnCode : ReturnCode{};
  tickets->Data = New<RS::GetTicketResponseData>();
  if (backpack && backpack->Data) tickets->Data->TicketInfos = backpack->Data->TicketInfos;
  GetTicketResponseData = tickets;
  return tickets;
}
