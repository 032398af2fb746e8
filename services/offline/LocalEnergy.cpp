// Energy offline: the read (brought up to date first) and the purchase with gold.
#include "config/helper/ConfigDataHelper.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

DB::RecordAnswer<RS::GetEnergyResponseData> C_LocalDatabaseManager::GetEnergy() {
  return RunOffline<Ref<RS::GetEnergyResponseData>>("GetEnergy", [](auto& call) {
    if (GetEnergyResponseData)
      HandleLastTimeGetEnergy();
    else
      LoadEnergyData();
    call.Succeed(GetEnergyResponseData);
  });
}
