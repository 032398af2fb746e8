// The energy, ad-reward and invite requests of the battle scenes. They follow the instance forms
// of the menu, but call the API client's static operations directly, deduct the energy price
// without quest progress, and publish energy changes on the live player record.
#include "config/gen/api.h"
#include "config/gen/server.h"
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
  auto answer = Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Energy}, AdRewardFreeEnergyResponseData,
      [&] { return C_ApiManager::StaticAdRewardFreeEnergy(std::move(arg)); },
      [](const auto& granted) { return TakeFreeEnergy(granted, ShowEnergy); });
  if (IsOk(answer)) StaticAdRewardFree();
  return answer;
}

RecordAnswer<RS::BuyEnergyResponseData> C_DataManager::StaticBuyEnergy(Ref<RQ::BuyEnergyRequestData> requestData) {
  return Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Energy | DataSaves::Account, .record = true},
      BuyEnergyResponseData,
      [&] { return PossibleEnergy(C_ApiManager::StaticBuyEnergyInBattle(std::move(requestData))); },
      [](const auto& answer) {
        return TakeBoughtEnergy(answer, ShowEnergy, [](int32_t gold) { StaticUpdateCurrency(false, gold); });
      });
}

// ---- ad rewards

RecordAnswer<RS::AdXRewardResponseData> C_DataManager::StaticAdXReward(Ref<RQ::AdXRewardRequestData> arg) {
  return Request(
      {ApplyLock::Own}, AdXRewardResponseData, [&] { return C_ApiManager::StaticAdXReward(std::move(arg)); },
      [](const auto&) { StaticAdRewardFree(); });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::StaticAdRewardFree() {
  {
    // The counter is lowered under the store by the free-ad update.
    std::lock_guard lock(StoreLock());
    if (Config::FreeAdRemain < 1) return nullptr;
  }
  // Sent with an empty (not a missing) ad unit id; the lowered count is the device's too.
  return Request(
      {.lock = ApplyLock::Store, .saves = DataSaves::Account}, AdRewardFreeResponseData,
      [] { return C_ApiManager::StaticAdRewardFree(Str("")); }, [](const auto&) { StaticUpdateAdFree(); });
}

// ---- invites

RecordAnswer<RS::UpdateFirebaseInviteResponData> C_DataManager::CreateInviteFriendFirebase(
    Ref<RQ::UpdateFirebaseInviteRequestData> req) {
  return C_ApiManager::CreateInviteFriendFirebaseAsync(std::move(req));
}
