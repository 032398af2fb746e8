// The daily gift, chest, battle-chest and backpack calls.
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

// The rows are collected on first use and kept until the program ends.
const std::vector<Row>& C_ApiManager::GiftsRows() {
  static const std::vector<Row> rows{kGetDailyGift,    kClaimDailyGift,        kGetChest,
                                     kOpenChest,       kGetBattleChest,        kOpenBattleChest,
                                     kBuyBattleChest,  kReduceTimeBattleChest, kStartCooldownBattleChest,
                                     kGetBackpackItems};
  return rows;
}

// There is no request record, so nullptr takes its place: Call sends no body for a row with step G
// and a null Data member otherwise. The twin needs no input either, hence the empty capture.
RecordAnswer<RS::GetDailyGiftResponseData> C_ApiManager::GetDailyGift() {
  return Call<Ref<RS::GetDailyGiftResponseData>>(kGetDailyGift, nullptr, [] { return DB::GetDailyGift21(); });
}

// Written out by hand because its two offline cases differ. On the device route the twin performs
// the claim, but when a post does not reach the server the caller gets the offline-mode answer and
// the twin is not run. A claim whose answer was lost on the way is thus not carried out a second
// time on the device.
RecordAnswer<RS::ClaimDailyGiftResponseData> C_ApiManager::ClaimDailyGift() {
  using Meaning = RequestResponeHandler::ReplyMeaning;
  const ApiSteps& steps = kClaimDailyGift.call.steps;
  if (RouteOf(kClaimDailyGift) == CallRoute::Device) return DB::ClaimDailyGift21();
  TokenStep(steps);
  nlohmann::json reply = Send(kClaimDailyGift, nullptr);
  // A refused token is renewed and the claim is sent once more. Refused then answered returns the
  // second reply; refused twice returns null, where Call would pass the server's envelope on.
  if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) {
    GetAccessToken(false);
    reply = Send(kClaimDailyGift, nullptr);
    if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) return nullptr;
  }
  if (RequestResponeHandler::MeaningOf(reply) == Meaning::NotReached)
    return DB::OfflineMode<RS::ClaimDailyGiftResponseData>();
  // A reply saying that the server failed also arrives here and keeps its code, so the caller has
  // to look at ReturnCode before using Data.
  return Decode<Ref<RS::ClaimDailyGiftResponseData>>(steps, reply);
}

RecordAnswer<RS::GetChestResponseData> C_ApiManager::GetChest() {
  return Call<Ref<RS::GetChestResponseData>>(kGetChest, nullptr, [] { return DB::GetChest(); });
}

// Call makes one request id for the post and for the copy the twin may queue. If the server opened
// the chest but its answer was lost, the replay carries the same id and counts as the same
// opening.
RecordAnswer<RS::OpenChestResponseData> C_ApiManager::OpenChest(Ref<RQ::OpenChestRequestData> arg) {
  return Call<Ref<RS::OpenChestResponseData>>(kOpenChest, arg, [&] { return DB::OpenChest(arg); });
}

RecordAnswer<RS::GetBattleChestResponseData> C_ApiManager::GetBattleChest() {
  return Call<Ref<RS::GetBattleChestResponseData>>(kGetBattleChest, nullptr, [] { return DB::GetBattleChest(); });
}

// A null request is not stopped here; it goes on to Call and, when offline, to the twin.
RecordAnswer<RS::OpenBattleChestResponseData> C_ApiManager::OpenBattleChest(
    Ref<RQ::OpenBattleChestRequestData> reqData) {
  return Call<Ref<RS::OpenBattleChestResponseData>>(kOpenBattleChest, reqData,
                                                    [&] { return DB::OpenBattleChest(reqData); });
}

RecordAnswer<RS::BuyBattleChestResponseData> C_ApiManager::BuyBattleChest(Ref<RQ::BuyBattleChestRequestData> reqData) {
  return Call<Ref<RS::BuyBattleChestResponseData>>(kBuyBattleChest, reqData,
                                                   [&] { return DB::BuyBattleChest(reqData); });
}

RecordAnswer<RS::ReduceTimeBattleChestResponseData> C_ApiManager::ReduceTimeBattleChest(
    Ref<RQ::ReduceTimeBattleChestRequestData> reqData) {
  return Call<Ref<RS::ReduceTimeBattleChestResponseData>>(kReduceTimeBattleChest, reqData,
                                                          [&] { return DB::ReduceTimeBattleChest(reqData); });
}

// The request and answer types say Countdown while the row and the twin say Cooldown; they belong
// to the same operation, so a search for one word misses half of it.
RecordAnswer<RS::StartCountdownBattleChestResponseData> C_ApiManager::StartCooldownBattleChest(
    Ref<RQ::StartCountdownBattleChestRequestData> reqData) {
  return Call<Ref<RS::StartCountdownBattleChestResponseData>>(kStartCooldownBattleChest, reqData,
                                                              [&] { return DB::StartCooldownBattleChest(reqData); });
}

// Reads with no request record, like GetChest and GetBattleChest above.
RecordAnswer<RS::GetBackpackItemsResponseData> C_ApiManager::GetBackpackItems() {
  return Call<Ref<RS::GetBackpackItemsResponseData>>(kGetBackpackItems, nullptr, [] { return DB::GetBackpackItems(); });
}
