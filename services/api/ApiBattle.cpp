// The battle result and end-of-battle reward calls, and the in-battle consumables.
#include "config/helper/Config.h"
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"
#include "services/offline/OfflineCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

namespace {
// An answer whose protobuf result is missing does not decode.
template <class R>
RecordAnswer<R> WithData(RecordAnswer<R> answer) {
  return answer && answer->Data ? answer : nullptr;
}
}  // namespace

const std::vector<Row>& C_ApiManager::BattleRows() {
  static const std::vector<Row> rows{kBattleResult2,       kAdsDoubleReward, kGoldDoubleReward, kBoosterDoubleReward,
                                     kStaticLevelUpReward, kRespawn,         kUseBooster,       kAddBooster,
                                     kAddTicket,           kUseAmmo,         kAddAmmo};
  return rows;
}

RecordAnswer<RS::BattleResultResponseData> C_ApiManager::BattleResult(Ref<RQ::BattleResultRequestData> reqData) {
  if (!reqData) return nullptr;
  return BattleResult2(std::move(reqData));
}

RecordAnswer<RS::BattleResultResponseData> C_ApiManager::BattleResult2(Ref<RQ::BattleResultRequestData> reqData) {
  if (!reqData) return nullptr;
  // The offline result answers a failed request as it is; a server answer needs its result bytes.
  // The server may have applied a result whose answer never came back: the result goes with one
  // request id, which its queued copy keeps, so that the replay is not applied a second time.
  const std::string requestId = DB::NewRequestId().Value();
  bool local = false;
  auto answer = Call<Ref<RS::BattleResultResponseData>>(
      kBattleResult2, reqData,
      [&] {
        local = true;
        return DB::LocalBattleResult(reqData);
      },
      requestId);
  if (local) return answer;
  // The server's envelope that gives no result (it does not decode, or it is OK without its result)
  // is a failed call too: the device's database takes the result and queues it for the server, as
  // without network. A refusal stays the server's word.
  if (!answer || (answer->ReturnCode == ReturnCode::OK && !answer->Data)) {
    DB::SentRequestScope sent(requestId, kBattleResult2.ReplayPath());
    return DB::LocalBattleResult(reqData);
  }
  // Its dialog says only that the game could not connect: the log says what the server answered.
  if (answer->ReturnCode != ReturnCode::OK)
    Debug::LogError(std::string("C_ApiManager: the server ") +
                    (answer->ReturnCode == ReturnCode::InternalServerError ? "failed" : "refused") +
                    " the battle's result (" + std::to_string(static_cast<int>(answer->ReturnCode)) + " " +
                    answer->Message.ValueOr("") + ")");
  // The server took the result: stars held back to go with it are written now.
  if (answer->ReturnCode == ReturnCode::OK) SaveHeldChange();
  return WithData(answer);
}

void C_ApiManager::GiveUpBattleResult() { DropHeldChange(); }

RecordAnswer<RS::AdRewardEndGameResponseData> C_ApiManager::AdsDoubleReward(
    Ref<RQ::AdRewardEndGameRequestData> reqData) {
  using Meaning = RequestResponeHandler::ReplyMeaning;
  if (RouteOf(kAdsDoubleReward) == CallRoute::Device) return DB::AdsDoubleReward(reqData);
  TokenStep(kAdsDoubleReward.call.steps);
  if (reqData) reqData->AppName = ProductName();
  nlohmann::json envelope = Envelope(kAdsDoubleReward.call.steps, reqData);
  nlohmann::json reply = Send(kAdsDoubleReward, &envelope);
  if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) {
    // A token request that fails leaves the failure marker as the token: one more try, then the
    // offline answer instead of a second post.
    GetAccessToken(false);
    if (AccessToken() == RequestResponeHandler::kNoReply) GetAccessToken(false);
    if (AccessToken() == RequestResponeHandler::kNoReply) return DB::AdsDoubleReward(reqData);
    envelope = Envelope(kAdsDoubleReward.call.steps, reqData);
    reply = Send(kAdsDoubleReward, &envelope);
    if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) return DB::AdsDoubleReward(reqData);
  }
  const Meaning meaning = RequestResponeHandler::MeaningOf(reply);
  if (meaning != Meaning::Answered && meaning != Meaning::ServerFailed) return nullptr;
  return WithData(Decode<Ref<RS::AdRewardEndGameResponseData>>(kAdsDoubleReward.call.steps, reply));
}

RecordAnswer<RS::AdRewardEndGameResponseData> C_ApiManager::GoldDoubleReward(
    Ref<RQ::AdRewardEndGameRequestData> reqData) {
  if (reqData) reqData->AppName = ProductName();
  return Call<Ref<RS::AdRewardEndGameResponseData>>(kGoldDoubleReward, reqData);
}

CodeAnswer C_ApiManager::BoosterDoubleReward(Ref<RQ::AdRewardEndGameRequestData> reqData) {
  try {
    if (reqData) reqData->AppName = ProductName();
    return Call<AnyObject>(kBoosterDoubleReward, reqData);
  } catch (const std::exception&) {
    return nullptr;
  }
}

RecordAnswer<RS::LevelUpRewardResponseData> C_ApiManager::StaticLevelUpReward() {
  auto reqData = New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str(ProductName()));
  return Call<Ref<RS::LevelUpRewardResponseData>>(kStaticLevelUpReward, reqData,
                                                  [&] { return DB::LevelUpRewardWithApp(reqData); });
}

CodeAnswer C_ApiManager::Respawn() {
  try {
    auto reqData = New<RQ::RespawnRequestData>(Config::PlayerData && Config::PlayerData->IsPVEMode(), 1);
    return Call<AnyObject>(kRespawn, reqData);
  } catch (const std::exception&) {
    return nullptr;
  }
}

RecordAnswer<RS::UseBoosterResponseData> C_ApiManager::UseBooster(CE::BoosterType boosterType) {
  return Call<Ref<RS::UseBoosterResponseData>>(kUseBooster, New<RQ::UseBoosterRequestData>(boosterType));
}

RecordAnswer<RS::AddBoosterResponseData> C_ApiManager::AddBooster(Ref<RQ::AddBoosterRequestData> reqData) {
  return Call<Ref<RS::AddBoosterResponseData>>(kAddBooster, reqData);
}

RecordAnswer<RS::AddTicketResponseData> C_ApiManager::AddTicket(int32_t ticketId, int32_t amount, bool isPve) {
  return Call<Ref<RS::AddTicketResponseData>>(kAddTicket, New<RQ::AddTicketRequestData>(ticketId, amount, isPve));
}

RecordAnswer<RS::UseAmmoResponseData> C_ApiManager::UseAmmo(int32_t weaponId, int32_t ammoType) {
  auto reqData = New<RQ::UseAmmoRequestData>(weaponId, ammoType);
  return Call<Ref<RS::UseAmmoResponseData>>(kUseAmmo, reqData, [&] { return DB::UseAmmo(reqData); });
}

RecordAnswer<RS::AddAmmoResponseData> C_ApiManager::AddAmmo(int32_t weaponId, int32_t ammoType, int32_t amount,
                                                            bool isPve) {
  return Call<Ref<RS::AddAmmoResponseData>>(kAddAmmo, New<RQ::AddAmmoRequestData>(weaponId, ammoType, amount, isPve));
}
