// Energy offline: the read (brought up to date first) and the purchase with gold, both up to the
// one cap: the configured maximum plus the player's subscription bonus.
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/ApiRows.h"
#include "services/SubscriptionBonus.h"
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

DB::RecordAnswer<RS::BuyEnergyResponseData> C_LocalDatabaseManager::BuyEnergy(Ref<RQ::BuyEnergyRequestData> reqData) {
  return RunOffline<Ref<RS::BuyEnergyResponseData>>("BuyEnergy", [&](auto& call) {
    Ref<CM::EnergyConfig> config = ConfigOrNull(&ConfigDataHelper::GetEnergyConfig);
    if (!config) return;
    // Load what the call needs: in a fresh process nothing may have read these files yet.
    Ref<RS::GetEnergyResponseData> energy = NeedEnergy();
    if (!energy) return;
    // Every answer past this point tells the energy as it stands after the call.
    auto data = New<RS::BuyEnergyResponseData>();
    call.Answer().Data = data;
    auto finish = [&] {
      data->Amount = energy->Amount;
      data->DateTime = energy->LastTimeGetEnergy;
    };
    Ref<RS::GetAccountResponseData> account = NeedAccount();
    // The cap counts the player's subscription bonus, as the screens that offer the purchase do.
    const int64_t cap = EnergyCap(config, account);
    if (energy->Amount >= cap) {
      call.Refuse(ReturnCode::FullEnergy);
    } else if (!account || !account->AccountInfo) {
      call.Refuse(ReturnCode::InternalServerError);
    } else if (account->AccountInfo->Gold < config->Gold) {
      call.Refuse(ReturnCode::NotEnoughGold);
    } else {
      int64_t amount = int64_t{energy->Amount} + config->Energy;
      if (amount > cap) {
        energy->Amount = static_cast<int32_t>(cap);
        energy->LastTimeGetEnergy = DateTime::UtcNow();
      } else {
        energy->Amount = static_cast<int32_t>(amount);
      }
      account->AccountInfo->Gold -= config->Gold;
      call.Queue(AnyObject(reqData), api_detail::kBuyEnergy);
      call.Changed(OfflineFiles::Energy | OfflineFiles::Account);
      call.Succeed(data);
    }
    finish();
  });
}
