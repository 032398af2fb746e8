// The energy, ad-reward and invite requests of the battle scenes. They follow the instance forms
// of the menu, but call the API client's static operations directly, deduct the energy price
// without quest progress, and publish energy changes on the live player record.
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;

namespace {

// Shows the cached energy in the live player record and tells the battle screens. Hold the store.
void ShowEnergy(const Ref<RS::GetEnergyResponseData>& energy) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  player->Energy = energy->Amount;
  player->OnEnergyChanged.Publish(energy);
}

}  // namespace

// ---- energy

RecordAnswer<RS::GetEnergyResponseData> C_DataManager::GetStaticEnergy(bool forceCall) {
  return KeepEnergy(
      forceCall, [] { return C_ApiManager::GetStaticEnergy(); }, ShowEnergy);
}

RecordAnswer<RS::AdRewardFreeEnergyResponseData> C_DataManager::StaticAdRewardFreeEnergy(Str arg) {
  auto answer = C_ApiManager::StaticAdRewardFreeEnergy(std::move(arg));
  if (TakeFreeEnergy(answer, ShowEnergy)) StaticAdRewardFree();
  return answer;
}

RecordAnswer<RS::BuyEnergyResponseData> C_DataManager::StaticBuyEnergy(Ref<RQ::BuyEnergyRequestData> requestData) {
  auto answer = C_ApiManager::StaticBuyEnergyInBattle(std::move(requestData));
  TakeBoughtEnergy(answer, ShowEnergy, [](int32_t gold) { StaticUpdateCurrency(false, gold); });
  return answer;
}

// ---- ad rewards

RecordAnswer<RS::AdXRewardResponseData> C_DataManager::StaticAdXReward(Ref<RQ::AdXRewardRequestData> arg) {
  C_LocalDatabaseManager::SendLocalData2();
  auto answer = C_ApiManager::StaticAdXReward(std::move(arg));
  {
    std::lock_guard lock(StoreLock());
    AdXRewardResponseData = answer;
  }
  if (IsOk(answer)) StaticAdRewardFree();
  return answer;
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::StaticAdRewardFree() {
  {
    // The counter is lowered under the store by the free-ad update.
    std::lock_guard lock(StoreLock());
    if (Config::FreeAdRemain < 1) return nullptr;
  }
  C_LocalDatabaseManager::SendLocalData2();
  // Sent with an empty (not a missing) ad unit id.
  auto answer = C_ApiManager::StaticAdRewardFree(Str(""));
  std::lock_guard lock(StoreLock());
  AdRewardFreeResponseData = answer;
  if (IsOk(answer)) StaticUpdateAdFree();
  return answer;
}

// ---- invites

RecordAnswer<RS::UpdateFirebaseInviteResponData> C_DataManager::CreateInviteFriendFirebase(
    Ref<RQ::UpdateFirebaseInviteRequestData> req) {
  return C_ApiManager::CreateInviteFriendFirebaseAsync(std::move(req));
}
