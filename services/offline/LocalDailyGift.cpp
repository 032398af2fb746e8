// The daily gift offline: the read (which rolls the cycle on a later day) and the claim, queued
// under the claim path the server keeps for offline claims.
#include "config/helper/ConfigDataHelper.h"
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
