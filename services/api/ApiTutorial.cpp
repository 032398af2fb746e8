// The tutorial, bot-name, status, analytics and log calls.

#include "config/helper/Config.h"
#include "config/helper/MapModeKey.h"
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

namespace {
Str AccountId() { return Config::PlayerData ? Config::PlayerData->AccountID : Str(); }

template <class Req>
nlohmann::json EnvelopeOf(const Req& reqData) {
  return HttpRequest<Req>(reqData).ToJson();
}

// The log calls with an offline twin: sent, an empty reply sent once more with a new token, a
// failed request handed to the twin, whose queued copy keeps the request id the call went with.
// `second` is the result after the resend.
template <class Req, class Twin>
bool SendLog(const Row& row, const Req& reqData, Twin twin, bool (*second)(const std::string&)) {
  if (C_ApiManager::RouteOf(row) == C_ApiManager::CallRoute::Device) return twin(reqData);
  if (RequestResponeHandler::OutOfTime()) C_ApiManager::GetAccessToken(false);
  const std::string requestId = DB::NewRequestId().Value();
  nlohmann::json envelope = EnvelopeOf(reqData);
  const nlohmann::json reply = C_ApiManager::Send(row, &envelope, requestId);
  const RequestResponeHandler::ReplyMeaning meaning = RequestResponeHandler::MeaningOf(reply);
  if (meaning == RequestResponeHandler::ReplyMeaning::TokenRefused) {
    C_ApiManager::GetAccessToken(false);
    envelope = EnvelopeOf(reqData);
    return second(C_ApiManager::ToSafeString(C_ApiManager::Send(row, &envelope, requestId)));
  }
  if (meaning == RequestResponeHandler::ReplyMeaning::NotReached) {
    DB::SentRequestScope sent(requestId, row.ReplayPath());
    return twin(reqData);
  }
  // The server is up and failed the log: it is not sent again, and not reported as sent.
  return meaning != RequestResponeHandler::ReplyMeaning::ServerFailed;
}

template <class T>
Answer<T> DecodeJson(const nlohmann::json& reply) {
  try {
    return New<HttpResponse<T>>(HttpResponse<T>::FromJson(reply));
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

const std::vector<Row>& C_ApiManager::TutorialRows() {
  static const std::vector<Row> rows{kPlayTime,         kPlayTutorialBak,       kLogLoading,   kPlayTutorial,
                                     kSkipTutorial,     kSkipTurretTutorial,    kUpdateStatus, kStartBattleAnalytics,
                                     kSkyrook,          kLogDeadMission,        kLogAd,        kLogPlayerInfo,
                                     kLogPlayerVersion, kReportPlayOfflineMode, kGetBotName};
  return rows;
}

RecordAnswer<RS::SkipTutorialResponseData> C_ApiManager::PlayTime(int32_t timeStep) {
  return Call<Ref<RS::SkipTutorialResponseData>>(kPlayTime, New<RQ::SkipTutorialRequestData>(timeStep, 0));
}

RecordAnswer<RS::SkipTutorialResponseData> C_ApiManager::PlayTutorial_BAK(int32_t tutStep) {
  // No on-device answer: while calls are owed it goes only once they are through.
  if (RouteOf(kPlayTutorialBak) != CallRoute::Live) return nullptr;
  TokenStep(kPlayTutorialBak.call.steps);
  nlohmann::json envelope = EnvelopeOf(New<RQ::SkipTutorialRequestData>(tutStep, 0));
  nlohmann::json reply = Send(kPlayTutorialBak, &envelope);
  const RequestResponeHandler::ReplyMeaning meaning = RequestResponeHandler::MeaningOf(reply);
  if (meaning == RequestResponeHandler::ReplyMeaning::TokenRefused) GetAccessToken(false);
  if (meaning != RequestResponeHandler::ReplyMeaning::Answered &&
      meaning != RequestResponeHandler::ReplyMeaning::ServerFailed)
    return nullptr;
  return DecodeJson<Ref<RS::SkipTutorialResponseData>>(reply);
}

CodeAnswer C_ApiManager::LogLoading(int32_t tutStep, const Str& deviceId) {
  if (kLogLoading.skipOffline && ConfigDataHelper::NoInternet()) return nullptr;
  TokenStep(kLogLoading.call.steps);
  nlohmann::json envelope = EnvelopeOf(New<RQ::LogTutStepRequestData>(AccountId(), tutStep, deviceId));
  nlohmann::json reply = Send(kLogLoading, &envelope);
  if (ToSafeString(reply).empty()) reply = Send(kLogLoading, &envelope);
  if (ToSafeString(reply).empty()) return nullptr;
  return DecodeJson<AnyObject>(reply);
}

CodeAnswer C_ApiManager::PlayTutorial(int32_t tutStep, const Str& deviceId) {
  if (kPlayTutorial.skipOffline && ConfigDataHelper::NoInternet()) return nullptr;
  return Call<AnyObject>(kPlayTutorial, New<RQ::LogTutStepRequestData>(AccountId(), tutStep, deviceId));
}

RecordAnswer<RS::SkipTutorialResponseData> C_ApiManager::SkipTutorial(int32_t tutStep, int32_t type) {
  auto reqData = New<RQ::SkipTutorialRequestData>(tutStep, type);
  return Call<Ref<RS::SkipTutorialResponseData>>(kSkipTutorial, reqData, [&] { return DB::SkipTutorial(reqData); });
}

CodeAnswer C_ApiManager::SkipTurretTutorial() {
  return Call<AnyObject>(kSkipTurretTutorial, nullptr, [] { return DB::SkipTurretTutorial(); });
}

CodeAnswer C_ApiManager::UpdateStatus(const Str& deviceId, int32_t step) {
  nlohmann::json envelope = EnvelopeOf(New<RQ::UpdateStatusRequestData>(deviceId, step));
  Send(kUpdateStatus, &envelope);
  return nullptr;
}

CodeAnswer C_ApiManager::StartBattleAnalytics(int32_t shoreholdId, bool isReplay, int32_t star) {
  if (kStartBattleAnalytics.skipOffline && ConfigDataHelper::NoInternet()) return nullptr;
  TokenStep(kStartBattleAnalytics.call.steps);
  nlohmann::json envelope = EnvelopeOf(New<RQ::StartBattleAnalyticsRequestData>(shoreholdId, isReplay, star));
  Send(kStartBattleAnalytics, &envelope);
  return nullptr;
}

bool C_ApiManager::Skyrook(int32_t show, int32_t kill, int32_t star) {
  // The map and mode key of the battle in play; 0 when no battle client is set.
  std::shared_ptr<MapModeKey> client = MapModeKey::Current();
  int32_t dayPlay = Config::PlayerData ? Config::PlayerData->TotalDayPlay : 0;
  auto reqData =
      New<RQ::SkyrookRequestData>(dayPlay, client ? client->GetShoreHoldIdWithMode() : 0, 1, show, kill, star);
  return SendLog(
      kSkyrook, reqData, [](const Ref<RQ::SkyrookRequestData>& r) { return DB::Skyrook(r); },
      [](const std::string& text) { return !text.empty(); });
}

bool C_ApiManager::LogDeadMission(Ref<RQ::LogDeadMissionRequestData> requestData) {
  return SendLog(
      kLogDeadMission, requestData, [](const Ref<RQ::LogDeadMissionRequestData>& r) { return DB::LogDeadMission(r); },
      [](const std::string&) { return true; });
}

bool C_ApiManager::LogAd(int32_t type, bool isClick) {
  try {
    if (kLogAd.skipOffline && ConfigDataHelper::NoInternet()) return true;
    nlohmann::json envelope = EnvelopeOf(New<RQ::LogAdRequestData>(type, isClick));
    Send(kLogAd, &envelope);
  } catch (const std::exception&) {
  }
  return true;
}

bool C_ApiManager::LogPlayerInfo(Ref<RQ::UpdatePlayerInfoRequestData> requestData) {
  try {
    nlohmann::json envelope = EnvelopeOf(requestData);
    Send(kLogPlayerInfo, &envelope);
  } catch (const std::exception&) {
  }
  return true;
}

bool C_ApiManager::LogPlayerVersion(Ref<RQ::UpdatePlayerVersionRequestData> requestData) {
  try {
    nlohmann::json envelope = EnvelopeOf(requestData);
    Send(kLogPlayerVersion, &envelope);
  } catch (const std::exception&) {
  }
  return true;
}

RecordAnswer<RS::ReportPlayOfflineModeResponseData> C_ApiManager::ReportPlayOfflineMode() {
  return Call<Ref<RS::ReportPlayOfflineModeResponseData>>(kReportPlayOfflineMode);
}

Future<Ref<CM::APIGetBotNameResponseData>> C_ApiManager::GetBotNameAsync(Ref<CM::APIGetBotNameRequestData> req) {
  return Workers::Run([req]() -> Ref<CM::APIGetBotNameResponseData> {
    Bytes body = ConfigDataProtobufSerializer::Serialize(req);
    Bytes reply =
        RequestResponeHandler::PostApi(BaseAddress() + kGetBotName.call.path, body, authourName, AccessToken());
    if (!reply) throw InvalidOperationError("The bot-name request got no reply.");
    auto names = ConfigDataProtobufSerializer::Deserialize<Ref<CM::APIGetBotNameResponseData>>(reply);
    if (!names) throw InvalidOperationError("The bot-name reply is not a list of names.");
    return names;
  });
}

void C_ApiManager::GetBotName(Ref<CM::APIGetBotNameRequestData> req, BotNameSuccess checkSuccessHandler,
                              Failure checkFailedHander) {
  GetBotNameAsync(std::move(req))
      .Then([checkSuccessHandler](const Ref<CM::APIGetBotNameResponseData>& names) {
        checkSuccessHandler.CallIfSet(names);
      })
      .OnError([checkFailedHander](std::exception_ptr error) { checkFailedHander.CallIfSet(error); });
}
