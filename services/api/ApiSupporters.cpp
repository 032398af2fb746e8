// The supporter calls (the full call pattern, but a supporter used in battle is never answered on
// the device) and the booster calls (one attempt, never answered on the device).
#include "config/helper/Config.h"
#include "config/helper/MapModeKey.h"
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

namespace {

// The request of a supporter call: the kind, how it is obtained, the battle's map and mode key
// and, for a use in battle, the player's count of days played.
Ref<RQ::MoreSupporterRequestData> SupporterRequest(CE::BoosterType boosterType, int32_t buyType, bool dayPlay) {
  // Made new on each call, so the fields set below never alter a record that a caller still holds.
  auto request = New<RQ::MoreSupporterRequestData>(boosterType);
  request->BuyType = buyType;
  // The key is fixed while the request is built. If the map changes before the twin answers, the
  // twin still works with the battle the request was made for.
  request->ZdScore = MapModeKey::KeyInPlayOrFirstLevel();
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Both conditions must hold. With dayPlay true and a TotalDayPlay of 12, the request carries 12.
  // For a purchase, or with no player record, DayPlay keeps the value its constructor gave it.
  if (dayPlay && player) request->DayPlay = player->TotalDayPlay;
  return request;
}

}  // namespace

RecordAnswer<RS::MoreSupporterResponseData> C_ApiManager::UseSupporter(CE::BoosterType boosterType, int32_t type) {
  // The request can be built in place because no twin needs it later. Passing true adds the days
  // played, which MoreSupporter leaves out.
  return Call<Ref<RS::MoreSupporterResponseData>>(kUseSupporter, SupporterRequest(boosterType, type, true));
}

RecordAnswer<RS::MoreSupporterResponseData> C_ApiManager::MoreSupporter(CE::BoosterType boosterType, int32_t buyType) {
  // Held in a variable so that the server and the twin work from one record, with the same kind,
  // buy type and map key.
  auto request = SupporterRequest(boosterType, buyType, false);
  return Call<Ref<RS::MoreSupporterResponseData>>(kMoreSupporter, request, [&] { return DB::MoreSupporter(request); });
}

RecordAnswer<RS::AdUpgradeRateSupporterResponseData> C_ApiManager::AdUpgradeRateSupporter(
    Ref<RQ::AdUpgradeRateSupporterRequestData> reqData) {
  // The caller's record goes to both sides unchanged. A null one is not replaced, so the caller
  // has to supply it.
  return Call<Ref<RS::AdUpgradeRateSupporterResponseData>>(kAdUpgradeRateSupporter, reqData,
                                                           [&] { return DB::AdUpgradeRateSupporter(reqData); });
}

RecordAnswer<RS::UpgradeSupporterResponseData> C_ApiManager::UpgradeSupporter(
    Ref<RQ::UpgradeSupporterRequestData> reqData) {
  // The row carries S, so the server clock is set back to the device clock before the twin runs.
  // The twin should not count on the earlier server time.
  return Call<Ref<RS::UpgradeSupporterResponseData>>(kUpgradeSupporter, reqData,
                                                     [&] { return DB::UpgradeSupporter(reqData); });
}

RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_ApiManager::UpgradeSupporterLevel(
    Ref<RQ::UpgradeSupporterRequestData> reqData) {
  // Takes the same request type as UpgradeSupporter but returns its own answer type, so the row,
  // the twin and the decoded type have to be changed together.
  return Call<Ref<RS::UpgradeSupporterLevelResponseData>>(kUpgradeSupporterLevel, reqData,
                                                          [&] { return DB::UpgradeSupporterLevel(reqData); });
}

RecordAnswer<RS::UpgradeSupporterLevelResponseData> C_ApiManager::UnlockUpgradeSupporterLevel(
    Ref<RQ::UnlockUpgradeSupporterRequestData> reqData) {
  // The reverse case: a request type of its own, but the answer type of UpgradeSupporterLevel. Its
  // row has no S, so this call does not ask for the clock reset.
  return Call<Ref<RS::UpgradeSupporterLevelResponseData>>(kUnlockUpgradeSupporterLevel, reqData,
                                                          [&] { return DB::UnlockUpgradeSupporterLevel(reqData); });
}

RecordAnswer<RS::UpgradeAllSupporterResponseData> C_ApiManager::UpgradeAllSupporter(
    Ref<RQ::UpgradeAllSupporterRequestData> reqData) {
  // Here the row does carry S again, as for the single upgrade.
  return Call<Ref<RS::UpgradeAllSupporterResponseData>>(kUpgradeAllSupporter, reqData,
                                                        [&] { return DB::UpgradeAllSupporter(reqData); });
}

RecordAnswer<RS::EquipBoosterResponseData> C_ApiManager::EquipBooster(Ref<RQ::EquipBoosterRequestData> reqData) {
  // A twin has no place here: the row names no device operation, so a failed call leaves the
  // equipped booster to the server's own state.
  return Call<Ref<RS::EquipBoosterResponseData>>(kEquipBooster, reqData);
}

RecordAnswer<RS::BuyBoosterResponseData> C_ApiManager::BuyBooster(Ref<RQ::BuyBoosterRequestData> reqData) {
  // The purchase is passed on once with the caller's record as it is, and the row has no R to
  // repeat it.
  return Call<Ref<RS::BuyBoosterResponseData>>(kBuyBooster, reqData);
}
