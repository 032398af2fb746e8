// The daily gift offline: the read (which rolls the cycle on a later day) and the claim, queued
// under the claim path the server keeps for offline claims.
#include <algorithm>
#include <exception>
#include <string>

#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

DB::RecordAnswer<RS::GetDailyGiftResponseData> C_LocalDatabaseManager::GetDailyGift21() {
  return RunOffline<Ref<RS::GetDailyGiftResponseData>>("GetDailyGift21", [](auto& call) {
    LoadDailyGiftData();
    const Ref<RS::GetDailyGiftResponseData>& gift = GetDailyGiftResponseData;
    if (!gift) return;
    auto data =
        New<RS::GetDailyGiftResponseData>(gift->Current, gift->Max, gift->Claim, List<int32_t>(), 0, gift->Reset);
    data->DayClaims = gift->DayClaims;
    data->OffClaims = gift->OffClaims;
    call.Succeed(data);
  });
}

namespace {

void AddOnce(List<int32_t>& list, int32_t day) {
  if (!list) list = NewList<int32_t>();
  if (std::find(list->begin(), list->end(), day) == list->end()) list->push_back(day);
}

}  // namespace

DB::RecordAnswer<RS::ClaimDailyGiftResponseData> C_LocalDatabaseManager::ClaimDailyGift21() {
  return RunOffline<Ref<RS::ClaimDailyGiftResponseData>>("ClaimDailyGift21", [](auto& call) {
    // The claim works on the record as the last read left it.
    Ref<RS::GetDailyGiftResponseData> gift = GetDailyGiftResponseData;
    if (!gift) throw InvalidOperationError("the daily gift was not read");
    if (gift->Claim) return call.Refuse(ReturnCode::AlreadyClaimRewards);
    bool pass = true;
    List<Ref<CM::RewardItem>> rewards =
        CopyRewards(ConfigDataHelper::GetDailyGiftOfflineRewardByIndex(gift->GetCurrent(), 0, pass));
    uint16_t files = 0;
    try {
      files = ApplyRewards(rewards);
    } catch (const std::exception& e) {
      // Nothing was granted: the day stays unclaimed so that the claim can be tried again.
      Debug::LogError(std::string("ClaimDailyGift21_StaticAddItemProcess_error ") + e.what());
      throw;
    }
    gift->Claim = true;
    if (!pass) AddOnce(gift->DayClaims, gift->Current);
    AddOnce(gift->OffClaims, gift->Current);
    auto data = New<RS::ClaimDailyGiftResponseData>();
    data->Convert(rewards, false);
    // Whether the day's own gift was paid: the data manager and the popup take an answer that
    // says not as one that paid the backup gift, and would otherwise show the backup gift for a
    // day that paid its offline gift.
    data->Pass = pass;
    call.Queue(AnyObject(New<RQ::ClaimDailyGiftsRequestData>(gift->Current, DateTime::UtcNow().Date())),
               api_detail::kClaimDailyGift);
    call.Changed(files | OfflineFiles::DailyGift);
    call.Succeed(data);
  });
}
