// The energy, tutorial-reward and ad-reward calls.
#include "config/helper/Config.h"
#include "services/ApiRows.h"
#include "services/api/ApiAccountReads.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Marks the record it is given and not a copy, so the caller's own object shows the new Action
// afterwards. An Action already set is overwritten: a record with "Game" passed to BuyEnergy
// leaves with "Menu".
Ref<RQ::BuyEnergyRequestData> WithAction(Ref<RQ::BuyEnergyRequestData> request, const char* action) {
  // From here on the request is never null, so the purchases that use this helper hand both Call
  // and the twin a real record.
  if (!request) request = New<RQ::BuyEnergyRequestData>();
  request->Action = action;
  return request;
}

}  // namespace

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::TutorialReward() {
  // The twin captures nothing and takes no input, as the reward depends on no argument from the
  // caller.
  return Call<Ref<RS::ClaimRewardsResponseData>>(kTutorialReward, nullptr, [] { return DB::TutorialReward(); });
}

// The member form only forwards, so energy is read through one row whichever form is called.
RecordAnswer<RS::GetEnergyResponseData> C_ApiManager::GetEnergy() { return GetStaticEnergy(); }

RecordAnswer<RS::GetEnergyResponseData> C_ApiManager::GetStaticEnergy() {
  return Call<Ref<RS::GetEnergyResponseData>>(kGetStaticEnergy, nullptr, [] { return DB::GetEnergy(); });
}

RecordAnswer<RS::AdRewardFreeEnergyResponseData> C_ApiManager::AdRewardFreeEnergy(Str arg) {
  return StaticAdRewardFreeEnergy(std::move(arg));
}

RecordAnswer<RS::AdRewardFreeEnergyResponseData> C_ApiManager::StaticAdRewardFreeEnergy(Str arg) {
  // The single string travels in CheckNicknameRequestData. That type is shared with other uses by
  // its name, so a field added to it for them would show up in this body too.
  return Call<Ref<RS::AdRewardFreeEnergyResponseData>>(kAdRewardFreeEnergy,
                                                       New<RQ::CheckNicknameRequestData>(std::move(arg)));
}

RecordAnswer<RS::BuyEnergyResponseData> C_ApiManager::BuyEnergy(Ref<RQ::BuyEnergyRequestData> requestData) {
  // Action is set before Call, so the server's body and the twin's input both say "Menu". Setting
  // it inside the twin would leave it out of the post.
  auto request = WithAction(std::move(requestData), "Menu");
  return Call<Ref<RS::BuyEnergyResponseData>>(kBuyEnergy, request, [&] { return DB::BuyEnergy(request); });
}

RecordAnswer<RS::BuyEnergyResponseData> C_ApiManager::StaticBuyEnergyInBattle(
    Ref<RQ::BuyEnergyRequestData> requestData) {
  // Uses the same row as BuyEnergy, so Action is the only thing that tells a purchase in battle
  // from one in the menu.
  auto request = WithAction(std::move(requestData), "Game");
  return Call<Ref<RS::BuyEnergyResponseData>>(kBuyEnergy, request, [&] { return DB::BuyEnergy(request); });
}

RecordAnswer<RS::BuyEnergyResponseData> C_ApiManager::StaticBuyEnergy(Ref<RQ::BuyEnergyRequestData> reqData) {
  // Does not go through WithAction: the caller's Action is kept, and a null request stays null for
  // both Call and the twin. The row has the same path as kBuyEnergy but lacks N, so it starts
  // without the network check.
  return Call<Ref<RS::BuyEnergyResponseData>>(kStaticBuyEnergy, reqData, [&] { return DB::BuyEnergy(reqData); });
}

RecordAnswer<RS::AdXRewardResponseData> C_ApiManager::AdXReward(Ref<RQ::AdXRewardRequestData> reqData) {
  return StaticAdXReward(std::move(reqData));
}

RecordAnswer<RS::AdXRewardResponseData> C_ApiManager::StaticAdXReward(Ref<RQ::AdXRewardRequestData> reqData) {
  // Without a twin, the reward can be granted only by the server.
  return Call<Ref<RS::AdXRewardResponseData>>(kStaticAdXReward, reqData);
}

// The string is accepted but not sent, and the row alone makes up the request.
CodeAnswer C_ApiManager::AdRewardNewMap(Str) { return Call<AnyObject>(kAdRewardNewMap); }

RecordAnswer<RS::AdRewardFreeCrateResponseData> C_ApiManager::AdRewardFreeCrate(Str AdUnitID) {
  // The crate, free and gold rewards all wrap the ad unit in the same request type, so the row
  // decides which reward is asked for.
  return Call<Ref<RS::AdRewardFreeCrateResponseData>>(kAdRewardFreeCrate,
                                                      New<RQ::AdRewardFreeCrateRequestData>(std::move(AdUnitID)));
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::AdRewardFree(Str AdUnitID) {
  return StaticAdRewardFree(std::move(AdUnitID));
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::StaticAdRewardFree(Str AdUnitID) {
  // Named so that the twin can read the same record that is sent. AdUnitID is empty or unspecified
  // after the move, so later code must go through the request.
  auto request = New<RQ::AdRewardFreeCrateRequestData>(std::move(AdUnitID));
  return Call<Ref<RS::ClaimRewardsResponseData>>(kStaticAdRewardFree, request,
                                                 [&] { return DB::AdRewardFree(request); });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::AdRewardFreeGold(Str AdUnitID) {
  return Call<Ref<RS::ClaimRewardsResponseData>>(kAdRewardFreeGold,
                                                 New<RQ::AdRewardFreeCrateRequestData>(std::move(AdUnitID)));
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::AdRewardEndGame(Str AdUnitID) {
  // One local handle serves both the null test and the ModeType read below, so they cannot see
  // different records.
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool havePlatinumChest = ApiAccountReads::HavePlatinumChest();
  // Only the ad unit, product name, chest flag and mode vary. The zeros, the false and the empty
  // array are the same on each call. Without a player record the mode falls back to ShoreHold, so
  // the request can always be built.
  auto request =
      New<RQ::AdRewardEndGameRequestData>(std::move(AdUnitID), 0, 0, 0, false, Str(ProductName()), havePlatinumChest,
                                          player ? player->ModeType : CE::ModeType::ShoreHold, Array<int32_t>());
  return Call<Ref<RS::ClaimRewardsResponseData>>(kAdRewardEndGame, request);
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::WinComboReward() {
  // No twin is passed, so this reward too comes from the server alone.
  return Call<Ref<RS::ClaimRewardsResponseData>>(kWinComboReward);
}
